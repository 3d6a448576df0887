#pragma once
// The commands of fatigue-labs-batch that draw with the toolkit (--chart, --pdf) live in a
// module of their own, loaded only when such a command is given: a run without them
// loads no Qt library at all. The module hands the runner one table of functions; a
// further drawing command is one more entry in it, reached the same way.
#include <string>

namespace fatigue {

class Lab;

struct DrawingCommands {
    // Draws the lab's chart window, as it shows right after the run, into `file`
    // (PNG or PDF). False with the reason in *error.
    bool (*writeChartWindow)(Lab& lab, const std::string& file, std::string* error);
    // Prints a report (the bytes of its result file `title`) onto the PDF `file` as
    // the viewer prints it. False with the reason in *error; *note gets a remark on
    // how it was printed (a turned page) or "".
    bool (*writeReportPdf)(const std::string& report, const std::string& title, const std::string& file,
                           std::string* note, std::string* error);
    // Ends the toolkit if a command started it; called once before the program exits.
    void (*endToolkit)();
};

// The one symbol the module exports: extern "C" const DrawingCommands* <this name>().
inline constexpr const char* kDrawingModuleEntry = "fatigue_drawing_commands";
// Its file, in the folder of fatigue-labs-batch.
inline constexpr const char* kDrawingModuleFile = "fatigue-labs-drawing.so";

// Loads the module the first time, from the program's own folder
// (LoadProgramModule). nullptr with the reason in *error when it cannot be loaded.
const DrawingCommands* LoadDrawingCommands(std::string* error);

// The commands when the module was loaded, else nullptr.
const DrawingCommands* LoadedDrawingCommands();

} // namespace fatigue

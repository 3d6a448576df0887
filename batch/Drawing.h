#pragma once
// The commands of fatigue-labs-batch that draw with the toolkit (--chart) live in a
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
    // Ends the toolkit if a command started it; called once before the program exits.
    void (*endToolkit)();
};

// The one symbol the module exports: extern "C" const DrawingCommands* <this name>().
inline constexpr const char* kDrawingModuleEntry = "fatigue_drawing_commands";
// Its file, in the folder of fatigue-labs-batch.
inline constexpr const char* kDrawingModuleFile = "fatigue-labs-drawing.so";

// Loads the module the first time from the program's own folder (never through a
// search path or the current folder, which someone else may control). nullptr with
// the reason in *error when it cannot be loaded.
const DrawingCommands* LoadDrawingCommands(std::string* error);

// The commands when the module was loaded, else nullptr.
const DrawingCommands* LoadedDrawingCommands();

} // namespace fatigue

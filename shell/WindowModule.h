#pragma once
// The windows that draw with QCustomPlot (each lab's chart window) and print with Qt
// PrintSupport (the report viewer) live in a module of the desktop program,
// fatigue-labs-windows.so beside it: loaded with the program, those two libraries
// and their symbol bindings would delay its first frame. The main window loads the
// module in the first idle moment after that frame, before any command can reach
// those windows, and makes them through this one table. The module's code calls the
// program's own functions (the program exports its names for it), so both share one
// copy of every function and its state. Programs that link these windows themselves
// (the tests, the benchmarks, the batch runner's drawing module) get the same table
// without loading anything.
#include "labs/LabTable.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

class QString;
class QWidget;

namespace fatigue {
class Lab;
}

namespace fatigue::gui {

class ChartDialog;
class TViewForm;

struct WindowFactories {
    // A new report viewer whose "Открыть" and "Выход" commands call `open` and `exit`.
    TViewForm* (*createViewer)(std::function<void()> open, std::function<void()> exit);
    // TViewForm::load.
    bool (*loadViewer)(TViewForm& viewer, const QString& fileName, QString* error);
    // The viewer that `widget` is, or nullptr.
    TViewForm* (*viewerOf)(QWidget* widget);
    // CreateChartWindow: the lab's chart window, of the class its row names.
    ChartDialog* (*createChartWindow)(Lab& lab, QWidget* parent);
    // One message per chart window class of `labs` that is no chart window class of
    // the program (as WindowClassErrors for the input dialogs).
    std::vector<std::string> (*chartClassErrors)(std::span<const LabEntry> labs);
};

// The module's file beside the program and its one exported function, returning the
// table: extern "C" const WindowFactories* <entry>().
inline constexpr const char* kWindowModuleFile = "fatigue-labs-windows.so";
inline constexpr const char* kWindowModuleEntry = "fatigue_window_factories";

// The table: the linked one, or in the desktop program the module's, loaded the
// first time (LoadProgramModule). nullptr with the reason in *error when the module
// cannot be loaded.
const WindowFactories* LoadWindowFactories(std::string* error);

// The table of the windows themselves, where they are linked (the module's entry and
// LoadWindowFactories of the programs that link them).
const WindowFactories& LinkedWindowFactories();

} // namespace fatigue::gui

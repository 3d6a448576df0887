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

class QMenu;
class QPlainTextEdit;
class QString;
class QWidget;

namespace fatigue {
class Lab;
}

namespace fatigue::gui {

class ChartDialog;
class TViewForm;

// What the main window uses of a viewer (TViewForm), all nullptr for a widget that
// is none. (Through the table, so the program's code never names the viewer's
// members, whose code and type information are the module's.)
struct ViewerParts {
    TViewForm* viewer = nullptr;
    QPlainTextEdit* text = nullptr; // TViewForm::memo
    QMenu* resultMenu = nullptr; // "Результат"
    QMenu* windowMenu = nullptr; // "Окно"
};

struct WindowFactories {
    // A new report viewer whose "Открыть" and "Выход" commands call `open` and `exit`.
    QWidget* (*createViewer)(std::function<void()> open, std::function<void()> exit);
    // TViewForm::load of that viewer.
    bool (*loadViewer)(QWidget& viewer, const QString& fileName, QString* error);
    ViewerParts (*viewerParts)(QWidget* widget);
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

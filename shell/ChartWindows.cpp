/*
 * Maps the class name in a lab's table row to a function that constructs that chart window.
 * ChartClasses() is the one list behind both the check of the table and the creation of windows,
 * so a new window class must be added there.
 */
#include "shell/ChartWindows.h"

#include "shell/LabWindows.h"
#include "shell/StandardButtons.h"

namespace fatigue::gui {
namespace {

using ChartMaker = ChartDialog* (*)(Lab&, QWidget*);

template <class Window>
WindowClass<ChartMaker> Chart()
{
    return {WindowClassName<Window>(),
            [](Lab& lab, QWidget* parent) -> ChartDialog* { return new Window(lab, parent); }};
}

// Every chart window class of the program; the lab table's rows name them.
std::span<const WindowClass<ChartMaker>> ChartClasses()
{
    // Static, because the returned span only points into the vector.
    static const std::vector<WindowClass<ChartMaker>> classes = {
        Chart<TGraph1>(), Chart<Tform2>(), Chart<TForm3>(), Chart<Tform4>(),
        Chart<TForm51>(), Chart<Tform6>(), Chart<Tform7>(), Chart<Tform8>(),
    };
    return classes;
}

} // namespace

std::vector<std::string> ChartClassErrors(std::span<const LabEntry> labs)
{
    return WindowClassErrors(ChartClasses(), labs, &LabEntry::chartClass, "chart window");
}

ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent)
{
    const auto* own = OwnWindowClass(ChartClasses(), lab, lab.entry().chartClass, "chart window");
    // `own` is null when the shared window is to be used.
    ChartDialog* window = own ? own->make(lab, parent) : new ChartDialog(lab, parent);
    window->setObjectName(QString::fromLatin1(lab.entry().chartObject));
    GiveStandardButtonIcons(*window);
    return window;
}

} // namespace fatigue::gui

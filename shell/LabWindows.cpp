#include "shell/LabWindows.h"

#include "labs/lab8/Lab8.h"
#include "shell/Lab8Dialog.h"
#include "shell/StandardButtons.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace fatigue::gui {
namespace {

// A window class as the lab table names it: its class name without the namespace,
// and how to make one for a lab.
struct WindowClass {
    std::string name;
    QDialog* (*dialog)(Lab&, QWidget*) = nullptr;
    ChartDialog* (*chart)(Lab&, QWidget*) = nullptr;
};

template <class Window>
std::string ClassName()
{
    const std::string full = Window::staticMetaObject.className();
    return full.substr(full.rfind(':') + 1);
}

template <class Window>
WindowClass Dialog()
{
    return {ClassName<Window>(), [](Lab& lab, QWidget* parent) -> QDialog* { return new Window(lab.form(), parent); }};
}
template <>
WindowClass Dialog<TLaba8>()
{
    return {ClassName<TLaba8>(),
            [](Lab& lab, QWidget* parent) -> QDialog* { return new TLaba8(static_cast<Lab8&>(lab), parent); }};
}
template <class Window>
WindowClass Chart()
{
    return {ClassName<Window>(), nullptr,
            [](Lab& lab, QWidget* parent) -> ChartDialog* { return new Window(lab, parent); }};
}

// Every lab window class of the program; the lab table's rows name them.
const std::vector<WindowClass>& WindowClasses()
{
    static const std::vector<WindowClass> classes = {
        Dialog<TIdLab1Dlg>(), Dialog<TILab2>(), Dialog<TILab3>(), Dialog<TILab4>(), Dialog<TILab5>(), Dialog<TILab6>(),
        Dialog<TILab7>(),     Dialog<TLaba8>(), Chart<TGraph1>(), Chart<Tform2>(),  Chart<TForm3>(),  Chart<Tform4>(),
        Chart<TForm51>(),     Chart<Tform6>(),  Chart<Tform7>(),  Chart<Tform8>(),
    };
    return classes;
}

// The class of that name for a window of the given kind, or nullptr.
template <class Maker>
const WindowClass* FindClass(const char* name, Maker WindowClass::*kind)
{
    for (const WindowClass& c : WindowClasses())
        if (c.name == name && c.*kind)
            return &c;
    return nullptr;
}

std::string NoSuchClass(int lab, const char* window, const char* name)
{
    return "laboratory work " + std::to_string(lab) + ": its " + window + " class " + name +
           " is not a window class of the program";
}

// The lab's own class for the window, or nullptr when its row names none.
template <class Maker>
const WindowClass* OwnClass(const Lab& lab, const char* name, Maker WindowClass::*kind, const char* window)
{
    if (!name)
        return nullptr;
    if (const WindowClass* own = FindClass(name, kind))
        return own;
    throw std::logic_error(NoSuchClass(lab.number(), window, name));
}

} // namespace

std::vector<std::string> WindowClassErrors(std::span<const LabEntry> labs)
{
    std::vector<std::string> errors;
    for (const LabEntry& entry : labs) {
        if (entry.dialogClass && !FindClass(entry.dialogClass, &WindowClass::dialog))
            errors.push_back(NoSuchClass(entry.number, "input dialog", entry.dialogClass));
        if (entry.chartClass && !FindClass(entry.chartClass, &WindowClass::chart))
            errors.push_back(NoSuchClass(entry.number, "chart window", entry.chartClass));
    }
    return errors;
}

QDialog* CreateInputDialog(Lab& lab, QWidget* parent)
{
    const WindowClass* own = OwnClass(lab, lab.entry().dialogClass, &WindowClass::dialog, "input dialog");
    QDialog* dialog = own ? own->dialog(lab, parent) : new FormDialog(lab.form(), parent);
    dialog->setObjectName(QString::fromLatin1(lab.entry().dialogObject));
    GiveStandardButtonIcons(*dialog);
    return dialog;
}

ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent)
{
    const WindowClass* own = OwnClass(lab, lab.entry().chartClass, &WindowClass::chart, "chart window");
    ChartDialog* window = own ? own->chart(lab, parent) : new ChartDialog(lab, parent);
    window->setObjectName(QString::fromLatin1(lab.entry().chartObject));
    GiveStandardButtonIcons(*window);
    return window;
}

} // namespace fatigue::gui

/*
 * Turns the class name in a lab's table row into a live input dialog. A fixed list pairs each
 * dialog class name with a function that makes it; CreateInputDialog looks the row's name up
 * there, and WindowClassErrors checks a whole table against the same list without making a window.
 */
#include "shell/LabWindows.h"

#include "labs/lab8/Lab8.h"
#include "shell/Lab8Dialog.h"
#include "shell/StandardButtons.h"

#include <string>
#include <vector>

namespace fatigue::gui {
namespace {

using DialogMaker = QDialog* (*)(Lab&, QWidget*);

template <class Window>
WindowClass<DialogMaker> Dialog()
{
    return {WindowClassName<Window>(),
            [](Lab& lab, QWidget* parent) -> QDialog* { return new Window(lab.form(), parent); }};
}
// Lab 8's dialog takes the lab object itself, not its form. The cast is unchecked, so only a row
// whose lab is a Lab8 may name this class.
template <>
WindowClass<DialogMaker> Dialog<TLaba8>()
{
    return {WindowClassName<TLaba8>(),
            [](Lab& lab, QWidget* parent) -> QDialog* { return new TLaba8(static_cast<Lab8&>(lab), parent); }};
}

// Every input dialog class of the program; the lab table's rows name them.
std::span<const WindowClass<DialogMaker>> DialogClasses()
{
    // Static because the returned span, and the pointers OwnWindowClass finds in it, refer to this
    // storage after the call.
    static const std::vector<WindowClass<DialogMaker>> classes = {
        Dialog<TIdLab1Dlg>(), Dialog<TILab2>(), Dialog<TILab3>(), Dialog<TILab4>(),
        Dialog<TILab5>(),     Dialog<TILab6>(), Dialog<TILab7>(), Dialog<TLaba8>(),
    };
    return classes;
}

} // namespace

std::string NoSuchWindowClass(int lab, const char* window, const char* name)
{
    return "laboratory work " + std::to_string(lab) + ": its " + window + " class " + name +
           " is not a window class of the program";
}

std::vector<std::string> WindowClassErrors(std::span<const LabEntry> labs)
{
    return WindowClassErrors(DialogClasses(), labs, &LabEntry::dialogClass, "input dialog");
}

QDialog* CreateInputDialog(Lab& lab, QWidget* parent)
{
    // Null means the row names no class and gets the plain FormDialog; an unknown name throws
    // here, before a dialog exists.
    const auto* own = OwnWindowClass(DialogClasses(), lab, lab.entry().dialogClass, "input dialog");
    QDialog* dialog = own ? own->make(lab, parent) : new FormDialog(lab.form(), parent);
    dialog->setObjectName(QString::fromLatin1(lab.entry().dialogObject));
    GiveStandardButtonIcons(*dialog);
    return dialog;
}

} // namespace fatigue::gui

#pragma once
// The windows of each laboratory work: its input dialog and its chart window. The
// lab table's row names their classes (the input dialogs declared here, the chart
// windows in ChartWindows.h; most of them the shared input dialog and chart window
// under another name) and object names; a lab whose row names no class gets the
// shared window.
#include "labs/Lab.h"
#include "labs/LabTable.h"
#include "shell/FormDialog.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace fatigue::gui {

// The input dialogs in the standard layout of their forms (Lab 8's is Lab8Dialog.h).
class TIdLab1Dlg : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
class TILab2 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
class TILab3 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
class TILab4 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
class TILab5 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
class TILab6 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
class TILab7 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};

// The lab's input dialog, of the class and with the object name its row of the lab
// table gives. A class name that is no input dialog class of the program throws
// std::logic_error (the main window checks them all at start-up).
QDialog* CreateInputDialog(Lab& lab, QWidget* parent);

// One message per input dialog class name of `labs` that is no input dialog class of
// the program: the laboratory work, the window and the name.
std::vector<std::string> WindowClassErrors(std::span<const LabEntry> labs);

// The machinery both kinds of window share. A window class as the lab table names
// it: its class name without the namespace, and how to make one for a lab.
template <class Maker>
struct WindowClass {
    std::string name;
    Maker make;
};

template <class Window>
std::string WindowClassName()
{
    const std::string full = Window::staticMetaObject.className();
    return full.substr(full.rfind(':') + 1);
}

// The class of that name among `classes`, or nullptr.
template <class Maker>
const WindowClass<Maker>* FindWindowClass(std::span<const WindowClass<Maker>> classes, const char* name)
{
    for (const WindowClass<Maker>& c : classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

// The message for a lab whose row names a `window` class the program lacks.
std::string NoSuchWindowClass(int lab, const char* window, const char* name);

// One message per class name of `labs` (the member `named` of their rows) that is
// none of `classes`.
template <class Maker>
std::vector<std::string> WindowClassErrors(std::span<const WindowClass<Maker>> classes, std::span<const LabEntry> labs,
                                           const char* LabEntry::*named, const char* window)
{
    std::vector<std::string> errors;
    for (const LabEntry& entry : labs)
        if (entry.*named && !FindWindowClass(classes, entry.*named))
            errors.push_back(NoSuchWindowClass(entry.number, window, entry.*named));
    return errors;
}

// The lab's own class for the window among `classes`, or nullptr when its row names
// none; a name the program lacks throws std::logic_error.
template <class Maker>
const WindowClass<Maker>* OwnWindowClass(std::span<const WindowClass<Maker>> classes, const Lab& lab, const char* name,
                                         const char* window)
{
    if (!name)
        return nullptr;
    if (const WindowClass<Maker>* own = FindWindowClass(classes, name))
        return own;
    throw std::logic_error(NoSuchWindowClass(lab.number(), window, name));
}

} // namespace fatigue::gui

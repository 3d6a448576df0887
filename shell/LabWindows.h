#pragma once
// The windows of each laboratory work: its input dialog and its chart window. The
// lab table's row names their classes (declared here, most of them the shared input
// dialog and chart window under another name) and object names; a lab whose row
// names no class gets the shared window.
#include "labs/LabTable.h"
#include "shell/ChartDialog.h"
#include "shell/FormDialog.h"

#include <span>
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

// The chart windows: smooth-specimen, hole and fillet curves (Lab 1); fatigue curves
// with and without fretting (2); lives of the eleven specimen kinds (3); bolt and lug
// lives against the load (4); base, computed and experimental curves of the joints
// (5); lives for the basic and the modified bolt (6); joint life against diameter,
// web thickness and pitch (7); the durability curves of the seven cut-outs (8).
class TGraph1 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
class Tform2 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
class TForm3 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
class Tform4 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
class TForm51 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
class Tform6 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
class Tform7 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
class Tform8 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};

// The lab's input dialog and chart window, of the classes and with the object names
// its row of the lab table gives. A class name that is no window class of the
// program throws std::logic_error (the main window checks them all at start-up).
QDialog* CreateInputDialog(Lab& lab, QWidget* parent);
ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent);

// One message per class name of `labs` that is no window class of the program of
// its window's kind: the laboratory work, the window and the name.
std::vector<std::string> WindowClassErrors(std::span<const LabEntry> labs);

} // namespace fatigue::gui

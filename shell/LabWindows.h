#pragma once
// The windows of each laboratory work: its input dialog and its chart window. Each
// lab's windows have a class of their own, named as the program names them; most
// are the shared input dialog and chart window under another name. The table at
// the bottom makes them, by lab number, with the object names of the lab table.
#include "shell/ChartDialog.h"
#include "shell/FormDialog.h"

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

// The lab's input dialog and chart window, named as its row of the lab table says.
// A lab without a class of its own gets the shared FormDialog or ChartDialog.
QDialog* CreateInputDialog(Lab& lab, QWidget* parent);
ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent);

} // namespace fatigue::gui

#pragma once
// The chart window of each laboratory work, of the class its row of the lab table
// names (declared here, each the shared chart window under another name) and with
// its object name; a lab whose row names no class gets the shared window. Part of
// the windows module (WindowModule.h).
#include "labs/LabTable.h"
#include "shell/ChartDialog.h"

#include <span>
#include <string>
#include <vector>

namespace fatigue::gui {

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

// The lab's chart window. A class name that is no chart window class of the program
// throws std::logic_error (the main window checks them all when it loads the module).
ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent);

// One message per chart window class name of `labs` that is no chart window class of
// the program: the laboratory work, the window and the name.
std::vector<std::string> ChartClassErrors(std::span<const LabEntry> labs);

} // namespace fatigue::gui

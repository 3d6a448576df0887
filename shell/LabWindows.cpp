#include "shell/LabWindows.h"

#include "labs/lab2/Graph2.h"
#include "labs/lab2/IdLab2.h"

namespace fatigue::gui {

QDialog* CreateInputDialog(Lab& lab, QWidget* parent)
{
    switch (lab.number()) {
    case 2: return new TILab2(static_cast<Lab2&>(lab), parent);
    default: break;
    }
    auto* dialog = new FormDialog(lab.form(), parent);
    dialog->buildStandardLayout();
    return dialog;
}

ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent)
{
    switch (lab.number()) {
    case 2: return new Tform2(static_cast<Lab2&>(lab), parent);
    default: break;
    }
    return new ChartDialog(lab, parent);
}

} // namespace fatigue::gui

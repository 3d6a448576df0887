#pragma once
// The windows of each laboratory work: its input dialog and its chart window, each
// of the class its lab names.
#include "labs/Lab.h"

class QDialog;
class QWidget;

namespace fatigue::gui {

class ChartDialog;

QDialog* CreateInputDialog(Lab& lab, QWidget* parent);
ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent);

} // namespace fatigue::gui

#pragma once
// TGraph1: the Lab 1 chart window, smooth-specimen, hole and fillet curves.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class TGraph1 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

#pragma once
// Tform7: the Lab 7 chart window, joint life against diameter, web thickness and pitch.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class Tform7 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

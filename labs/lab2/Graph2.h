#pragma once
// Tform2: the Lab 2 chart window, fatigue curves with and without fretting.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class Tform2 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

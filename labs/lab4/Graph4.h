#pragma once
// Tform4: the Lab 4 chart window, bolt and lug lives against the load.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class Tform4 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

#pragma once
// Tform8: the Lab 8 chart window, the durability curves of the seven cut-outs.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class Tform8 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

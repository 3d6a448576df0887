#pragma once
// TForm51: the Lab 5 chart window, base, computed and experimental curves of the joints.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class TForm51 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

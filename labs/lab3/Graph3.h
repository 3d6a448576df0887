#pragma once
// TForm3: the Lab 3 chart window, lives of the eleven specimen kinds.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class TForm3 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

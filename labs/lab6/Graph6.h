#pragma once
// Tform6: the Lab 6 chart window, lives for the basic and the modified bolt.
#include "shell/ChartDialog.h"

namespace fatigue::gui {
class Tform6 : public ChartDialog {
    Q_OBJECT
    using ChartDialog::ChartDialog;
};
} // namespace fatigue::gui

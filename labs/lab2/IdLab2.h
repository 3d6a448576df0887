#pragma once
// TILab2: the Lab 2 input dialog, in the standard layout of its form.
#include "shell/FormDialog.h"

namespace fatigue::gui {
class TILab2 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
} // namespace fatigue::gui

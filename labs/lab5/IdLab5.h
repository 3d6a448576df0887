#pragma once
// TILab5: the Lab 5 input dialog, in the standard layout of its form.
#include "shell/FormDialog.h"

namespace fatigue::gui {
class TILab5 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
} // namespace fatigue::gui

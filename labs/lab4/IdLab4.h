#pragma once
// TILab4: the Lab 4 input dialog, in the standard layout of its form.
#include "shell/FormDialog.h"

namespace fatigue::gui {
class TILab4 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
} // namespace fatigue::gui

#pragma once
// TILab7: the Lab 7 input dialog, in the standard layout of its form.
#include "shell/FormDialog.h"

namespace fatigue::gui {
class TILab7 : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
} // namespace fatigue::gui

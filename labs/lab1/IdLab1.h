#pragma once
// TIdLab1Dlg: the Lab 1 input dialog, in the standard layout of its form.
#include "shell/FormDialog.h"

namespace fatigue::gui {
class TIdLab1Dlg : public FormDialog {
    Q_OBJECT
    using FormDialog::FormDialog;
};
} // namespace fatigue::gui

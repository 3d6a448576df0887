#pragma once
// An edit box bound to one control of a dialog's form model. Every change of its
// text (typing, deleting, pasting, cutting) goes through the model, which parses and
// stores it; a parse error shows the warning "Error at position: N", a real too
// large to store shows the standard error box "Floating point overflow".
#include "form/Form.h"

#include <QLineEdit>

namespace fatigue::gui {

class NumericField : public QLineEdit {
    Q_OBJECT
public:
    NumericField(Form& form, Control& control, QWidget* parent = nullptr);
    Control& control() { return control_; }
    // Shows the model's text without treating it as a change.
    void showModelText();

private:
    void onTextChanged(const QString& text);

    Form& form_;
    Control& control_;
};

// Reports what one change of a field led to, as the dialogs do.
void ReportChange(const ChangeOutcome& outcome, QWidget* parent);

} // namespace fatigue::gui

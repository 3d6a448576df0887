/*
 * Ties a line edit to one control of a form model. Edits go through Form::setText, whose outcome
 * becomes at most one message; showModelText carries text the other way. The field keeps
 * references, so form and control must outlive it.
 */
#include "shell/NumericField.h"

#include "numeric/Faults.h"
#include "shell/Modal.h"

namespace fatigue::gui {

void ReportChange(const ChangeOutcome& outcome, QWidget* parent)
{
    if (outcome.overflow)
        ShowError(QString::fromUtf8(FloatFault(FloatFault::Overflow).what()), parent);
    else if (outcome.errorPos != 0)
        ShowMessage(MessageKind::Warning, QStringLiteral("Error at position: %1").arg(outcome.errorPos), parent);
}

NumericField::NumericField(Form& form, Control& control, QWidget* parent)
    : QLineEdit(parent), form_(form), control_(control)
{
    setObjectName(QString::fromStdString(control.name));
    showModelText();
    connect(this, &QLineEdit::textChanged, this, &NumericField::onTextChanged);
}

void NumericField::showModelText()
{
    // Otherwise setText would send the model's own text back as an edit.
    const QSignalBlocker quiet(this);
    setText(QString::fromStdString(control_.text));
}

void NumericField::onTextChanged(const QString& text)
{
    ReportChange(form_.setText(control_, text.toStdString()), this);
}

} // namespace fatigue::gui

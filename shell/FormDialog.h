#pragma once
// An input dialog built from a form model: a framed block of labelled fields, OK and
// Cancel at the right. Showing it runs the form's activation event and shows the
// model's texts; closing it in any way (OK, Cancel, Escape, the close box) runs the
// form's close event.
#include "form/Form.h"

#include <QDialog>

#include <utility>
#include <vector>

class QComboBox;
class QPushButton;

namespace fatigue::gui {

class NumericField;

class FormDialog : public QDialog {
    Q_OBJECT
public:
    // The standard layout: the form's controls in rows inside a framed bevel, each
    // label where the form says, OK and Cancel at the right, the Tab hint below; at
    // the form's sizes, larger where the font needs more room. A dialog that lays
    // out its own widgets asks for none and builds them with makeField, makeCombo
    // and makeOkCancel.
    enum class Layout { Standard, Own };
    explicit FormDialog(Form& form, QWidget* parent = nullptr, Layout layout = Layout::Standard);
    Form& form() { return form_; }
    // F1 shows the method of lab `n` (0: F1 does nothing).
    void setMethodPage(int n) { methodPage_ = n; }
    void done(int result) override;

protected:
    void buildStandardLayout();
    // For dialogs that lay out their own widgets: an edit box or combo box bound to
    // a control of the model.
    NumericField* makeField(const std::string& name, QWidget* parent);
    QComboBox* makeCombo(const std::string& name, QWidget* parent);
    // The standard OK (BitBtn1, the default button) and Cancel buttons of the dialog.
    std::pair<QPushButton*, QPushButton*> makeOkCancel(const char* cancelName);
    // The field every showing of the dialog puts the focus on, its text selected; the
    // standard layout takes the form's first control.
    void startAt(QWidget* field) { firstField_ = field; }
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Shows what the model holds, without treating it as a change.
    void showModel();

    Form& form_;

private:
    // The label of the control that has the focus ("" for none).
    QString focusedFieldLabel() const;

    std::vector<NumericField*> fields_;
    std::vector<std::pair<QComboBox*, Control*>> combos_;
    int methodPage_ = 0;
    void startAtFirstField();

    QWidget* firstField_ = nullptr; // where each showing puts the focus
    bool startPending_ = false; // shown, not yet active
};

} // namespace fatigue::gui

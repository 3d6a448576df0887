#pragma once
// An input dialog built from a form model: a framed block of labelled fields, OK and
// Cancel at the right. Showing it runs the form's activation event and shows the
// model's texts; closing it in any way (OK, Cancel, Escape, the close box) runs the
// form's close event.
#include "form/Form.h"

#include <QDialog>

#include <vector>

class QComboBox;

namespace fatigue::gui {

class NumericField;

class FormDialog : public QDialog {
    Q_OBJECT
public:
    // The standard layout: every control in order, label left of its field. A dialog
    // that lays out its own widgets asks for none and builds them with makeField and
    // makeCombo.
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
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Shows what the model holds, without treating it as a change.
    void showModel();

    Form& form_;

private:
    std::vector<NumericField*> fields_;
    std::vector<std::pair<QComboBox*, Control*>> combos_;
    int methodPage_ = 0;
};

} // namespace fatigue::gui

#pragma once
// TInfoDlg: asks for the student's surname and group before every lab run. The
// fields are bound to the identity form of the lab-run sequence; the texts stay in
// them from run to run.
#include <QDialog>

namespace fatigue {
class Form;
}

class QLineEdit;

namespace fatigue::gui {

class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDlg(Form& identity, QWidget* parent = nullptr);
    QLineEdit* FioEdit;
    QLineEdit* GrEdit;

protected:
    // Every time the dialog shows, the surname field has the focus, wherever it was
    // when the dialog closed last.
    void showEvent(QShowEvent* event) override;
};

} // namespace fatigue::gui

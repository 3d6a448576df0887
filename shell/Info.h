#pragma once
// TInfoDlg: asks for the student's surname and group before every lab run. The
// texts stay in the fields from run to run.
#include <QDialog>

class QLineEdit;

namespace fatigue::gui {

class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDlg(QWidget* parent = nullptr);
    QLineEdit* FioEdit;
    QLineEdit* GrEdit;
};

} // namespace fatigue::gui

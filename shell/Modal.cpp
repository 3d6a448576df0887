#include "shell/Modal.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace fatigue::gui {

QString ProgramTitle() { return QStringLiteral("Проектирование самолетных конструкций с учетом усталости"); }

static void RealMessage(MessageKind kind, const QString& text, QWidget* parent)
{
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString title = ProgramTitle();
    if (kind == MessageKind::Warning) {
        icon = QMessageBox::Warning;
        title = QStringLiteral("Warning");
    } else if (kind == MessageKind::Information) {
        icon = QMessageBox::Information;
        title = QStringLiteral("Information");
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

static QString RealChooseFile(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setNameFilter(QStringLiteral("Файлы результатов (*.res)"));
    dialog.setDefaultSuffix(QStringLiteral("res"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

ModalHooks& Modal()
{
    static ModalHooks hooks{
        [](QDialog& d) { return d.exec(); },
        RealMessage,
        RealChooseFile,
    };
    return hooks;
}

int ExecModal(QDialog& dialog) { return Modal().exec(dialog); }

void ShowMessage(MessageKind kind, const QString& text, QWidget* parent) { Modal().message(kind, text, parent); }

} // namespace fatigue::gui

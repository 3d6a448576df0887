/*
 * Asks the user through dialogs that sit behind replaceable functions. The Real... functions build
 * the message box and the two file dialogs; Modal() holds them in one shared table, and the
 * wrappers at the end call whatever that table holds at that moment. Both file choosers return an
 * empty string on Cancel, so callers test the text and need no separate flag.
 */
#include "shell/Modal.h"

#include "shell/StandardButtons.h"
#include "shell/Toolkit.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace fatigue::gui {

QString ProgramTitle() { return QStringLiteral("Проектирование самолетных конструкций с учетом усталости"); }

static void RealMessage(MessageKind kind, const QString& text, QWidget* parent)
{
    // Error is the default: the critical icon under the program's title. The other two kinds
    // override both.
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
    GiveStandardButtonIcons(box);
    box.exec();
}

static QString RealChooseFile(QWidget* parent)
{
    // Where the student is now: the current directory, which the last file opened moved.
    MakeToolkitSettingsFolder();
    QFileDialog dialog(parent, QString(), QDir::currentPath());
    dialog.setNameFilter(QStringLiteral("Файлы результатов (*.res)"));
    dialog.setDefaultSuffix(QStringLiteral("res"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // An accepted dialog with nothing selected counts as Cancel too, so front() is never reached
    // on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// The extension of a name filter such as "PDF (*.pdf)": "pdf".
static QString FilterSuffix(const QString& filter)
{
    // Takes the first pattern only: "Images (*.png *.jpg)" leaves "png *.jpg)" after the first
    // "*.", cut at the space to "png". A filter without "*." gives an empty text.
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0)
        return {};
    QString suffix = filter.mid(star + 2);
    const qsizetype end = suffix.indexOf(QRegularExpression(QStringLiteral("[ );]")));
    return end < 0 ? suffix : suffix.left(end);
}

static QString RealChooseSaveFile(QWidget* parent, const QString& suggested, const QStringList& filters)
{
    MakeToolkitSettingsFolder();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A name without a folder is offered in the current directory, not in the folder
    // the dialog showed last.
    const QFileInfo offered(QDir::current().absoluteFilePath(suggested));
    dialog.setDirectory(offered.absolutePath());
    dialog.selectFile(offered.fileName());
    // Runs parallel to filters: suffixes[i] belongs to filters[i], which the loop below relies on.
    QStringList suffixes;
    for (const QString& f : filters)
        suffixes << FilterSuffix(f);
    // The suggested name's extension picks its filter; a name typed without a known
    // extension takes the chosen filter's.
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (suggested.endsWith(QLatin1Char('.') + suffixes[i], Qt::CaseInsensitive))
            dialog.selectNameFilter(filters[i]);
    // Set here for the filter on show at the start; the connection below keeps it in step when the
    // user picks another one.
    dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(FilterSuffix(f)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString name = dialog.selectedFiles().front();
    bool known = false;
    for (const QString& s : suffixes)
        known = known || name.endsWith(QLatin1Char('.') + s, Qt::CaseInsensitive);
    // The dialog adds its default suffix only to a name that has none, so "chart.v2" would come
    // back unchanged. With the PNG filter chosen it becomes "chart.v2.png" here.
    if (!known)
        name += QLatin1Char('.') + FilterSuffix(dialog.selectedNameFilter());
    return name;
}

ModalHooks& Modal()
{
    // Built at the first call, in the order of the ModalHooks fields. The reference returned is to
    // this one object, so assigning to a field changes every later call, and whoever replaces a
    // hook must put it back to get the real dialog again.
    static ModalHooks hooks{
        [](QDialog& d) { return d.exec(); },
        RealMessage,
        RealChooseFile,
        RealChooseSaveFile,
    };
    return hooks;
}

int ExecModal(QDialog& dialog) { return Modal().exec(dialog); }

QString ChooseSaveFile(QWidget* parent, const QString& suggested, const QStringList& filters)
{
    return Modal().chooseSaveFile(parent, suggested, filters);
}

void ShowMessage(MessageKind kind, const QString& text, QWidget* parent) { Modal().message(kind, text, parent); }

} // namespace fatigue::gui

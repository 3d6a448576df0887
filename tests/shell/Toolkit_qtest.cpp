// The toolkit as the program prepares it: its own dialogs in Russian, file dialogs
// that start where the student is, and nothing kept in the user's configuration.
// The real dialogs are shown and answered here (not the tests' modal hooks).
#include "shell/Modal.h"
#include "shell/ResultViewer.h"
#include "shell/Toolkit.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace fatigue::gui;
using testing_support::TempDir;
using testing_support::WhenDialogShows;

namespace {

// The folder a file dialog shows and the name in its name field.
struct Shown {
    QString folder;
    QString name;
};

Shown Showing(QDialog& d)
{
    auto& dialog = static_cast<QFileDialog&>(d);
    return {dialog.directory().absolutePath(), dialog.findChild<QLineEdit*>("fileNameEdit")->text()};
}

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT
public:
    ToolkitTest(QString home, QString config) : home_(std::move(home)), config_(std::move(config)) { }

private slots:
    void settingsFolderIsMadeWhenAFileDialogFirstNeedsIt(); // first: before any dialog
    void toolkitDialogsSpeakRussian();
    void fileDialogsStartWhereTheStudentIs();
    void pdfExportSuggestsTheReportsFolderAfterTheFolderMoved();
    void nothingIsKeptInTheUsersConfiguration(); // last: after every dialog above

private:
    QString home_;
    QString config_;
};

void ToolkitTest::toolkitDialogsSpeakRussian()
{
    QVERIFY(InstallToolkitTranslation(*qApp)); // installed once, kept

    // The toolkit's own dialogs, not the desktop's, which would follow its language.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QFileDialog files;
    QCOMPARE(files.findChild<QLabel*>("lookInLabel")->text(), QStringLiteral("Перейти к:"));
    QCOMPARE(files.findChild<QLabel*>("fileTypeLabel")->text(), QStringLiteral("Типы файлов:"));

    QPrintPreviewDialog preview;
    QCOMPARE(preview.windowTitle(), QStringLiteral("Просмотр печати"));
    QPageSetupDialog setup;
    QCOMPARE(setup.windowTitle(), QStringLiteral("Параметры страницы"));

    // The menu of a viewer's child window.
    QMdiArea area;
    QMdiSubWindow* child = area.addSubWindow(new QWidget);
    QStringList items;
    for (QAction* a : child->systemMenu()->actions())
        if (!a->isSeparator())
            items << a->text();
    QVERIFY2(items.contains(QStringLiteral("&Восстановить")) && items.contains(QStringLiteral("&Закрыть")),
             qPrintable(items.join(", ")));
}

void ToolkitTest::settingsFolderIsMadeWhenAFileDialogFirstNeedsIt()
{
    // The toolkit is prepared, and no file dialog has shown yet: no folder of ours.
    auto ours = [] { return QDir(QDir::tempPath()).entryList({"fatigue-labs-*"}, QDir::AllEntries | QDir::Hidden); };
    QCOMPARE(ours(), QStringList());
    WhenDialogShows([&](QDialog& d) { d.reject(); });
    QCOMPARE(Modal().chooseFile(nullptr), QString());
    const QStringList made = ours();
    QCOMPARE(made.size(), 1);
    const QString settings = QSettings(QSettings::UserScope, "QtProject").fileName();
    QVERIFY2(settings.startsWith(QDir(QDir::tempPath()).filePath(made.front()) + '/'), qPrintable(settings));
}

void ToolkitTest::fileDialogsStartWhereTheStudentIs()
{
    TempDir first;
    const QString firstFolder = QDir::currentPath();
    testing_support::WriteFile("Lab2_1.res", "one\r\n");

    // "Открыть" in the current directory; choosing a file there returns its full path.
    Shown open;
    WhenDialogShows([&](QDialog& d) {
        open = Showing(d);
        // As a student does: the name typed into the name field, then "Открыть". The
        // dialog's listing of the folder may still be loading; the typed name does not
        // wait for it.
        QTest::keyClicks(d.findChild<QLineEdit*>("fileNameEdit"), QStringLiteral("Lab2_1.res"));
        d.accept();
    });
    QCOMPARE(Modal().chooseFile(nullptr), QDir(firstFolder).filePath("Lab2_1.res"));
    QCOMPARE(open.folder, firstFolder);

    // The next one starts in the current directory again, not where the last one was.
    TempDir second;
    WhenDialogShows([&](QDialog& d) {
        open = Showing(d);
        d.reject();
    });
    QCOMPARE(Modal().chooseFile(nullptr), QString());
    QCOMPARE(open.folder, QDir::currentPath());
    QVERIFY(open.folder != firstFolder);

    // "Сохранить…" of a chart window offers its name in the current directory.
    Shown save;
    WhenDialogShows([&](QDialog& d) {
        save = Showing(d);
        d.done(QDialog::Accepted);
    });
    QCOMPARE(ChooseSaveFile(nullptr, "Lab2_1.png", {"PNG (*.png)", "PDF (*.pdf)"}),
             QDir::current().absoluteFilePath("Lab2_1.png"));
    QCOMPARE(save.folder, QDir::currentPath());
    QCOMPARE(save.name, QStringLiteral("Lab2_1.png"));

    // A full name is offered in its own folder.
    WhenDialogShows([&](QDialog& d) {
        save = Showing(d);
        d.reject();
    });
    QCOMPARE(ChooseSaveFile(nullptr, QDir(firstFolder).filePath("Lab2_1.pdf"), {"PDF (*.pdf)"}), QString());
    QCOMPARE(save.folder, firstFolder);
    QCOMPARE(save.name, QStringLiteral("Lab2_1.pdf"));
}

void ToolkitTest::pdfExportSuggestsTheReportsFolderAfterTheFolderMoved()
{
    // A lab run's viewer names its report without a folder; "Открыть" then moves the
    // current directory elsewhere.
    TempDir reports;
    const QString reportFolder = QDir::currentPath();
    testing_support::WriteFile("Lab2_1.res", "one\r\n");
    TViewForm viewer;
    QVERIFY(viewer.load("Lab2_1.res", nullptr));
    TempDir elsewhere;

    ModalHooks& hooks = Modal();
    const ModalHooks saved = hooks;
    QString suggested;
    hooks.chooseSaveFile = [&](QWidget*, const QString& s, const QStringList&) {
        suggested = s;
        return QString();
    };
    viewer.ExportPdfClick();
    hooks = saved;
    QCOMPARE(suggested, QDir(reportFolder).filePath("Lab2_1.pdf"));
}

void ToolkitTest::nothingIsKeptInTheUsersConfiguration()
{
    // The toolkit's dialogs have been shown and closed (each saves its history then).
    QVERIFY(!QSettings(QSettings::UserScope, "QtProject").fileName().startsWith(home_));
    QVERIFY(!QSettings(QSettings::UserScope, "QtProject").fileName().startsWith(config_));
    QCOMPARE(FilesBelow(home_), QStringList());
    QCOMPARE(FilesBelow(config_), QStringList());
}

int main(int argc, char** argv)
{
    // A home and a configuration folder of the test's own, to see what lands in them.
    QTemporaryDir home, config, cache, temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit()); // to see when the settings folder is made
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit()); // font caches are not settings
    QApplication app(argc, argv);
    PrepareToolkit(app);
    ToolkitTest test(home.path(), config.path());
    return QTest::qExec(&test, argc, argv);
}

#include "Toolkit_qtest.moc"

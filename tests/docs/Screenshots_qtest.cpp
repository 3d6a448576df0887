// The gallery of docs/screens: a picture of every window of the program as a student
// meets it (main window, identity dialog, every input dialog with the three pages of
// Lab 8's notebook, every chart window after a run at the defaults, viewers, the
// About box, the fastener browser, and the toolkit's own dialogs in
// Russian), with a README listing them and the help's pictures.
//
// `./dev screenshots` runs this program under Xvfb with FATIGUE_SCREENS naming the
// folder to write into; as a plain test it writes into a temporary folder and checks
// that every picture was made and shows something. Run on screens at twice the scale
// (QT_SCALE_FACTOR=2) it takes only the few pictures of the gallery's "-2x" part
// (main window, Lab 1 and Lab 8 dialogs, a chart window), which a run at 1x then lists.
#include "database/FastenerBrowser.h"
#include "shell/AboutBox.h"
#include "shell/ChartDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/Lab8Dialog.h"
#include "shell/MainWindow.h"
#include "shell/Modal.h"
#include "shell/ProgramFont.h"
#include "shell/ResultViewer.h"
#include "shell/Toolkit.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace fatigue::gui;
using testing_support::WhenDialogShows;

namespace {

// The parts of the gallery, in the order of its README.
enum class Section { Main, Dialogs, Charts, Help, Toolkit, Doubled };

// The pictures taken again at twice the scale, each as its name with "-2x".
const char* const kDoubled[] = {"main-window.png", "lab1-input.png", "lab8-input-page1.png", "lab2-charts.png"};

QString DoubledName(const QString& file)
{
    return QString(file).replace(QStringLiteral(".png"), QStringLiteral("-2x.png"));
}

// The pictures, each with the line that describes it and its part of the gallery.
class Gallery {
public:
    explicit Gallery(QString folder) : folder_(std::move(folder)), doubled_(ScreensScaleText()) { }

    // The screens draw at twice the scale: only the pictures of kDoubled are taken.
    bool doubled() const { return doubled_; }

    // A picture of the window as it shows now.
    void take(Section section, QWidget& window, QString file, const QString& caption)
    {
        if (doubled_) {
            if (std::find(std::begin(kDoubled), std::end(kDoubled), file) == std::end(kDoubled))
                return;
            file = DoubledName(file);
        }
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window))
            failures_ << file + " (not shown)";
        QCoreApplication::processEvents();
        const QImage image = window.grab().toImage();
        if (!image.save(QDir(folder_).filePath(file), "PNG"))
            failures_ << file;
        pictures_.append({section, file, caption, image});
    }

    // A picture the program itself saved into the folder.
    void keep(Section section, const QString& file, const QString& caption)
    {
        pictures_.append({section, file, caption, QImage(QDir(folder_).filePath(file))});
    }

    // The README of the folder: every picture with its description, part by part.
    void writeIndex() const
    {
        QFile index(QDir(folder_).filePath("README.md"));
        if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QString text = QStringLiteral("# Every window of fatigue-labs\n\n"
                                      "Made by `./dev screenshots`: the program on a virtual screen, after a run of\n"
                                      "every lab at its initial data. Do not edit by hand.\n");
        const std::pair<Section, const char*> headings[] = {
            {Section::Main, "Main window and viewers"},
            {Section::Dialogs, "Dialogs and other windows"},
            {Section::Charts, "Chart windows"},
            {Section::Help, "The student's help"},
            {Section::Toolkit, "The toolkit's own dialogs, in Russian"},
            {Section::Doubled, "At twice the scale (QT_SCALE_FACTOR=2), in the scalable face of the program's font"},
        };
        for (const auto& [section, heading] : headings) {
            text += QStringLiteral("\n## %1\n").arg(QString::fromUtf8(heading));
            for (const Picture& p : pictures_)
                if (p.section == section)
                    text += QStringLiteral("\n### %1\n\n![%1](%2)\n").arg(p.caption, p.file);
        }
        index.write(text.toUtf8());
    }

    struct Picture {
        Section section;
        QString file;
        QString caption;
        QImage image;
    };
    const QList<Picture>& pictures() const { return pictures_; }
    const QStringList& failures() const { return failures_; }
    const QString& folder() const { return folder_; }

private:
    QString folder_;
    bool doubled_;
    QList<Picture> pictures_;
    QStringList failures_;
};

// How many colours a picture has: one means nothing was drawn.
int Colours(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace

class ScreenshotsTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowIsPictured();
};

void ScreenshotsTest::everyWindowIsPictured()
{
    QTemporaryDir scratch;
    const QString target = qEnvironmentVariable("FATIGUE_SCREENS");
    Gallery gallery(target.isEmpty() ? scratch.path() : QDir(target).absolutePath());
    QVERIFY(QDir().mkpath(gallery.folder()));
    testing_support::TempDir reports; // the runs' result files

    // Every dialog of a run is pictured as it opens (the first time), then confirmed.
    ModalHooks& hooks = Modal();
    const ModalHooks saved = hooks;
    QStringList errors;
    int running = 0; // the lab being run
    hooks.message = [&](MessageKind kind, const QString& text, QWidget*) {
        if (kind == MessageKind::Error)
            errors << text;
    };
    hooks.exec = [&](QDialog& d) {
        d.show();
        if (auto* info = qobject_cast<TInfoDlg*>(&d)) {
            if (info->FioEdit->text().isEmpty()) {
                info->FioEdit->setText(QStringLiteral("Иванов"));
                info->GrEdit->setText(QStringLiteral("3-41"));
                gallery.take(Section::Dialogs, d, "identity-dialog.png", "Identity dialog (" + d.windowTitle() + ")");
            }
        } else if (auto* lab8 = qobject_cast<TLaba8*>(&d)) {
            for (int page = 0; page < lab8->notebook()->count(); ++page) {
                lab8->notebook()->setCurrentIndex(page);
                gallery.take(Section::Dialogs, d, QStringLiteral("lab8-input-page%1.png").arg(page + 1),
                             QStringLiteral("Lab 8 input dialog, page %1 of the notebook (%2)")
                                 .arg(page + 1)
                                 .arg(lab8->notebook()->tabText(page)));
            }
            lab8->notebook()->setCurrentIndex(0);
        } else {
            gallery.take(Section::Dialogs, d, QStringLiteral("lab%1-input.png").arg(running),
                         QStringLiteral("Lab %1 input dialog (%2)").arg(running).arg(d.windowTitle()));
        }
        d.accept();
        return d.result();
    };

    TMainForm main;
    main.createWindows();
    main.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Without a window manager nothing maximises the window: it takes the screen itself.
    if (main.frameGeometry() != main.screen()->availableGeometry())
        main.setGeometry(main.screen()->availableGeometry());
    for (const int n : testing_support::LabNumbers())
        main.runLab(running = n);
    QCOMPARE(errors, QStringList());

    for (const int n : testing_support::LabNumbers()) {
        ChartDialog* charts = main.chartWindow(n);
        charts->show();
        gallery.take(Section::Charts, *charts, QStringLiteral("lab%1-charts.png").arg(n),
                     QStringLiteral("Lab %1 chart window after a run at the initial data").arg(n));
        if (n == 2 && !gallery.doubled()) { // the README's picture of "Сохранить…"
            QVERIFY(charts->saveTo(QDir(gallery.folder()).filePath("lab2-chart-saved.png"), nullptr));
            gallery.keep(Section::Charts, "lab2-chart-saved.png",
                         QStringLiteral("The Lab 2 chart window saved as a picture with \"Сохранить…\""));
        }
        charts->hide();
    }

    // The main window with the Lab 2 report open, the clock running.
    QMdiArea* area = main.mdiArea();
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->windowTitle() == QLatin1String("Lab2_1.res"))
            area->setActiveSubWindow(sub);
    area->activeSubWindow()->showMaximized();
    main.Timer1Timer();
    gallery.take(Section::Main, main, "main-window.png", "Main window with the Lab 2 report in a viewer");
    TViewForm* viewer = main.viewers().front();
    viewer->N4Click();
    gallery.take(Section::Main, main, "viewers-cascaded.png", "The eight reports' viewers after \"Каскадом\"");

    main.aboutBox()->show();
    gallery.take(Section::Dialogs, *main.aboutBox(), "about-box.png", "About box (О программе)");
    main.aboutBox()->hide();
    main.dataForm()->show();
    gallery.take(Section::Dialogs, *main.dataForm(), "fastener-browser.png", "Fastener database browser");
    main.dataForm()->hide();

    // The toolkit's own dialogs, in Russian: printing, page setup, preview, opening.
    hooks.exec = [&](QDialog& d) {
        d.show();
        const QString kind = QString::fromLatin1(d.metaObject()->className());
        const QString file = kind == "QPrintDialog"       ? "print-dialog.png"
                             : kind == "QPageSetupDialog" ? "page-setup-dialog.png"
                                                          : "print-preview.png";
        gallery.take(Section::Toolkit, d, file, QString("The viewer's \"%1\"").arg(d.windowTitle()));
        d.reject();
        return d.result();
    };
    viewer->Print1Click();
    viewer->PrintSetupClick();
    viewer->PreviewClick();
    hooks = saved;
    WhenDialogShows([&](QDialog& d) {
        gallery.take(Section::Toolkit, d, "open-dialog.png", "The open dialog of \"Открыть\"");
        d.done(QDialog::Rejected);
    });
    QCOMPARE(Modal().chooseFile(&main), QString());

    // The help's pictures, made by its own test before this one (./dev screenshots).
    const std::pair<const char*, const char*> help[] = {
        {"method-lab2.png", "Method window (Методика расчета), Lab 2's page"},
        {"method-lab8.png", "Method window, Lab 8's page"},
        {"chart-tooltip.png", "A point's tooltip in the Lab 2 chart window"},
    };
    qsizetype fromOtherRuns = 0;
    if (gallery.doubled()) {
        QCOMPARE(gallery.failures(), QStringList());
        QCOMPARE(gallery.pictures().size(), qsizetype(std::size(kDoubled)));
        return; // the run at 1x writes the README
    }
    for (const auto& [file, caption] : help)
        if (QFile::exists(QDir(gallery.folder()).filePath(file))) {
            gallery.keep(Section::Help, file, caption);
            ++fromOtherRuns;
        }
    // The pictures of a run at twice the scale before this one (./dev screenshots).
    for (const Gallery::Picture& p : QList<Gallery::Picture>(gallery.pictures()))
        if (std::find(std::begin(kDoubled), std::end(kDoubled), p.file) != std::end(kDoubled) &&
            QFile::exists(QDir(gallery.folder()).filePath(DoubledName(p.file)))) {
            gallery.keep(Section::Doubled, DoubledName(p.file), p.caption + QStringLiteral(", at twice the scale"));
            ++fromOtherRuns;
        }
    gallery.writeIndex();

    QCOMPARE(gallery.failures(), QStringList());
    QStringList blank;
    for (const Gallery::Picture& p : gallery.pictures())
        if (p.image.isNull() || Colours(p.image) < 3)
            blank << p.file;
    QCOMPARE(blank, QStringList());
    // Main window, identity dialog, an input dialog per lab but 3 pages of Lab 8's, a
    // chart window per lab and a saved chart, cascade, About box, browser, 4 of the
    // toolkit's dialogs.
    const qsizetype labs = qsizetype(testing_support::LabNumbers().size());
    QCOMPARE(gallery.pictures().size() - fromOtherRuns, 1 + 1 + (labs - 1) + 3 + labs + 1 + 1 + 1 + 1 + 4);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PrepareToolkit(app);
    ScreenshotsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "Screenshots_qtest.moc"

// Charts and reports leaving the program: the chart window's "Сохранить…" (PNG or
// PDF of what the window shows), the batch runner's --chart, and the viewer's print
// preview and PDF export. Dialogs and file choosers are answered through the hooks.
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "shell/ChartDialog.h"
#include "shell/ChartWindows.h"
#include "shell/LabWindows.h"
#include "shell/Modal.h"
#include "shell/ResultViewer.h"
#include "support/ModalAnswers.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <qcustomplot.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::PdfInfo;
using testing_support::PdfLines;
using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::RunTool;
using testing_support::TempDir;

namespace {

using Message = testing_support::ShownMessage;

// Answers the file choosers and records the messages; closes any other dialog with
// Cancel once onDialog has looked at it.
struct Answers : testing_support::ModalAnswers {
    Answers() { otherOk = false; }
};

// A Lab 2 run, its result file in the current folder: the dialog is shown, the texts
// typed, OK closes it, the report is written.
std::unique_ptr<Lab> RunLab2(const std::vector<std::pair<std::string, std::string>>& typed = {})
{
    // The report goes to the current folder under a relative name, so a caller needs its TempDir
    // in place first. The caller owns the returned lab, and a caller that needs just the file may
    // drop it at once.
    std::unique_ptr<Lab> lab = CreateLab(2);
    lab->form().activate();
    for (const auto& [name, text] : typed)
        lab->form().setText(name, text);
    lab->form().close();
    RunLab(*lab, LabSession{"Иванов", "3-41"});
    return lab;
}

// Holds pixel counts while Count runs and shares of the area, from 0 to 1, once it returns; hence
// double for what starts as a count.
struct PixelCounts {
    double wall = 0; // the light-yellow left wall of a chart
    double dark = 0; // lines, markers, text
    double blue = 0; // the chart title
    double white = 0;
};

// Sorts the pixels of the area by colour and returns the share of each class. A 10 x 10 area with
// 25 wall pixels gives wall = 0.25. Pixels of other colours are left out, so the four shares may
// add up to less than 1. The area must be non-empty, as its size is the divisor, and must lie
// inside the image.
PixelCounts Count(const QImage& image, const QRect& area)
{
    PixelCounts c;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    // QRect(0, 32, 513, 401) covers rows 32 to 432, which is 401 rows.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Wall and white must match exactly; dark and blue accept a range, so that blended
            // pixels at the edges of lines and letters can still count. The four conditions
            // exclude one another, so their order does not matter.
            if (p.red() == 255 && p.green() == 255 && p.blue() == 128)
                ++c.wall;
            else if (p.red() < 100 && p.green() < 100 && p.blue() < 100)
                ++c.dark;
            else if (p.blue() > 150 && p.red() < 120 && p.green() < 120)
                ++c.blue;
            else if (p.red() == 255 && p.green() == 255 && p.blue() == 255)
                ++c.white;
        }
    const double n = double(area.width()) * area.height();
    c.wall /= n, c.dark /= n, c.blue /= n, c.white /= n;
    return c;
}

// Drops blank lines and evens out the spacing: "  a   b " becomes "a b". Column padding and empty
// lines of a report then play no part when it is compared with text read back from a PDF.
QStringList NonEmptyLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (!l.simplified().isEmpty())
            out << l.simplified();
    return out;
}

// Sets an environment variable for the lifetime of the object.
class EnvVar {
public:
    // A null value removes the variable instead of setting it. The name is kept as a pointer and
    // used again in the destructor, so it must outlive the object; a string literal does.
    EnvVar(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because the pointer from getenv may no longer
        // be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was set to an empty text; old_ is empty in
    // both cases, but the destructor must remove the first and restore the second.
    bool had_ = false;
};

} // namespace

// QtTest runs each private slot as a separate test. A failed QVERIFY or QCOMPARE returns from the
// slot it stands in, so later lines may rely on what was checked before them.
class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void saveButtonSitsBesideOkAndCancel();
    void savedPngIsWhatTheWindowShowsWithoutTheButtons();
    void savedPdfIsOnePageOfTheWindowsSizeWithItsTexts();
    void saveCancelledOrImpossibleIsHandled();
    void everyLabsChartWindowSavesWhatItShows();
    void batchChartIsTheWindowsPictureAndNeedsNoDisplay();
    void resultMenuOffersPreviewAndPdfExport();
    void pdfExportPrintsEveryLineOfTheViewer();
    void previewShowsThePagesOfThePrintJob();
    void pdfExportThatCannotWriteShowsTheError();
};

void ExportTest::saveButtonSitsBesideOkAndCancel()
{
    TempDir dir;
    std::unique_ptr<Lab> lab = RunLab2();
    // The window is built on a reference to the lab. Declared after it, the window is destroyed
    // first; keep this order in the other tests too.
    std::unique_ptr<ChartDialog> window(CreateChartWindow(*lab, nullptr));
    window->refill(); // the charts, and the buttons' places under them, come with the first activation
    auto* ok = window->findChild<QPushButton*>("BitBtn1");
    auto* cancel = window->findChild<QPushButton*>("BitBtn2");
    QPushButton* save = window->saveButton();
    QVERIFY(ok && cancel && save);
    QCOMPARE(save->text(), QStringLiteral("Сохранить…"));
    QCOMPARE(save->y(), cancel->y());
    // right() is the last column inside the button: a Cancel button at x = 100, 75 wide, has
    // right() = 174, so a save button at 175 passes without overlapping it.
    QVERIFY(save->x() > cancel->geometry().right());
    QVERIFY(window->rect().contains(save->geometry()));
    // Enter in a dialog presses the default button, and that must not start a save.
    QVERIFY(!save->isDefault());
}

void ExportTest::savedPngIsWhatTheWindowShowsWithoutTheButtons()
{
    TempDir dir;
    Answers answers;
    std::unique_ptr<Lab> lab = RunLab2();
    std::unique_ptr<ChartDialog> window(CreateChartWindow(*lab, nullptr));
    window->show();
    // The mouse click and the later grab need a window that is really on the screen, with its
    // charts filled in and its button in place.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Set before the click, since the file chooser is opened and answered while the click is being
    // handled.
    answers.saveAs = "chart.png";
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    QCOMPARE(answers.suggested, QStringLiteral("Lab2_1.png"));
    QCOMPARE(answers.filters, (QStringList{"PNG (*.png)", "PDF (*.pdf)"}));
    QVERIFY(answers.messages.isEmpty());

    QImage saved("chart.png");
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), QSize(514, 475));
    // One picture pixel per window pixel, so positions taken from the window, such as the save
    // button's y, can be used directly in the picture.
    QCOMPARE(saved.size(), window->size());
    // The chart fills the picture: its wall, black curves, markers and labels, the blue title.
    const QRect chart(0, 32, 513, 401);
    // The rectangle has 513 * 401 = 205713 pixels, so the limits below ask for more than about
    // 51400 wall, 2050 dark and 100 blue pixels.
    const PixelCounts c = Count(saved, chart);
    QVERIFY2(c.wall > 0.25, qPrintable(QString::number(c.wall))); // the legend stands beside the wall
    QVERIFY2(c.dark > 0.01, qPrintable(QString::number(c.dark)));
    QVERIFY2(c.blue > 0.0005, qPrintable(QString::number(c.blue)));
    // The buttons' strip is left white.
    const int top = window->saveButton()->y();
    // One pixel of another colour already spoils this: in a strip of 20000 pixels the share would
    // fall to 0.99995.
    QCOMPARE(Count(saved, QRect(0, top, saved.width(), saved.height() - top)).white, 1.0);

    // Above the buttons the picture is the window as it shows on the screen.
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Must come before the loop, which reads both images at the same coordinates. The grab is
    // measured in device pixels, so the sizes agree when the screen scale is 1.
    QCOMPARE(shown.size(), saved.size());
    int differ = 0;
    for (int y = 0; y < top; ++y)
        for (int x = 0; x < shown.width(); ++x)
            differ += shown.pixel(x, y) != saved.pixel(x, y);
    // Up to 0.5% of the pixels may differ. With the buttons at y = 440, for example, that is 514 *
    // 440 / 200 = 1130 pixels.
    QVERIFY2(differ < shown.width() * top / 200, qPrintable(QString::number(differ)));
}

void ExportTest::savedPdfIsOnePageOfTheWindowsSizeWithItsTexts()
{
    TempDir dir;
    Answers answers;
    std::unique_ptr<Lab> lab = RunLab2();
    std::unique_ptr<ChartDialog> window(CreateChartWindow(*lab, nullptr));
    window->show();
    // The capital letters are deliberate input: the format must follow from the extension whatever
    // its case, and the name must be kept as given.
    answers.saveAs = "chart.PDF";
    window->SaveClick();
    QVERIFY(answers.messages.isEmpty());
    QVERIFY(QFileInfo("chart.PDF").size() > 1000);
    QCOMPARE(ReadFile("chart.PDF").substr(0, 5), std::string("%PDF-"));
    QCOMPARE(PdfInfo("chart.PDF", "Pages"), QStringLiteral("1"));
    // One window pixel becomes one PDF point, so the page has the same numbers as the PNG's size.
    QCOMPARE(PdfInfo("chart.PDF", "Page size"), QStringLiteral("514 x 475 pts"));
    // Lines and text stay what they are: the title and the legend can be read back.
    const QString text = RunTool("pdftotext", {"chart.PDF", "-"});
    QVERIFY2(text.contains(QStringLiteral("Кривые выносливости пластин")), qPrintable(text));
    // Nothing was typed, so Sigma_k has its initial value here. The batch test below sets Edit3 to
    // 75 and looks for Sigma_k=75.0 in the same legend line.
    QVERIFY(text.contains(QStringLiteral("N=f(Sigma_aгл) при Sigma_k=60.0")));
    QVERIFY(text.contains(QStringLiteral("N=f(Sigma_aгл) при Sigma_k=0")));
    QVERIFY(text.contains(QStringLiteral("Sigma_абр, МПа")));
}

void ExportTest::saveCancelledOrImpossibleIsHandled()
{
    TempDir dir;
    Answers answers;
    std::unique_ptr<Lab> lab = RunLab2();
    std::unique_ptr<ChartDialog> window(CreateChartWindow(*lab, nullptr));
    window->refill();
    // An empty name stands for a cancelled chooser: neither a message nor a file may result.
    answers.saveAs = "";
    window->SaveClick();
    QVERIFY(answers.messages.isEmpty());
    QCOMPARE(QDir().entryList({"*.png", "*.pdf"}), QStringList());

    // The file and the cause, the system's words where it is the system's.
    const QString missing = QString::fromLocal8Bit(std::strerror(ENOENT));
    // A link to a file elsewhere: never written through.
    QDir().mkdir("elsewhere");
    // The link's target does not exist yet. Writing through the link would create it, which the
    // check for an empty folder at the end would catch.
    QFile::link(QDir::current().absoluteFilePath("elsewhere/chart.png"), "link.png");
    // Each pair is the chosen name and the whole expected message. The first two fail in the
    // system, for either format; the link and the unknown extension are refused with the program's
    // own words.
    const std::pair<QString, QString> cases[] = {
        {"no/such/folder/chart.png", "Не удалось записать файл no/such/folder/chart.png: " + missing},
        {"no/such/folder/chart.pdf", "Не удалось записать файл no/such/folder/chart.pdf: " + missing},
        {"link.png", "Не удалось записать файл link.png: это символическая ссылка, а не обычный файл"},
        {"chart.gif", "A chart is saved as .png or .pdf, not as chart.gif"},
    };
    for (const auto& [file, why] : cases) {
        // Cleared for each case, so that the count of 1 and messages[0] belong to this save alone.
        answers.messages.clear();
        answers.saveAs = file;
        window->SaveClick();
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages[0].kind, MessageKind::Error);
        QCOMPARE(answers.messages[0].text, why);
    }
    QVERIFY(QDir("elsewhere").isEmpty());
}

void ExportTest::everyLabsChartWindowSavesWhatItShows()
{
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        // A new folder for each lab, so a chart.png from the lab before cannot be mistaken for
        // this one's.
        TempDir dir;
        std::unique_ptr<Lab> lab = CreateLab(n);
        lab->form().activate();
        lab->form().close();
        RunLab(*lab, LabSession{"Иванов", "3-41"});
        std::unique_ptr<ChartDialog> window(CreateChartWindow(*lab, nullptr));
        window->refill();
        const QString which = QStringLiteral("lab %1").arg(n);
        QPushButton* save = window->saveButton();
        QVERIFY2(save, qPrintable(which));
        // Both rectangles are in the window's coordinates. The loop below stays with direct
        // children for the same reason: a deeper widget's geometry is relative to its own parent.
        QVERIFY2(window->rect().contains(save->geometry()), qPrintable(which));
        // The button covers no chart and no line of the window.
        for (QWidget* part : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QPushButton*>(part))
                QVERIFY2(!part->geometry().intersects(save->geometry()), qPrintable(which));
        QVERIFY2(window->saveTo("chart.png", nullptr), qPrintable(which));
        const QImage image("chart.png");
        QCOMPARE(image.size(), window->size());
        const PixelCounts c = Count(image, image.rect());
        // The limits are lower than in the Lab 2 test because the whole picture is counted here,
        // including the strip of the buttons, and the layout differs from lab to lab.
        QVERIFY2(c.wall > 0.1 && c.dark > 0.005 && c.blue > 0.0002, qPrintable(which));
    }
}

void ExportTest::batchChartIsTheWindowsPictureAndNeedsNoDisplay()
{
    TempDir dir;
    // The window's own picture of the same run, for comparison.
    std::unique_ptr<Lab> lab = RunLab2({{"Edit3", "75"}});
    std::unique_ptr<ChartDialog> window(CreateChartWindow(*lab, nullptr));
    window->refill();
    QVERIFY(window->saveTo("window.png", nullptr));

    {
        // A platform that can't start here: no run may need it.
        EnvVar platform("QT_QPA_PLATFORM", "xcb");
        // Null removes the variable. The three objects put the old values back at the closing
        // brace; this process has already chosen its platform, so the change matters just to
        // programs started inside the braces.
        EnvVar display("DISPLAY", nullptr);
        EnvVar wayland("WAYLAND_DISPLAY", nullptr);
        std::string out, err;
        QCOMPARE(RunBatchProgram({"2", "Edit3=75"}, &out, &err), 0);
        QCOMPARE(out, std::string("Результаты в файле: Lab2_1.res\n"));
        QCOMPARE(err, std::string());
        // The name, the group and Edit3 repeat what RunLab2 was given above, so that both pictures
        // come from the same run. The output stays the single line about the report; the chart is
        // not announced.
        QCOMPARE(RunBatchProgram({"2", "FioEdit=Иванов", "GrEdit=3-41", "Edit3=75", "--chart", "batch.png"}, &out), 0);
        QCOMPARE(out, std::string("Результаты в файле: Lab2_1.res\n"));
        QCOMPARE(RunBatchProgram({"2", "Edit3=75", "--chart", "batch.pdf"}), 0);
    }
    const QImage batch("batch.png");
    QCOMPARE(batch.size(), QSize(514, 475));
    QVERIFY(Count(batch, QRect(0, 32, 513, 401)).wall > 0.25);
    // Compares decoded pixels, not file bytes. The wall check before it keeps two equally blank
    // pictures from passing.
    QVERIFY(batch == QImage("window.png"));
    QCOMPARE(PdfInfo("batch.pdf", "Page size"), QStringLiteral("514 x 475 pts"));
    QVERIFY(RunTool("pdftotext", {"batch.pdf", "-"}).contains(QStringLiteral("N=f(Sigma_aгл) при Sigma_k=75.0")));

    // A run that fails draws no chart; a chart that can't be written fails the run.
    std::string err;
    // An Edit3 of 0 makes the calculation divide by zero: exit code 1, the fault's text on the
    // error stream, and no picture left behind.
    QCOMPARE(RunBatchProgram({"2", "Edit3=0", "--chart", "failed.png"}, nullptr, &err), 1);
    QCOMPARE(err, std::string("Floating point division by zero\n"));
    QVERIFY(!QFile::exists("failed.png"));
    QCOMPARE(RunBatchProgram({"2", "--chart", "no/such/folder/c.png"}, nullptr, &err), 1);
    QCOMPARE(err, "Не удалось записать файл no/such/folder/c.png: " + std::string(std::strerror(ENOENT)) + "\n");
}

void ExportTest::resultMenuOffersPreviewAndPdfExport()
{
    TViewForm viewer;
    QStringList items;
    // A separator is written as "-", so the comparison checks the grouping of the menu as well as
    // the order of its items.
    for (QAction* a : viewer.resultMenu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{"Открыть", "Закрыть", "-", "Печать", "Предварительный просмотр", "Экспорт в PDF…",
                                 "Настройка печати ...", "-", "Выход"}));
}

void ExportTest::pdfExportPrintsEveryLineOfTheViewer()
{
    TempDir dir;
    Answers answers;
    // The returned lab is dropped at once; what the test needs is the report it leaves in the
    // current folder.
    RunLab2();
    TViewForm viewer;
    QVERIFY(viewer.load("Lab2_1.res", nullptr));
    answers.saveAs = "report.pdf";
    viewer.ExportPdfClick();
    // The suggestion is the report's own name with .pdf in place of .res, as an absolute path even
    // though the file was loaded by a relative one.
    QCOMPARE(answers.suggested, QDir::current().absoluteFilePath("Lab2_1.pdf"));
    QCOMPARE(answers.filters, QStringList{"PDF (*.pdf)"});
    QVERIFY(answers.messages.isEmpty());
    QStringList report;
    for (const std::string& line : testing_support::ReportLines("Lab2_1.res"))
        report << QString::fromStdString(line);
    // Fixes the length of the expected text, blank lines included, so the comparison below cannot
    // succeed with an empty or shortened report.
    QCOMPARE(report.size(), 64);
    QCOMPARE(PdfLines("report.pdf"), NonEmptyLines(report));

    // The same pages as Печать: a long text breaks onto pages the same way, and what the
    // student typed into the viewer is printed too.
    std::string text;
    for (int i = 1; i <= 150; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    testing_support::WriteFile("long.res", text);
    TViewForm longViewer;
    QVERIFY(longViewer.load(QDir::current().absoluteFilePath("long.res"), nullptr));
    // This line exists in the viewer but not in long.res, so finding it in the PDF shows that the
    // text comes from the viewer and not from the file.
    longViewer.memo()->appendPlainText("typed by the student");
    answers.saveAs = "long.pdf";
    longViewer.ExportPdfClick();
    QCOMPARE(answers.suggested, QDir::current().absoluteFilePath("long.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("printed.pdf");
    // Both jobs need the same paper and margins; otherwise lines and pages could break at
    // different places and the comparisons below would mean nothing.
    printer.setPageLayout(longViewer.printer().pageLayout());
    QVERIFY(longViewer.printTo(printer, nullptr));
    const QStringList lines = PdfLines("long.pdf");
    // The 150 generated lines plus the one typed into the viewer.
    QCOMPARE(lines.size(), 151);
    QCOMPARE(lines.back(), QStringLiteral("typed by the student"));
    QCOMPARE(lines, PdfLines("printed.pdf"));
    QVERIFY(PdfInfo("long.pdf", "Pages").toInt() > 1);
    QCOMPARE(PdfInfo("long.pdf", "Pages"), PdfInfo("printed.pdf", "Pages"));
    // Neither the export nor the print may write the viewer's changed text back to the report.
    QCOMPARE(ReadFile("long.res"), text);
}

void ExportTest::previewShowsThePagesOfThePrintJob()
{
    TempDir dir;
    Answers answers;
    std::string text;
    for (int i = 1; i <= 150; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    testing_support::WriteFile("long.res", text);
    TViewForm viewer;
    QVERIFY(viewer.load("long.res", nullptr));
    answers.saveAs = "long.pdf";
    // The export comes first to supply the page count that the preview is measured against.
    viewer.ExportPdfClick();

    QString shown;
    // Stays -1 if no dialog opens or it holds no preview widget, so the comparison with the PDF's
    // page count then fails.
    int pages = -1;
    // Runs inside PreviewClick, while the dialog still exists; the class name and page count are
    // copied out because the dialog may be gone afterwards.
    answers.onDialog = [&](QDialog& d) {
        shown = d.metaObject()->className();
        d.show();
        if (auto* preview = d.findChild<QPrintPreviewWidget*>()) {
            // Has the preview generate its pages now, so that pageCount() speaks of this document.
            preview->updatePreview();
            pages = preview->pageCount();
        }
    };
    viewer.PreviewClick();
    QCOMPARE(shown, QStringLiteral("QPrintPreviewDialog"));
    QCOMPARE(pages, PdfInfo("long.pdf", "Pages").toInt());
    QVERIFY(pages > 1);
    QVERIFY(answers.messages.isEmpty());
}

void ExportTest::pdfExportThatCannotWriteShowsTheError()
{
    TempDir dir;
    Answers answers;
    testing_support::WriteFile("r.res", "one\r\n");
    TViewForm viewer;
    QVERIFY(viewer.load("r.res", nullptr));
    answers.saveAs = "";
    viewer.ExportPdfClick();
    QVERIFY(answers.messages.isEmpty());
    answers.saveAs = "no/such/folder/r.pdf";
    viewer.ExportPdfClick();
    // The list is not cleared between the two exports, so a count of 1 also confirms that the
    // cancelled one added nothing.
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].kind, MessageKind::Error);
    QCOMPARE(answers.messages[0].text.toStdString(),
             testing_support::NotWritten("no/such/folder/r.pdf", std::strerror(ENOENT)));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it must
// stay, because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ExportTest)
#include "Export_qtest.moc"

// A report on paper as the student gets it from the viewer (print to file, PDF
// export) and the teacher from the batch runner's --pdf: every line whole, the
// pages and copies chosen, the job named after the report, the file written only
// where a file may be written. Also what the viewer shows: UTF-8 reports, pastes
// from a clipboard that has nothing to give.
#include "shell/Modal.h"
#include "shell/ReportPrinting.h"
#include "shell/ResultViewer.h"
#include "support/ModalAnswers.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QMimeData>
#include <QPrinter>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace fatigue::gui;
using testing_support::PdfInfo;
using testing_support::PdfLines;
using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::WriteFile;
using Answers = testing_support::ModalAnswers;

namespace {

// The report's lines as the viewer shows them, compared as PdfLines gives them.
QStringList ShownLines(const std::string& file)
{
    QStringList out;
    for (const QString& l : ReportTextLines(ReadFile(file)))
        if (!l.simplified().isEmpty())
            out << l.simplified();
    return out;
}

// A PDF printer writing into `file`, as the print dialog's "print to file" leaves it.
struct FilePrinter {
    explicit FilePrinter(const QString& file) : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
    }
    QPrinter printer;
};

} // namespace

class ReportPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void everyCharacterOfAWideLineIsPrinted();
    void aLineTooWideForPortraitTurnsThePageAndSaysSo();
    void thePagesAndCopiesChosenArePrintedUnderTheReportsName();
    void aPdfGoesOnlyWhereAFileMayBeWritten();
    void theBatchRunnerPrintsTheSamePages();
    void aReportSavedAsUtf8IsShownAndPrintedAsUtf8();
    void pastingNothingFromTheClipboardChangesNothing();
};

// Lab 2 with the third plate kind writes a line of 106 characters: on A4 portrait,
// exported and printed to a file, it is on paper whole, at a size that stays readable.
void ReportPrintingTest::everyCharacterOfAWideLineIsPrinted()
{
    TempDir dir;
    Answers answers;
    QCOMPARE(RunBatchProgram({"2", "ComboBox1=#2"}), 0);
    const QStringList shown = ReportTextLines(ReadFile("Lab2_1.res"));
    qsizetype widest = 0;
    for (const QString& l : shown)
        widest = std::max(widest, l.size());
    QCOMPARE(widest, 106);
    QVERIFY(shown.join('\n').contains(QStringLiteral("и затяжкой")));

    TViewForm viewer;
    QVERIFY(viewer.load("Lab2_1.res", nullptr));
    viewer.printer().setPageSize(QPageSize(QPageSize::A4));
    viewer.printer().setPageOrientation(QPageLayout::Portrait);
    answers.saveAs = "export.pdf";
    viewer.ExportPdfClick();
    FilePrinter printed("printed.pdf");
    QString error, note;
    QVERIFY2(viewer.printTo(printed.printer, &error, &note), qPrintable(error));
    QCOMPARE(note, QString());
    QCOMPARE(answers.messages.size(), 0);
    for (const QString pdf : {"export.pdf", "printed.pdf"}) {
        QCOMPARE(PdfLines(pdf), ShownLines("Lab2_1.res"));
        QCOMPARE(PdfInfo(pdf, "Page size"), QStringLiteral("595 x 842 pts (A4)"));
    }
}

// A line no readable size fits onto a portrait page is printed whole on a landscape
// one, and the student is told; the printer setup stays portrait for the next job.
void ReportPrintingTest::aLineTooWideForPortraitTurnsThePageAndSaysSo()
{
    TempDir dir;
    Answers answers;
    const std::string wide = "Начало " + std::string(140, '-') + " конец";
    WriteFile("wide.res", "first line\r\n" + wide + "\r\nlast line\r\n");
    TViewForm viewer;
    QVERIFY(viewer.load("wide.res", nullptr));
    viewer.printer().setPageOrientation(QPageLayout::Portrait);
    answers.saveAs = "wide.pdf";
    viewer.ExportPdfClick();
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].kind, MessageKind::Information);
    QVERIFY2(answers.messages[0].text.contains(QStringLiteral("альбомной")), qPrintable(answers.messages[0].text));
    QCOMPARE(PdfLines("wide.pdf"), (QStringList{"first line", QString::fromStdString(wide), "last line"}));
    QCOMPARE(PdfInfo("wide.pdf", "Page size"), QStringLiteral("842 x 595 pts (A4)"));
    QCOMPARE(viewer.printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// Lab 8's report fills three pages: pages 2 to 2 print the second page alone, two
// copies print it twice, and the job carries the report's file name.
void ReportPrintingTest::thePagesAndCopiesChosenArePrintedUnderTheReportsName()
{
    TempDir dir;
    Answers answers;
    QCOMPARE(RunBatchProgram({"8"}), 0);
    TViewForm viewer;
    QVERIFY(viewer.load(QDir::current().absoluteFilePath("Lab8_1.res"), nullptr));
    FilePrinter all("all.pdf");
    QVERIFY(viewer.printTo(all.printer, nullptr));
    QCOMPARE(PdfInfo("all.pdf", "Pages"), QStringLiteral("3"));
    QCOMPARE(PdfInfo("all.pdf", "Title"), QStringLiteral("Lab8_1.res"));
    QCOMPARE(PdfLines("all.pdf"), ShownLines("Lab8_1.res"));
    const QStringList second = PdfLines("all.pdf", {"-f", "2", "-l", "2"});
    QVERIFY(!second.isEmpty());

    struct Case {
        int copies;
        bool collate;
        QString pages;
    };
    for (const Case& c : {Case{1, true, "1"}, Case{2, true, "2"}, Case{2, false, "2"}}) {
        FilePrinter chosen("chosen.pdf");
        chosen.printer.setPrintRange(QPrinter::PageRange);
        chosen.printer.setFromTo(2, 2);
        chosen.printer.setCopyCount(c.copies);
        chosen.printer.setCollateCopies(c.collate);
        QString error;
        QVERIFY2(viewer.printTo(chosen.printer, &error), qPrintable(error));
        QCOMPARE(PdfInfo("chosen.pdf", "Pages"), c.pages);
        for (int page = 1; page <= c.copies; ++page)
            QCOMPARE(PdfLines("chosen.pdf", {"-f", QString::number(page), "-l", QString::number(page)}), second);
    }

    // A range beyond the report prints nothing and says why.
    FilePrinter beyond("beyond.pdf");
    beyond.printer.setPrintRange(QPrinter::PageRange);
    beyond.printer.setFromTo(5, 6);
    QString error;
    QVERIFY(!viewer.printTo(beyond.printer, &error));
    QVERIFY2(error.contains(QStringLiteral("3 стр.")), qPrintable(error));
    QVERIFY(!QFile::exists("beyond.pdf"));
}

// Export and print to file never follow a link, never wait on a FIFO, never write
// into a device: each is refused with the usual message naming the file and left
// as it was. A folder that does not exist is the system's reason.
void ReportPrintingTest::aPdfGoesOnlyWhereAFileMayBeWritten()
{
    TempDir dir;
    Answers answers;
    WriteFile("r.res", "one\r\n");
    WriteFile("outside.txt", "keep me");
    QVERIFY(::symlink("outside.txt", "link.pdf") == 0);
    QVERIFY(::symlink("nowhere.txt", "dangling.pdf") == 0);
    QVERIFY(::mkfifo("fifo.pdf", 0644) == 0);
    TViewForm viewer;
    QVERIFY(viewer.load("r.res", nullptr));
    struct Case {
        QString file;
        QString cause;
    };
    const QString link = QStringLiteral("это символическая ссылка, а не обычный файл");
    for (const Case& c : {Case{"link.pdf", link}, Case{"dangling.pdf", link},
                          Case{"fifo.pdf", QStringLiteral("это именованный канал (FIFO), а не обычный файл")},
                          Case{"/dev/null", QStringLiteral("это устройство, а не обычный файл")},
                          Case{"no/such/r.pdf", QString::fromLocal8Bit(std::strerror(ENOENT))}}) {
        for (const bool printing : {false, true}) {
            QString error;
            if (printing) {
                FilePrinter printer(c.file);
                QVERIFY(!viewer.printTo(printer.printer, &error));
            } else {
                answers.messages.clear();
                answers.saveAs = c.file;
                viewer.ExportPdfClick();
                QCOMPARE(answers.messages.size(), 1);
                QCOMPARE(answers.messages[0].kind, MessageKind::Error);
                error = answers.messages[0].text;
            }
            QCOMPARE(error, QStringLiteral("Не удалось записать файл ") + c.file + QStringLiteral(": ") + c.cause);
        }
    }
    QCOMPARE(ReadFile("outside.txt"), std::string("keep me"));
    QVERIFY(!QFile::exists("nowhere.txt"));
    QCOMPARE(QDir().entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 5); // nothing new
}

// --pdf prints the run's report, or each --table row's into a folder, as the viewer
// prints it.
void ReportPrintingTest::theBatchRunnerPrintsTheSamePages()
{
    TempDir dir;
    std::string out, err;
    QCOMPARE(RunBatchProgram({"2", "ComboBox1=#2", "--pdf", "lab2.pdf"}, &out, &err), 0);
    QCOMPARE(QString::fromStdString(err), QString());
    QCOMPARE(PdfLines("lab2.pdf"), ShownLines("Lab2_1.res"));
    QCOMPARE(PdfInfo("lab2.pdf", "Title"), QStringLiteral("Lab2_1.res"));

    WriteFile("class.csv", "Edit13,FioEdit\n7,Петров\n8,Сидоров\n");
    std::filesystem::create_directory("printed");
    QCOMPARE(RunBatchProgram({"8", "--table", "class.csv", "--pdf", "printed"}, &out, &err), 0);
    QCOMPARE(QDir("printed").entryList(QDir::Files), (QStringList{"Lab8_7.pdf", "Lab8_8.pdf"}));
    QCOMPARE(PdfInfo("printed/Lab8_7.pdf", "Pages"), QStringLiteral("3"));
    QCOMPARE(PdfLines("printed/Lab8_8.pdf"), ShownLines("Lab8_8.res"));
}

// A report an editor saved again as UTF-8 reads right; one the program wrote
// (cp1251) too; and what is shown is what is printed.
void ReportPrintingTest::aReportSavedAsUtf8IsShownAndPrintedAsUtf8()
{
    TempDir dir;
    const std::string utf8 = "Студент: Иванов\r\nσ=10 МПа\r\n";
    WriteFile("utf8.res", utf8);
    WriteFile("cp1251.res", "\xD1\xF2\xF3\xE4\xE5\xED\xF2\r\n"); // "Студент"
    TViewForm viewer;
    QVERIFY(viewer.load("utf8.res", nullptr));
    QCOMPARE(viewer.lines(), (QStringList{"Студент: Иванов", "σ=10 МПа"}));
    FilePrinter printer("utf8.pdf");
    QVERIFY(viewer.printTo(printer.printer, nullptr));
    QCOMPARE(PdfLines("utf8.pdf"), viewer.lines());
    QVERIFY(viewer.load("cp1251.res", nullptr));
    QCOMPARE(viewer.lines(), QStringList{"Студент"});
}

// Ctrl+V while the clipboard's owner has gone: no data, data with no text, or a
// text format that gives nothing. Nothing is inserted and nothing breaks.
void ReportPrintingTest::pastingNothingFromTheClipboardChangesNothing()
{
    // Offers text but, like a clipboard whose owner has exited, gives none.
    class OwnerGone : public QMimeData {
    public:
        QStringList formats() const override { return {QStringLiteral("text/plain")}; }

    protected:
        QVariant retrieveData(const QString&, QMetaType) const override { return {}; }
    };
    TempDir dir;
    WriteFile("r.res", "one\r\n");
    TViewForm viewer;
    QVERIFY(viewer.load("r.res", nullptr));
    auto* edit = static_cast<ReportEdit*>(viewer.memo());
    const QMimeData empty;
    const OwnerGone gone;
    QVERIFY(!edit->canInsertFromMimeData(nullptr));
    for (const QMimeData* source :
         {static_cast<const QMimeData*>(nullptr), &empty, static_cast<const QMimeData*>(&gone)}) {
        edit->insertFromMimeData(source);
        QCOMPARE(viewer.lines(), QStringList{"one"});
    }
    QMimeData text;
    text.setText(QStringLiteral("typed "));
    edit->insertFromMimeData(&text);
    QCOMPARE(viewer.lines(), QStringList{"typed one"});
}

QTEST_MAIN(ReportPrintingTest)
#include "ReportPrinting_qtest.moc"

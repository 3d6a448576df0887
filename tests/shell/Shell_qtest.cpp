// The desktop program driven as a student would, offscreen: the lab-run sequence,
// numeric fields, viewers, printing and the chart commands. Modal dialogs and
// message boxes are answered through the program's modal hooks.
#include "database/FastenerBrowser.h"
#include "labs/LabTable.h"
#include "labs/lab2/Lab2.h"
#include "shell/ChartDialog.h"
#include "shell/ChartWindows.h"
#include "shell/FormDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/LabWindows.h"
#include "shell/MainWindow.h"
#include "shell/Modal.h"
#include "shell/NumericField.h"
#include "shell/ResultViewer.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <qcustomplot.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::ReadFile;
using testing_support::TempDir;

using Message = testing_support::ShownMessage;
using Answers = testing_support::ModalAnswers;

// Drives the main window, its viewers and numeric fields through the calls a student's clicks
// would make, then checks files, menus and message boxes. A run goes from runLab through the
// identity and input dialogs to a report file, a message, a viewer and an enabled chart command.
// The Answers object replies to the modal dialogs and records what was shown, so a case makes it
// before anything can open one. Cases that write reports make a TempDir first, because reports are
// named relative to the current folder. createWindows comes before any use of the main window.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds the cases through these private slots and runs them in the order declared. No
    // state is kept in the class, so a case must build what it needs itself.
    void startUpHasEveryChartCommandDisabledAndEmptyPanels();
    void labRunWritesReportShowsMessageEnablesChartsAndOpensViewer();
    void cancelInEitherDialogWritesNothing();
    void faultMidReportShowsErrorKeepsPartialFileAndOpensNoViewer();
    void numericFieldsWarnKeystrokeByKeystroke();
    void closingTheLastViewerDisablesChartCommandsAndRestoresMenus();
    void openingAFileMovesTheCurrentFolderAndUnreadableFileKeepsViewer();
    void printingGivesOnePrintedLinePerTextLine();
    void chartWindowRefillsOnEveryActivation();
    void labWindowsAreMadeAtFirstUseAndKept();
    void everyWindowClassOfTheLabTableExists();
};

// Checks the state before any run, so no dialog is answered and no file is written here.
void ShellTest::startUpHasEveryChartCommandDisabledAndEmptyPanels()
{
    TMainForm main;
    main.createWindows();
    QCOMPARE(main.windowTitle(), QStringLiteral("Проектирование самолетных конструкций с учетом усталости"));
    for (const LabEntry& entry : LabTable())
        QVERIFY(!main.chartCommand(entry.number)->isEnabled());
    // The event loop doesn't run between createWindows and this check, so no timer tick can have
    // filled a panel yet.
    for (int i = 0; i < 3; ++i)
        QVERIFY(main.statusPanel(i)->text().isEmpty());
    // Calls the tick by hand instead of waiting for the timer. It fills panels 0 and 1; panel 2
    // has to stay empty.
    main.Timer1Timer();
    QVERIFY(!main.statusPanel(0)->text().isEmpty());
    QVERIFY(!main.statusPanel(1)->text().isEmpty());
    QVERIFY(main.statusPanel(2)->text().isEmpty());
    const QList<QAction*> menus = main.menuBar()->actions();
    // Four menus is the count with no viewer open. Other cases compare against it: 5 with a
    // viewer, 4 again once the last one has closed.
    QCOMPARE(menus.size(), 4);
    QCOMPARE(menus[0]->text(), QStringLiteral("Р&асчет"));
    QCOMPARE(menus[1]->text(), QStringLiteral("Р&езультат"));
    QCOMPARE(menus[2]->text(), QStringLiteral("П&омощь"));
    QCOMPARE(menus[3]->text(), QStringLiteral("&Графики"));
}

// Follows one accepted run from the dialogs to the viewer, then repeats it with the same variant.
void ShellTest::labRunWritesReportShowsMessageEnablesChartsAndOpensViewer()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    // The hook gets the input dialog while it is open. Edit1 holds the variant, which becomes part
    // of the report name: "7" gives Lab2_7.res.
    answers.typeIntoInput = [](FormDialog& d) { d.findChild<QLineEdit*>("Edit1")->setText("7"); };
    main.runLab(2);
    // The order matters as well as the names: the identity dialog comes first, then the lab's own
    // input dialog.
    QCOMPARE(answers.dialogsShown, (QStringList{"fatigue::gui::TInfoDlg", "fatigue::gui::TILab2"}));
    QVERIFY(QFile::exists("Lab2_7.res"));
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].kind, MessageKind::Information);
    QCOMPARE(answers.messages[0].text, QStringLiteral("Результаты в файле: Lab2_7.res"));
    QVERIFY(main.chartCommand(2)->isEnabled());
    // A run enables the chart command of its own lab only, so lab 1 stays disabled.
    QVERIFY(!main.chartCommand(1)->isEnabled());
    QCOMPARE(main.viewers().size(), 1);
    TViewForm* viewer = main.viewers().front();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Lab2_7.res"));
    QVERIFY(main.mdiArea()->subWindowList().front()->isMaximized());
    QCOMPARE(viewer->lines().size(), 64);
    QCOMPARE(main.session().surname, std::string("Иванов"));
    // The viewer's menus take their places in the bar.
    const QList<QAction*> menus = main.menuBar()->actions();
    // One more than the four at start-up: the viewer's result menu stands at index 1, where the
    // main window's own was, and the window menu is added at the end.
    QCOMPARE(menus.size(), 5);
    QCOMPARE(menus[1]->menu(), viewer->resultMenu());
    QCOMPARE(menus[4]->text(), QStringLiteral("О&кно"));

    // The same variant again: the file is replaced and a second viewer opens.
    main.runLab(2);
    // Viewers are not matched by file name, so running the same variant twice leaves two of them
    // open.
    QCOMPARE(main.viewers().size(), 2);
}

// Cancels first in the identity dialog, then in the input dialog, after one accepted run has given
// the session a known state.
void ShellTest::cancelInEitherDialogWritesNothing()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(2); // a first run that went ahead
    // Removed so that the file can exist again only if a cancelled run wrote it.
    QFile::remove("Lab2_1.res");
    // A copy, not a reference, so that later changes to the session would show up in the
    // comparison.
    const LabSession before = main.session();

    answers.surname = QStringLiteral("Петров");
    answers.identityOk = false;
    main.runLab(2);
    // Two dialogs from the accepted run plus the identity dialog of this one: 2 + 1 = 3. A fourth
    // entry would mean that Cancel had not stopped the sequence.
    QCOMPARE(answers.dialogsShown.size(), 3); // the input dialog was not shown
    QVERIFY(!QFile::exists("Lab2_1.res"));

    answers.identityOk = true;
    answers.inputOk = false;
    answers.typeIntoInput = [](FormDialog& d) { d.findChild<QLineEdit*>("Edit3")->setText("80"); };
    main.runLab(2);
    QVERIFY(!QFile::exists("Lab2_1.res"));
    // The identity dialog was accepted with another surname this time, yet the session keeps the
    // old one: it changes only if the input dialog is accepted too.
    QCOMPARE(main.session().surname, before.surname);
    // What was typed before Cancel stays for the next run.
    QCOMPARE(static_cast<Lab2*>(main.lab(2))->Sigma_k, Real(80));
    // The form keeps the typed text along with the value, so Cancel rolls back neither.
    QCOMPARE(main.lab(2)->form().textOf("Edit3"), std::string("80"));
}

// Covers two failures: a calculation that stops partway through the report, and a report file that
// can't be named.
void ShellTest::faultMidReportShowsErrorKeepsPartialFileAndOpensNoViewer()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    // Edit3 sets Sigma_k, and a zero there makes the calculation divide by zero after part of the
    // report is out.
    answers.typeIntoInput = [](FormDialog& d) { d.findChild<QLineEdit*>("Edit3")->setText("0"); };
    main.runLab(2);
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].kind, MessageKind::Error);
    QCOMPARE(answers.messages[0].text, QStringLiteral("Floating point division by zero"));
    // The 16 lines written before the fault stay on disk; a complete report of this lab has 64 in
    // the viewer.
    QCOMPARE(testing_support::ReportLines("Lab2_1.res").size(), size_t(16));
    QVERIFY(main.viewers().isEmpty());
    QVERIFY(!main.chartCommand(2)->isEnabled());

    // A variant that can't name a file: the output error, nothing written anywhere.
    answers.messages.clear();
    // The slash would turn the variant into a path, so the name is refused before any file is
    // opened, and the message quotes the offending character.
    answers.typeIntoInput = [](FormDialog& d) { d.findChild<QLineEdit*>("Edit1")->setText("../x"); };
    main.runLab(2);
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].kind, MessageKind::Error);
    QCOMPARE(answers.messages[0].text, QStringLiteral("Не удалось записать файл Lab2_../x.res: текст варианта (Edit1) "
                                                      "содержит символ «/», недопустимый в имени файла"));
    QVERIFY(!QFile::exists("../Lab2_../x.res"));
    QVERIFY(main.viewers().isEmpty());
}

// Types into fields bound to plain variables and checks both the warnings and the value stored
// after each change.
void ShellTest::numericFieldsWarnKeystrokeByKeystroke()
{
    Answers answers;
    Real real = 7;
    std::int32_t whole = 0;
    std::uint8_t byte = 0;
    Form form;
    // Each add call ties a field name to a variable. The NumericField made for that name writes
    // into it as the text changes, so the variables must outlive the fields.
    form.addReal("Edit2", "", real, "");
    form.addWhole("Edit3", "", whole, "");
    form.addByte("Edit4", "", byte, "");
    // Declared before the fields so that it is destroyed after them. A Qt parent deletes the
    // children it still has, which would be wrong for fields living on the stack.
    QWidget host;
    NumericField realField(form, form.at("Edit2"), &host);
    NumericField wholeField(form, form.at("Edit3"), &host);
    NumericField byteField(form, form.at("Edit4"), &host);

    // Turns the messages since the last call into bare positions and clears them, so each check
    // sees only its own keystrokes. Anything that isn't a position warning becomes "not a warning"
    // and fails the comparison.
    auto positions = [&] {
        QStringList out;
        const QString prefix = QStringLiteral("Error at position: ");
        for (const Message& m : answers.messages)
            out << (m.kind == MessageKind::Warning && m.text.startsWith(prefix) ? m.text.mid(prefix.size())
                                                                                : QStringLiteral("not a warning"));
        answers.messages.clear();
        return out;
    };

    // Typed key by key, so "4" and "4." are parsed on the way, and neither may warn.
    QTest::keyClicks(&realField, "4.6");
    QCOMPARE(positions(), QStringList());
    QCOMPARE(real, Real(4.6L));
    // Empty text warns at position 1 and stores 0 rather than keeping 4.6.
    realField.clear();
    QCOMPARE(positions(), QStringList{"1"});
    QCOMPARE(real, Real(0));

    // The lone "-" warns at position 2, just past its end, where a digit is expected; "-5" is then
    // accepted.
    QTest::keyClicks(&realField, "-5");
    QCOMPARE(positions(), QStringList{"2"});
    QCOMPARE(real, Real(-5));
    realField.clear();
    // Throws away the warning that clearing the field has just raised.
    positions();

    // "1" is fine, "1e" warns at 3, "1e-" warns at 4, and "1e-5" is whole again.
    QTest::keyClicks(&realField, "1e-5");
    QCOMPARE(positions(), (QStringList{"3", "4"}));
    QCOMPARE(real, Real(0.00001L));
    // setText changes the text in one step, so there is one warning. The comma at position 2 stops
    // the parse, and the 4 before it is stored.
    realField.setText("4,6");
    QCOMPARE(positions(), QStringList{"2"});
    QCOMPARE(real, Real(4));
    // Overflow is handled unlike bad syntax: an error box instead of a position warning, and the
    // variable is left alone.
    realField.setText("1e39");
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].kind, MessageKind::Error);
    QCOMPARE(answers.messages[0].text, QStringLiteral("Floating point overflow"));
    QCOMPARE(real, Real(4)); // kept the previous value
    answers.messages.clear();

    // The point at position 4 ends a whole number, and the 510 before it is stored.
    wholeField.setText("510.5");
    QCOMPARE(positions(), QStringList{"4"});
    QCOMPARE(whole, 510);
    // Out of range for a byte but without a warning: the value wraps, 300 - 256 = 44.
    byteField.setText("300");
    QCOMPARE(positions(), QStringList());
    QCOMPARE(int(byte), 44);
}

// Opens three viewers, tiles them, then closes them all from one of their own menus.
void ShellTest::closingTheLastViewerDisablesChartCommandsAndRestoresMenus()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(2);
    main.runLab(2);
    main.runLab(2);
    QCOMPARE(main.viewers().size(), 3);
    QVERIFY(main.chartCommand(2)->isEnabled());
    main.FormActivate(); // viewers open: the chart command stays
    QVERIFY(main.chartCommand(2)->isEnabled());

    main.viewers().front()->N3Click(); // tile: full width, stacked
    // With tiling, each window has the full width of the area and the next one lies below it.
    const QList<QMdiSubWindow*> subs = main.mdiArea()->subWindowList();
    QCOMPARE(subs[0]->width(), main.mdiArea()->viewport()->width());
    QVERIFY(subs[1]->y() > subs[0]->y());

    main.viewers().front()->N6Click(); // close all
    // The viewers go away through the event loop, not within the click, so these checks retry
    // until they hold.
    QTRY_VERIFY(main.viewers().isEmpty());
    QTRY_VERIFY(!main.chartCommand(2)->isEnabled());
    QCOMPARE(main.menuBar()->actions().size(), 4);
}

// Opens a good file, then a missing one, then a FIFO, and checks the current folder along the way.
void ShellTest::openingAFileMovesTheCurrentFolderAndUnreadableFileKeepsViewer()
{
    TempDir dir;
    Answers answers;
    QDir().mkdir("other");
    // Mixes CRLF, LF and a lone CR. All three end a line, and the last CRLF adds no empty fifth
    // line.
    testing_support::WriteFile("other/old.res", "first\r\nsecond\nthird\rfourth\r\n");
    TMainForm main;
    main.createWindows();
    answers.fileToOpen = QDir::current().absoluteFilePath("other/old.res");
    main.Open2Click();
    QCOMPARE(main.viewers().size(), 1);
    // An opened file is titled with its full path, while a report from a run shows just its name.
    QCOMPARE(main.viewers().front()->windowTitle(), answers.fileToOpen);
    QCOMPARE(main.viewers().front()->lines(), (QStringList{"first", "second", "third", "fourth"}));
    QCOMPARE(QDir::current().dirName(), QStringLiteral("other"));
    // The folder has moved, so this report must land beside the opened file. The run also adds a
    // second viewer.
    main.runLab(2);
    QVERIFY(QFile::exists(QDir::current().absoluteFilePath("Lab2_1.res")));

    answers.messages.clear();
    answers.fileToOpen = QDir::current().absoluteFilePath("missing.res");
    main.Open2Click();
    // Opened file, lab report and the failed open make three: the viewer stays even though its
    // file couldn't be read.
    QCOMPARE(main.viewers().size(), 3);
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].kind, MessageKind::Error);
    QVERIFY(answers.messages[0].text.contains("No such file"));

    // A FIFO chosen by mistake is not waited on: the same error box.
    answers.messages.clear();
    // Opening a FIFO for reading normally blocks until a writer appears, which would hang the
    // program, so it has to be recognised first.
    QCOMPARE(mkfifo("pipe.res", 0644), 0);
    answers.fileToOpen = QDir::current().absoluteFilePath("pipe.res");
    main.Open2Click();
    QCOMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].text, "Is a FIFO, not a regular file: " + answers.fileToOpen);
}

// Prints to PDF and reads the text back, to show that no line is lost or doubled at a page break.
void ShellTest::printingGivesOnePrintedLinePerTextLine()
{
    TempDir dir;
    Answers answers;
    const int n = 150; // more than one page
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    testing_support::WriteFile("long.res", text);
    TViewForm viewer;
    QVERIFY(viewer.load("long.res", nullptr));
    viewer.memo()->appendPlainText("typed by the student"); // printed, never saved
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("out.pdf");
    QVERIFY(viewer.printTo(printer, nullptr));
    QProcess pdftotext;
    // Needs the pdftotext tool on the PATH; "-" sends the text to standard output.
    pdftotext.start("pdftotext", {"-layout", "out.pdf", "-"});
    QVERIFY(pdftotext.waitForFinished(30000));
    QStringList printed;
    // pdftotext puts a form feed between pages, which sticks to the first line of the next page.
    // It is stripped, and blank lines are dropped, so only printed lines are counted.
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty() && line != "\f")
            printed << line.trimmed().remove('\f');
    // The 150 lines of the file plus the one typed in the viewer make 151.
    QCOMPARE(printed.size(), n + 1);
    QCOMPARE(printed.front(), QStringLiteral("line 1"));
    QCOMPARE(printed.back(), QStringLiteral("typed by the student"));
    // Printing takes the text from the viewer's memo, and the file on disk stays byte for byte the
    // same.
    QCOMPARE(ReadFile("long.res"), text);
}

// Shows the same chart window twice and compares the plot with the lab's own chart data.
void ShellTest::chartWindowRefillsOnEveryActivation()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(2);
    ChartDialog* charts = main.chartWindow(2);
    main.showCharts(2);
    main.showCharts(2);
    // Taken from the lab, not the plot, so it gives the expected number of series and points.
    // Appending on the second show would give too many.
    const Chart content = main.lab(2)->chartWindow().charts.at(0);
    QCustomPlot* plot = charts->plots().front();
    QCOMPARE(plot->graphCount(), int(content.series.size()));
    for (int s = 0; s < plot->graphCount(); ++s)
        QCOMPARE(plot->graph(s)->dataCount(), int(content.series[s].points.size())); // refilled, not appended
    // Ascending x: the no-fretting point for 70 MPa comes last, beyond the axis.
    QVERIFY((plot->graph(1)->data()->end() - 1)->key > plot->xAxis->range().upper);
}

// Start-up makes no lab window and no control of the browser; a lab's windows are
// made at their first use and kept, with what was typed into them.
void ShellTest::labWindowsAreMadeAtFirstUseAndKept()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    // Lab windows are children of the main window, so an empty search means that none has been
    // made.
    QVERIFY(main.findChildren<FormDialog*>().isEmpty());
    QVERIFY(main.findChildren<ChartDialog*>().isEmpty());
    // The browser form itself exists from start-up, but its grid pointer stays null until the
    // browser is first shown.
    QVERIFY(main.dataForm() && !main.dataForm()->DBGrid1);

    answers.typeIntoInput = [](FormDialog& d) { d.findChild<QLineEdit*>("Edit1")->setText("7"); };
    main.runLab(2);
    QDialog* input = main.inputDialog(2);
    QCOMPARE(main.findChildren<FormDialog*>(), QList<FormDialog*>{static_cast<FormDialog*>(input)});
    // Nothing is typed in the second run, so the 7 in the new file name can only come from the
    // kept dialog.
    answers.typeIntoInput = nullptr;
    QFile::remove("Lab2_7.res");
    main.runLab(2); // the same dialog, the variant still typed in it
    QCOMPARE(main.inputDialog(2), input);
    QCOMPARE(input->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("7"));
    QVERIFY(QFile::exists("Lab2_7.res"));

    main.showCharts(2);
    ChartDialog* charts = main.chartWindow(2);
    main.showCharts(2);
    QCOMPARE(main.chartWindow(2), charts);
    // Compares the whole list, so a second chart window left behind would fail even if chartWindow
    // returned the first.
    QCOMPARE(main.findChildren<ChartDialog*>(), QList<ChartDialog*>{charts});

    main.ShowDatabaseClick();
    QVERIFY(main.dataForm()->DBGrid1);
    QVERIFY(!main.dataForm()->DBMemo1->toPlainText().isEmpty()); // the tables read at start-up
    main.dataForm()->hide();
}

// Checks the real lab table first, then altered copies of one row.
void ShellTest::everyWindowClassOfTheLabTableExists()
{
    QCOMPARE(WindowClassErrors(LabTable()).size(), size_t(0));
    TMainForm main;
    main.createWindows();
    // Drops the namespace, since the table holds bare names: "fatigue::gui::TILab2" gives
    // "TILab2". With no colon lastIndexOf returns -1, and mid(0) keeps the whole name.
    const auto className = [](const QObject* o) {
        const QString full = QString::fromLatin1(o->metaObject()->className());
        return full.mid(full.lastIndexOf(':') + 1);
    };
    // Asking for a window makes it, so this loop builds the windows of every lab in the table.
    for (const LabEntry& entry : LabTable()) {
        // A row naming no class: the shared window.
        QCOMPARE(className(main.inputDialog(entry.number)),
                 QString::fromLatin1(entry.dialogClass ? entry.dialogClass : "FormDialog"));
        QCOMPARE(main.inputDialog(entry.number)->objectName(), QString::fromLatin1(entry.dialogObject));
        QCOMPARE(className(main.chartWindow(entry.number)),
                 QString::fromLatin1(entry.chartClass ? entry.chartClass : "ChartDialog"));
        QCOMPARE(main.chartWindow(entry.number)->objectName(), QString::fromLatin1(entry.chartObject));
    }

    // Rows naming a class the program lacks, or a class of the other kind of window,
    // are each named; a row naming none takes the shared windows.
    const LabEntry& two = *FindLab(2);
    struct Case {
        const char* dialogClass;
        const char* chartClass;
        std::vector<std::string> errors;
    };
    // In turn: an unknown input dialog class, an input dialog named as a chart window, both names
    // wrong, and no names at all.
    const Case cases[] = {
        {"TILab9", "Tform2", {"laboratory work 2: its input dialog class TILab9 is not a window class of the program"}},
        {"TILab2", "TILab2", {"laboratory work 2: its chart window class TILab2 is not a window class of the program"}},
        {"Tform2",
         "TForm",
         {"laboratory work 2: its input dialog class Tform2 is not a window class of the program",
          "laboratory work 2: its chart window class TForm is not a window class of the program"}},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        // A copy of lab 2's row in which only the class names change, so the messages still speak
        // of laboratory work 2.
        LabEntry row = two;
        row.dialogClass = c.dialogClass;
        row.chartClass = c.chartClass;
        // The input dialogs are checked at start-up, the chart windows with their module.
        std::vector<std::string> errors = WindowClassErrors(std::span(&row, 1));
        // Chart errors go after dialog errors, the order in which the third case lists its two
        // messages.
        for (std::string& e : ChartClassErrors(std::span(&row, 1)))
            errors.push_back(std::move(e));
        QCOMPARE(errors, c.errors);
    }
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because Q_OBJECT is used in a source file, not a header.
QTEST_MAIN(ShellTest)
#include "Shell_qtest.moc"

// The help a student gets inside the program: the method pages of the eight labs
// (from the Help menu and by F1 in each input dialog), and the charts' read-outs (a
// point's tooltip, the copied data and picture). Dialogs are answered through the
// program's modal hooks.
//
// Run with FATIGUE_SCREENS=<folder> on a real display (Xvfb) and the test function
// "screens", it also takes the pictures of these windows for the documentation.
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "shell/ChartDialog.h"
#include "shell/ChartReader.h"
#include "shell/ChartWindows.h"
#include "shell/FormDialog.h"
#include "shell/LabWindows.h"
#include "shell/MainWindow.h"
#include "shell/MethodWindow.h"
#include "shell/Modal.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <qcustomplot.h>

#include <map>
#include <memory>
#include <set>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::ModalAnswers;
using testing_support::ReportLines;
using testing_support::TempDir;

namespace {

QString ReadResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The pages as a student reads them: index.html and lab1.html to lab8.html.
QStringList PageFiles()
{
    QStringList files{QStringLiteral("index.html")};
    for (const LabEntry& entry : LabTable())
        files << QStringLiteral("lab%1.html").arg(entry.number);
    return files;
}

QString PlainText(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

// The anchors a browser can scroll to on a page.
std::set<QString> Anchors(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    std::set<QString> names;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (const QString& n : b.charFormat().anchorNames())
            names.insert(n);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& n : it.fragment().charFormat().anchorNames())
                names.insert(n);
    }
    return names;
}

// A run of lab n at the defaults, its report in the current folder.
std::unique_ptr<Lab> RunAtDefaults(int n)
{
    std::unique_ptr<Lab> lab = CreateLab(n);
    lab->form().activate();
    lab->form().close();
    RunLab(*lab, LabSession{"Иванов", "3-41"});
    return lab;
}

std::unique_ptr<Lab> RunLab2() { return RunAtDefaults(2); }

// Lab 2's chart window, shown (and so filled) after a run.
std::unique_ptr<ChartDialog> ShownCharts(Lab& lab)
{
    std::unique_ptr<ChartDialog> charts(CreateChartWindow(lab, nullptr));
    charts->show();
    return charts;
}

QPoint PixelOf(const QCPGraph* graph, int i)
{
    const auto it = graph->data()->at(i);
    return graph->coordsToPixels(it->key, it->value).toPoint();
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void everyLabHasAPageExplainingEveryInputOfItsDialog();
    void everyLinkOfThePagesResolves();
    void helpMenuAndF1InEveryInputDialogShowTheMethod();
    void methodWindowOfADialogStaysUsableWhileTheDialogIsModal();
    void tooltipReadsAPointOfTheLab2Chart();
    void copiedDataOfTheLab2ChartIsWhatTheReportPrints();
    void contextMenuCopiesTheChartsPicture();
    void everyLabsChartsCopyWithTheReportsDecimals_data();
    void everyLabsChartsCopyWithTheReportsDecimals();
    void screens();
};

void HelpTest::everyLabHasAPageExplainingEveryInputOfItsDialog()
{
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        const QString html = ReadResource(MethodPage(n).toString().replace(QLatin1String("qrc:"), QLatin1String(":")));
        QVERIFY2(!html.isEmpty(), qPrintable(QStringLiteral("no page for lab %1").arg(n)));
        const QString text = PlainText(html);
        QVERIFY2(text.contains(QStringLiteral("Лабораторная работа №%1").arg(n)), qPrintable(text.left(80)));
        // Each control's label as the dialog shows it; a field without a label of its
        // own shares the one before it.
        std::unique_ptr<Lab> lab = CreateLab(n);
        QString label;
        QStringList missing;
        for (const Control& c : lab->form().controls()) {
            if (!c.label.empty())
                label = QString::fromStdString(c.label).simplified();
            QVERIFY2(!label.isEmpty(), c.name.c_str());
            if (!text.contains(label))
                missing << QString::fromStdString(c.name) + QStringLiteral(" «") + label + QStringLiteral("»");
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("lab %1: ").arg(n) + missing.join(QStringLiteral(", "))));
    }
}

void HelpTest::everyLinkOfThePagesResolves()
{
    MethodPage(0); // registers the pages
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    int links = 0;
    for (const QString& page : PageFiles()) {
        const QString html = ReadResource(QStringLiteral(":/method/") + page);
        QVERIFY2(!html.isEmpty(), qPrintable(page));
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            const QString where = page + QStringLiteral(" → ") + target;
            // Every link stays inside the pages: the program has no network.
            QVERIFY2(!target.contains(QLatin1Char(':')), qPrintable(where));
            const int hash = target.indexOf(QLatin1Char('#'));
            const QString file = hash < 0 ? target : target.left(hash);
            const QString anchor = hash < 0 ? QString() : target.mid(hash + 1);
            const QString targetHtml = ReadResource(QStringLiteral(":/method/") + (file.isEmpty() ? page : file));
            QVERIFY2(!targetHtml.isEmpty(), qPrintable(where));
            if (!anchor.isEmpty())
                QVERIFY2(Anchors(targetHtml).count(anchor), qPrintable(where));
            ++links;
        }
    }
    QVERIFY(links > 50);
}

void HelpTest::helpMenuAndF1InEveryInputDialogShowTheMethod()
{
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    QAction* method = main.findChild<QAction*>(QStringLiteral("Method"));
    QVERIFY(method);
    QCOMPARE(method->text(), QStringLiteral("Методика расчета"));
    QCOMPARE(method->shortcut(), QKeySequence(Qt::Key_F1));
    method->trigger();
    auto* window = main.findChild<MethodWindow*>(QStringLiteral("MethodWindow"));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->page(), 0);
    QCOMPARE(window->list()->count(), int(LabTable().size()) + 1);
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Лабораторная работа №8")));

    // The list and the links lead to the same pages, and stay in step.
    window->list()->setCurrentRow(3);
    QCOMPARE(window->page(), 3);
    QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("Gо, МПа")));
    window->browser()->setSource(QUrl(QStringLiteral("index.html")));
    QCOMPARE(window->page(), 0);
    QCOMPARE(window->list()->currentRow(), 0);

    // F1 in each lab's input dialog, from any of its fields, opens that lab's page,
    // in a window that belongs to the dialog, so that it can be read while the dialog
    // waits for its answer.
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        QDialog* dialog = main.inputDialog(n);
        dialog->show();
        auto* field = dialog->findChild<QLineEdit*>(n == 8 ? QStringLiteral("Edit10") : QStringLiteral("Edit1"));
        QVERIFY2(field, qPrintable(QString::number(n)));
        QTest::keyClick(field, Qt::Key_F1);
        window = dialog->findChild<MethodWindow*>(QStringLiteral("MethodWindow"));
        QVERIFY2(window, qPrintable(QString::number(n)));
        QCOMPARE(window->page(), n);
        QVERIFY(window->isVisible());
        QCOMPARE(window->list()->currentRow(), n);
        window->close();
        dialog->hide();
    }
}

void HelpTest::methodWindowOfADialogStaysUsableWhileTheDialogIsModal()
{
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    QDialog* dialog = main.inputDialog(5);
    // A click on a list entry, delivered as the window system delivers it (so that a
    // window blocked by the modal dialog does not get it); the page shown after it.
    auto clickEntry = [](MethodWindow* window, int row) {
        QListWidget* list = window->list();
        const QPoint at = list->viewport()->mapTo(window, list->visualItemRect(list->item(row)).center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        return window->page();
    };
    MethodWindow outsider(&main); // a window the dialog does not own
    int outsiderPage = -1, ownedPage = -1;
    QTimer::singleShot(0, dialog, [&] {
        outsider.showPage(1);
        outsider.show();
        if (QTest::qWaitForWindowExposed(&outsider))
            outsiderPage = clickEntry(&outsider, 4);
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("Edit2")), Qt::Key_F1);
        auto* owned = dialog->findChild<MethodWindow*>(QStringLiteral("MethodWindow"));
        if (owned && QTest::qWaitForWindowExposed(owned))
            ownedPage = clickEntry(owned, 7);
        dialog->reject();
    });
    dialog->exec();
    QCOMPARE(outsiderPage, 1); // blocked by the modal dialog
    QCOMPARE(ownedPage, 7);
}

void HelpTest::tooltipReadsAPointOfTheLab2Chart()
{
    TempDir dir;
    ModalAnswers answers;
    std::unique_ptr<Lab> lab = RunLab2();
    std::unique_ptr<ChartDialog> charts = ShownCharts(*lab);
    QVERIFY(QTest::qWaitForWindowExposed(charts.get()));
    QCustomPlot* plot = charts->plots().front();
    ChartReader* reader = charts->reader(0);
    QCPGraph* fretting60 = plot->graph(0);

    // The first point in ascending LgN of the curve at Sigma_k 60: 200 МПа, as the
    // report's first line prints it. A few pixels off the point still reads it.
    const QPoint at = PixelOf(fretting60, 0);
    const QString tip = QStringLiteral("N=f(Sigma_aгл) при Sigma_k=60.0\nLgN: 3.7741\nSigma_абр, МПа: 200");
    QCOMPARE(reader->tipAt(at), tip);
    QCOMPARE(reader->tipAt(at + QPoint(3, -2)), tip);
    // The nearest point wins: the curve without fretting at 150 МПа.
    QCOMPARE(reader->tipAt(PixelOf(plot->graph(1), 3)),
             QStringLiteral("N=f(Sigma_aгл) при Sigma_k=0\nLgN: 5.9659\nSigma_абр, МПа: 150"));
    // Away from every point, and at a point clipped beyond the fixed axis: nothing.
    QCOMPARE(reader->tipAt(at + QPoint(40, 40)), QString());
    QCOMPARE(reader->tipAt(PixelOf(plot->graph(1), 8)), QString());

    // Hovering shows it as the widget's tooltip; the chart itself stays as it was.
    const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
    QHelpEvent hover(QEvent::ToolTip, at, plot->mapToGlobal(at));
    QApplication::sendEvent(plot, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(tip, Qt::WhiteSpacePre));
    // A title the student typed is shown as typed, markup and all.
    const QString typed = fretting60->name();
    fretting60->setName(QStringLiteral("<b>Sigma</b> & <i>"));
    QApplication::sendEvent(plot, &hover);
    QVERIFY2(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Sigma&lt;/b&gt;")) &&
                 QToolTip::text().contains(QStringLiteral("&amp;")) &&
                 !QToolTip::text().contains(QStringLiteral("<i>")),
             qPrintable(QToolTip::text()));
    fretting60->setName(typed);
    QHelpEvent away(QEvent::ToolTip, at + QPoint(40, 40), plot->mapToGlobal(at + QPoint(40, 40)));
    QApplication::sendEvent(plot, &away);
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(plot->xAxis->range(), x);
    QCOMPARE(plot->yAxis->range(), y);
    QCOMPARE(fretting60->dataCount(), 9);
}

void HelpTest::copiedDataOfTheLab2ChartIsWhatTheReportPrints()
{
    TempDir dir;
    ModalAnswers answers;
    std::unique_ptr<Lab> lab = RunLab2();
    std::unique_ptr<ChartDialog> charts = ShownCharts(*lab);

    // What the report prints, by contact stress: (LgN, amplitude) as written.
    static const QRegularExpression line(
        QStringLiteral("LgNрасч\\d=\\s*([\\d.]+)\\s+для Sigma_aбр=\\s*(\\d+)МПа\\s+и Sigma_k=\\s*(\\d+)"));
    std::map<QString, std::set<std::pair<QString, QString>>> printed;
    for (const std::string& l : ReportLines("Lab2_1.res")) {
        const QRegularExpressionMatch m = line.match(QString::fromStdString(l));
        if (m.hasMatch())
            printed[m.captured(3)].insert({m.captured(1), m.captured(2)});
    }
    QCOMPARE(printed.size(), size_t(4));

    QMenu* menu = charts->reader(0)->menu();
    QAction* copyData = menu->findChild<QAction*>(QStringLiteral("CopyData"));
    QVERIFY(copyData);
    QCOMPARE(copyData->text(), QStringLiteral("Копировать данные"));
    QLocale::setDefault(QLocale::c());
    copyData->trigger();
    const QStringList rows = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 10);
    const QStringList header = rows[0].split(QLatin1Char('\t'));
    // The series in the chart's order, each an x and a y column named by title and axis.
    const QString kinds[4] = {QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("115"), QStringLiteral("150")};
    const QString titles[4] = {
        QStringLiteral("N=f(Sigma_aгл) при Sigma_k=60.0"), QStringLiteral("N=f(Sigma_aгл) при Sigma_k=0"),
        QStringLiteral("N=f(Sigma_aгл) при Sigma_k=115.0"), QStringLiteral("N=f(Sigma_aгл) при Sigma_k=150.0")};
    QCOMPARE(header.size(), 8);
    std::map<QString, std::set<std::pair<QString, QString>>> copied;
    for (int s = 0; s < 4; ++s) {
        QCOMPARE(header[2 * s], titles[s] + QStringLiteral(": LgN"));
        QCOMPARE(header[2 * s + 1], titles[s] + QStringLiteral(": Sigma_абр, МПа"));
        for (int r = 1; r <= 9; ++r) {
            const QStringList cells = rows[r].split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 8);
            bool xNumber = false, yNumber = false;
            cells[2 * s].toDouble(&xNumber);
            cells[2 * s + 1].toDouble(&yNumber);
            QVERIFY2(xNumber && yNumber, qPrintable(rows[r]));
            copied[kinds[s]].insert({cells[2 * s], cells[2 * s + 1]});
        }
    }
    QCOMPARE(copied, printed);

    // A spreadsheet in Russian reads "3,7741" as a number.
    const QString russian = charts->reader(0)->dataText(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY(russian.contains(QStringLiteral("\t3,7741\t")) || russian.contains(QStringLiteral("\n3,7741\t")));
}

void HelpTest::contextMenuCopiesTheChartsPicture()
{
    TempDir dir;
    ModalAnswers answers;
    std::unique_ptr<Lab> lab = RunLab2();
    std::unique_ptr<ChartDialog> charts = ShownCharts(*lab);
    QVERIFY(QTest::qWaitForWindowExposed(charts.get()));
    QCustomPlot* plot = charts->plots().front();
    QCOMPARE(plot->contextMenuPolicy(), Qt::CustomContextMenu);
    QMenu* menu = charts->reader(0)->menu();
    emit plot->customContextMenuRequested(QPoint(100, 100));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 2);
    QAction* copyPicture = menu->findChild<QAction*>(QStringLiteral("CopyPicture"));
    QVERIFY(copyPicture);
    QCOMPARE(copyPicture->text(), QStringLiteral("Копировать рисунок"));
    menu->hide();
    QApplication::clipboard()->clear();
    copyPicture->trigger();
    const QImage picture = QApplication::clipboard()->image();
    QCOMPARE(picture.size(), plot->size());
    // The chart's light-yellow left wall fills much of the picture.
    int wall = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            wall += picture.pixelColor(x, y) == QColor(0xFF, 0xFF, 0x80);
    QVERIFY(wall > picture.width() * picture.height() / 4);
}

void HelpTest::everyLabsChartsCopyWithTheReportsDecimals_data()
{
    QTest::addColumn<int>("lab");
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("column"); // a header cell
    QTest::addColumn<QStringList>("values"); // that column's cells, in ascending LgN
    // Whole МПа for the smooth specimen, as its report table prints them.
    QTest::newRow("lab 1 smooth stresses")
        << 1 << 1 << QStringLiteral("N=f(Gaгл): Sigma_a, МПа") << QStringList{"200", "175", "150", "140"};
    QTest::newRow("lab 1 hole lives") << 1 << 0 << QStringLiteral("N=f(Gaн) при d/b=0.16: LgN")
                                      << QStringList{"4.0000", "5.0000", "6.0000", ""};
    // The stress levels as typed.
    QTest::newRow("lab 3 stresses") << 3 << 0 << QStringLiteral("Д16чТ с отверстием: Sigma_бр, МПа")
                                    << QStringList{"184", "130", "90"};
    // The report does not print the lug's stresses: two decimals.
    QTest::newRow("lab 4 stresses") << 4 << 1 << QStringLiteral("болт: Sigma_н, МПа")
                                    << QStringList{"43.23", "32.94", "20.59"};
    QTest::newRow("lab 5 base curve") << 5 << 0 << QStringLiteral("Кривая 1: Sigma_p0, МПа")
                                      << QStringList{"343.0", "257.4", "213.0", "152.7", "132.3"};
    QTest::newRow("lab 6 levels") << 6 << 0 << QStringLiteral("основной вариант: Sigma_э, МПа")
                                  << QStringList{"100", "80", "60"};
    // One left axis for diameters (whole mm) and thicknesses (0.1 mm); the pitch on the right.
    QTest::newRow("lab 7 diameters") << 7 << 0 << QStringLiteral("диаметр: d и S, мм") << QStringList{"5", "6", "7"};
    QTest::newRow("lab 7 thicknesses") << 7 << 0 << QStringLiteral("толщина стенки: d и S, мм")
                                       << QStringList{"2.0", "2.5", "3.5"};
    QTest::newRow("lab 7 pitches") << 7 << 0 << QStringLiteral("шаг: b, мм") << QStringList{"35", "30", "25"};
    QTest::newRow("lab 8 lives") << 8 << 0 << QStringLiteral("Кривая 1: LgN")
                                 << QStringList{"3.6588", "3.9109", "4.4299"};
}

void HelpTest::everyLabsChartsCopyWithTheReportsDecimals()
{
    QFETCH(int, lab);
    QFETCH(int, chart);
    QFETCH(QString, column);
    QFETCH(QStringList, values);
    TempDir dir;
    ModalAnswers answers;
    std::unique_ptr<Lab> run = RunAtDefaults(lab);
    std::unique_ptr<ChartDialog> charts = ShownCharts(*run);
    const QStringList rows = charts->reader(chart)->dataText(QLocale::c()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int at = rows.value(0).split(QLatin1Char('\t')).indexOf(column);
    QVERIFY2(at >= 0, qPrintable(rows.value(0)));
    QStringList cells;
    for (int r = 1; r < rows.size(); ++r)
        cells << rows[r].split(QLatin1Char('\t')).value(at);
    QCOMPARE(cells, values);
}

// The pictures of the documentation: the method window at Labs 2 and 8, and the Lab 2
// chart with a point's tooltip, as the screen shows them.
void HelpTest::screens()
{
    const QString folder = qEnvironmentVariable("FATIGUE_SCREENS");
    if (folder.isEmpty())
        QSKIP("set FATIGUE_SCREENS to a folder, on a display, to take the pictures");
    QScreen* screen = QGuiApplication::primaryScreen();
    auto shoot = [&](const QRect& area, const QString& name) {
        QTest::qWait(400); // let the window and its tooltip finish painting
        const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        QVERIFY2(shot.save(folder + QLatin1Char('/') + name), qPrintable(name));
    };

    for (int n : {2, 8}) {
        MethodWindow window;
        window.move(0, 0);
        window.showPage(n);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        shoot(window.frameGeometry(), QStringLiteral("method-lab%1.png").arg(n));
    }

    TempDir dir;
    ModalAnswers answers;
    std::unique_ptr<Lab> lab = RunLab2();
    std::unique_ptr<ChartDialog> charts(CreateChartWindow(*lab, nullptr));
    charts->move(0, 0);
    charts->show();
    QVERIFY(QTest::qWaitForWindowExposed(charts.get()));
    QCustomPlot* plot = charts->plots().front();
    const QPoint at = PixelOf(plot->graph(0), 2);
    QCursor::setPos(plot->mapToGlobal(at));
    QHelpEvent hover(QEvent::ToolTip, at, plot->mapToGlobal(at));
    QApplication::sendEvent(plot, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QRect area = charts->frameGeometry();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel"))
            area |= w->frameGeometry();
    shoot(area, QStringLiteral("chart-tooltip.png"));
}

QTEST_MAIN(HelpTest)
#include "Help_qtest.moc"

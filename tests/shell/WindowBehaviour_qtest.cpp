// How the windows behave on the screen, offscreen: the identity dialog's focus, the
// standard OK and Cancel icons, "Каскадом", the start-up error over the drawn main
// window, the About box's bevels, and where each chart window puts its buttons and
// itself.
#include "database/FastenerBrowser.h"
#include "form/Form.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "shell/AboutBox.h"
#include "shell/ChartDialog.h"
#include "shell/FormDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/MainWindow.h"
#include "shell/Modal.h"
#include "shell/ResultViewer.h"
#include "support/TestSupport.h"

#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtTest>
#include <qcustomplot.h>

#include <functional>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::TempDir;

namespace {

// The modal hooks answer every dialog with OK and record every message with the
// state of its parent; the real hooks come back afterwards.
struct Answers {
    ModalHooks saved = Modal();
    struct Shown {
        QString text;
        QWidget* parent;
        bool parentVisible;
    };
    QList<Shown> messages;

    Answers()
    {
        Modal().exec = [](QDialog& d) {
            d.show();
            d.accept();
            return d.result();
        };
        Modal().message = [this](MessageKind, const QString& text, QWidget* parent) {
            messages << Shown{text, parent, parent && parent->isVisible()};
        };
    }
    ~Answers() { Modal() = saved; }
};

// The picture of an icon, to compare icons by what they show.
QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

bool HasStandardIcon(QPushButton* button, QStyle::StandardPixmap which)
{
    return !button->icon().isNull() &&
           Picture(button->icon()) == Picture(button->style()->standardIcon(which, nullptr, button));
}

QPushButton* Button(QWidget& window, const char* text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == QLatin1String(text))
            return b;
    return nullptr;
}

} // namespace

class WindowBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    void identityDialogFocusesTheSurnameEachTimeItShows();
    void okAndCancelCarryTheStandardIconsInEveryDialog();
    void cascadeKeepsEveryViewerAtMostOfTheArea_data();
    void cascadeKeepsEveryViewerAtMostOfTheArea();
    void startUpErrorIsShownOverTheDrawnMainWindow();
    void startUpWindowsAreMadeRightAfterTheFirstFrameInOrder();
    void aboutPanelHasALoweredOuterAndARaisedInnerBevel();
    void chartWindowsPlaceTheirButtonsAndThemselves();
    void lab1ChartsHaveAnUnderlinedTitleAndDottedDiamonds();
    void chartsAreDrawnOnceOnShowAndAgainOnlyForNewResults();
};

void WindowBehaviourTest::identityDialogFocusesTheSurnameEachTimeItShows()
{
    IdentityForm identity;
    TInfoDlg dialog(identity.form());
    for (int run = 1; run <= 3; ++run) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.FioEdit);
        QTRY_VERIFY(dialog.FioEdit->hasFocus());
        // The student moves on to the group and confirms there.
        dialog.GrEdit->setFocus();
        QTRY_VERIFY(dialog.GrEdit->hasFocus());
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    }
}

void WindowBehaviourTest::okAndCancelCarryTheStandardIconsInEveryDialog()
{
    TMainForm main;
    main.createWindows();
    QList<QDialog*> dialogs{main.infoDialog(), main.aboutBox()};
    for (const int n : testing_support::LabNumbers())
        dialogs << main.inputDialog(n) << main.chartWindow(n);
    for (QDialog* d : dialogs) {
        const QString which = d->objectName() + " " + d->metaObject()->className();
        QPushButton* ok = Button(*d, "OK");
        QVERIFY2(ok && HasStandardIcon(ok, QStyle::SP_DialogOkButton), qPrintable(which));
        QPushButton* cancel = Button(*d, "Cancel");
        if (d != main.aboutBox())
            QVERIFY2(cancel && HasStandardIcon(cancel, QStyle::SP_DialogCancelButton), qPrintable(which));
    }

    // The message boxes' single OK button too.
    bool okHasIcon = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            okHasIcon =
                HasStandardIcon(qobject_cast<QPushButton*>(box->button(QMessageBox::Ok)), QStyle::SP_DialogOkButton);
            box->done(QMessageBox::Ok);
        }
    });
    ShowMessage(MessageKind::Information, QStringLiteral("Результаты в файле: Lab2_1.res"));
    QVERIFY(okHasIcon);
}

void WindowBehaviourTest::cascadeKeepsEveryViewerAtMostOfTheArea_data()
{
    QTest::addColumn<int>("viewers");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("twelve, more than the area can step") << 12;
}

void WindowBehaviourTest::cascadeKeepsEveryViewerAtMostOfTheArea()
{
    QFETCH(int, viewers);
    TempDir dir;
    Answers answers;
    testing_support::WriteFile("r.res", "report\r\n");
    TMainForm main;
    main.resize(900, 650);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    for (int i = 0; i < viewers; ++i)
        main.openViewer("r.res");
    QMdiArea* area = main.mdiArea();
    QMdiSubWindow* active = area->activeSubWindow();
    QVERIFY(active);
    main.viewers().front()->N4Click();

    const QRect r = area->viewport()->rect();
    QSet<int> lefts;
    for (QMdiSubWindow* w : area->subWindowList()) {
        const QRect g = w->geometry();
        QVERIFY2(r.contains(g),
                 qPrintable(QString("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
        QVERIFY(g.width() * 3 >= r.width() * 2);
        QVERIFY(g.height() * 3 >= r.height() * 2);
        QCOMPARE(g.x(), g.y()); // down and right by the same step
        lefts << g.x();
    }
    if (viewers == 1)
        QCOMPARE(active->geometry(), r);
    else
        QVERIFY(lefts.size() > 1);
    // The window that was active stays active, on top of the others.
    QCOMPARE(area->activeSubWindow(), active);
    QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).back(), active);
    QCOMPARE(answers.messages.size(), 0);
}

void WindowBehaviourTest::startUpErrorIsShownOverTheDrawnMainWindow()
{
    Answers answers;
    TMainForm main;
    main.createWindows();
    main.reportOnceShown(QStringLiteral("Data: no such folder"));
    QCoreApplication::processEvents();
    QCOMPARE(answers.messages.size(), 0); // not alone on an empty screen
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_COMPARE(answers.messages.size(), 1);
    QCOMPARE(answers.messages[0].text, QStringLiteral("Data: no such folder"));
    QCOMPARE(answers.messages[0].parent, &main);
    QVERIFY(answers.messages[0].parentVisible);
    // Once the window is there, an error shows at once.
    main.reportOnceShown(QStringLiteral("later"));
    QCOMPARE(answers.messages.size(), 2);
}

// The program's start-up: the identity dialog, the About box and the fastener browser
// come right after the main window's first frame, in that order, once; a command
// chosen before then makes them first.
void WindowBehaviourTest::startUpWindowsAreMadeRightAfterTheFirstFrameInOrder()
{
    Answers answers;
    auto startUpWindows = [](TMainForm& main) {
        QList<QObject*> made;
        for (QObject* child : main.children())
            if (qobject_cast<TInfoDlg*>(child) || qobject_cast<TAboutBox*>(child) || qobject_cast<TDataForm*>(child))
                made << child;
        return made;
    };
    TMainForm main;
    main.createWindowsOnceDrawn();
    QCoreApplication::processEvents();
    QVERIFY(startUpWindows(main).isEmpty());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTRY_VERIFY(main.dataForm());
    QCOMPARE(startUpWindows(main), (QList<QObject*>{main.infoDialog(), main.aboutBox(), main.dataForm()}));
    main.createWindows();
    QCOMPARE(startUpWindows(main).size(), 3);
    // Then every lab's input dialog, one per idle moment.
    QTRY_VERIFY(main.startUpDone());
    QCOMPARE(main.findChildren<FormDialog*>().size(), qsizetype(LabTable().size()));

    TMainForm early;
    early.createWindowsOnceDrawn();
    early.pp5Click(); // "О программе" before any frame: the box is there to show
    QCOMPARE(early.aboutBox()->result(), int(QDialog::Accepted));
    QCOMPARE(startUpWindows(early), (QList<QObject*>{early.infoDialog(), early.aboutBox(), early.dataForm()}));
    early.show();
    QVERIFY(QTest::qWaitForWindowExposed(&early));
    QCoreApplication::processEvents();
    QCOMPARE(startUpWindows(early).size(), 3);
    QCOMPARE(answers.messages.size(), 0);
}

void WindowBehaviourTest::aboutPanelHasALoweredOuterAndARaisedInnerBevel()
{
    TAboutBox box;
    auto* panel = box.findChild<QFrame*>("Panel1");
    QVERIFY(panel);
    const QImage image = panel->grab().toImage();
    const QColor dark = panel->palette().color(QPalette::Dark);
    const QColor light = panel->palette().color(QPalette::Light);
    QVERIFY(dark != light);
    const int w = image.width(), h = image.height();
    // Lowered outside: dark at the top and left edges, light at the bottom and right;
    // raised inside it: the other way round.
    const struct {
        int x, y;
        QColor expected;
    } edges[] = {
        {w / 2, 0, dark},  {0, h / 2, dark},  {w / 2, h - 1, light}, {w - 1, h / 2, light},
        {w / 2, 1, light}, {1, h / 2, light}, {w / 2, h - 2, dark},  {w - 2, h / 2, dark},
    };
    for (const auto& e : edges)
        QVERIFY2(image.pixelColor(e.x, e.y).rgb() == e.expected.rgb(), qPrintable(QString("%1,%2").arg(e.x).arg(e.y)));
}

void WindowBehaviourTest::chartWindowsPlaceTheirButtonsAndThemselves()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    main.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Centred over the main window, which fills the screen.
    const QRect screen = main.geometry();
    QCOMPARE(main.frameGeometry(), main.screen()->availableGeometry());
    for (const int n : testing_support::LabNumbers()) {
        const QString which = QStringLiteral("lab %1").arg(n);
        main.runLab(n);
        ChartDialog* window = main.chartWindow(n);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QPushButton* ok = Button(*window, "OK");
        QPushButton* cancel = Button(*window, "Cancel");
        // Side by side at the bottom, OK first.
        QCOMPARE(ok->y(), cancel->y());
        QVERIFY2(ok->geometry().right() < cancel->x(), qPrintable(which));
        QVERIFY2(window->height() - ok->geometry().bottom() < 12, qPrintable(which));
        if (n == 3 || n == 4) {
            QVERIFY2(ok->x() < 12, qPrintable(which)); // at the bottom left
        } else {
            const int pairCentre = (ok->x() + cancel->geometry().right()) / 2;
            QVERIFY2(std::abs(pairCentre - window->width() / 2) <= 2, qPrintable(which));
        }
        // Lab 3's window opens at its own place, the others centred on the screen.
        if (n == 3)
            QCOMPARE(window->x(), 200);
        else
            QVERIFY2(std::abs(window->geometry().center().x() - screen.center().x()) <= 1, qPrintable(which));
        window->accept();
    }
}

void WindowBehaviourTest::lab1ChartsHaveAnUnderlinedTitleAndDottedDiamonds()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(1);
    ChartDialog* window = main.chartWindow(1);
    window->refill();
    QCOMPARE(window->plots().size(), size_t(2));
    for (QCustomPlot* plot : window->plots()) {
        auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
        QVERIFY(title);
        QCOMPARE(title->font().family(), QStringLiteral("Arial"));
        QVERIFY(title->font().underline());
        // The smooth specimen's curve: diamonds with a dotted outline; the others solid.
        QCOMPARE(plot->graph(0)->scatterStyle().shape(), QCPScatterStyle::ssDiamond);
        QCOMPARE(plot->graph(0)->scatterStyle().pen().style(), Qt::CustomDashLine);
        QCOMPARE(plot->graph(0)->scatterStyle().pen().dashPattern(), (QList<qreal>{1, 1}));
        for (int s = 1; s < plot->graphCount(); ++s)
            QCOMPARE(plot->graph(s)->scatterStyle().pen().style(), Qt::SolidLine);
    }
}

// Counts each plot's replots from the moment it is made, before its first show.
struct ReplotCounter : QObject {
    std::map<const QCustomPlot*, int> replots;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto* plot = qobject_cast<QCustomPlot*>(static_cast<QChildEvent*>(event)->child());
                plot && !replots.count(plot)) {
                replots[plot] = 0;
                connect(plot, &QCustomPlot::afterReplot, this, [this, plot] { ++replots[plot]; });
            }
        return QObject::eventFilter(watched, event);
    }
};

void WindowBehaviourTest::chartsAreDrawnOnceOnShowAndAgainOnlyForNewResults()
{
    TempDir dir;
    Answers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(1);
    ChartDialog* window = main.chartWindow(1);
    ReplotCounter counter;
    window->installEventFilter(&counter);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QCoreApplication::processEvents();
    QCOMPARE(counter.replots.size(), window->plots().size());
    const std::map<const QCustomPlot*, int> once(counter.replots);
    for (const auto& [plot, count] : once)
        QCOMPARE(count, 1);
    // Activated again without a new run: nothing to draw anew.
    window->refill();
    QVERIFY(counter.replots == once);
    // A run with other inputs: every chart shows its new series.
    Lab& lab = *main.lab(1);
    lab.form().activate();
    lab.form().setText("Edit3", "560");
    lab.form().close();
    RunLab(lab, LabSession{"Иванов", "3-41"});
    window->refill();
    const ChartWindow content = lab.chartWindow();
    for (size_t c = 0; c < window->plots().size(); ++c) {
        QCOMPARE(counter.replots[window->plots()[c]], 2);
        for (size_t s = 0; s < content.charts[c].series.size(); ++s) {
            const Series& series = content.charts[c].series[s];
            const QCPGraph* graph = window->graph(int(c), int(s));
            QCOMPARE(graph->dataCount(), int(series.points.size()));
            for (int i = 0; i < graph->dataCount(); ++i) {
                QCOMPARE(graph->data()->at(i)->key, series.points[i].first);
                QCOMPARE(graph->data()->at(i)->value, series.points[i].second);
            }
        }
    }
    window->accept();
}

QTEST_MAIN(WindowBehaviourTest)
#include "WindowBehaviour_qtest.moc"

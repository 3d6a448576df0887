// The program driven by the keyboard alone: each showing of a lab's input dialog
// starts at its variant field with the text selected, F1 opens the method at the
// focused field's row beside the dialog, "Окно" lists the open reports and Ctrl+F6
// steps through them, Escape closes the fastener browser, and a chart's copy commands
// answer Ctrl+C, the menu key and Shift+F10; every control shows when it has the focus.
#include "database/FastenerBrowser.h"
#include "labs/LabTable.h"
#include "shell/ChartDialog.h"
#include "shell/ChartReader.h"
#include "shell/IdentityDialog.h"
#include "shell/MainWindow.h"
#include "shell/MethodWindow.h"
#include "shell/ProgramStyle.h"
#include "shell/ResultViewer.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>
#include <qcustomplot.h>

#include <map>
#include <set>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::ModalAnswers;
using testing_support::TempDir;

namespace {

// The entries of the open reports in a viewer's "Окно" menu, as it opens.
QStringList ListedViewers(QMenu* menu, QString* checked)
{
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList listed;
    bool afterSteps = false;
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("PreviousWindow"))
            afterSteps = true;
        else if (afterSteps && !a->isSeparator()) {
            listed << a->text();
            if (a->isChecked())
                *checked = a->text();
        }
    }
    return listed;
}

QString ActiveTitle(const TMainForm& main)
{
    QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
    return sub ? sub->windowTitle() : QString();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void everyShowingOfAnInputDialogStartsAtItsVariantField();
    void f1OpensTheMethodAtTheFieldsRowBesideTheDialog_data();
    void f1OpensTheMethodAtTheFieldsRowBesideTheDialog();
    void windowMenuListsTheReportsAndCtrlF6StepsThroughThem();
    void escapeClosesTheFastenerBrowser();
    void chartCopiesFromTheKeyboard();
    void everyControlShowsThatItHasTheFocus();
};

void KeyboardTest::everyShowingOfAnInputDialogStartsAtItsVariantField()
{
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    for (const LabEntry& entry : LabTable()) {
        QDialog* dialog = main.inputDialog(entry.number);
        auto* variant = dialog->findChild<QLineEdit*>(QString::fromLatin1(entry.variantField));
        QVERIFY(variant);
        auto* cancel = dialog->findChildren<QPushButton*>().back();
        for (int showing = 1; showing <= 2; ++showing) {
            const QString tag = QStringLiteral("lab %1, showing %2").arg(entry.number).arg(showing);
            dialog->show();
            QVERIFY2(QTest::qWaitForWindowActive(dialog), qPrintable(tag));
            QVERIFY2(variant->hasFocus(), qPrintable(tag));
            QTRY_VERIFY2(variant->selectedText() == variant->text(), qPrintable(tag));
            if (showing == 1) {
                // The student leaves by Cancel; the next showing starts over.
                cancel->setFocus();
                QTRY_VERIFY(cancel->hasFocus());
                dialog->reject();
            } else {
                // Typing replaces the variant, it is not added to it.
                QTest::keyClick(variant, Qt::Key_7);
                QCOMPARE(variant->text(), QStringLiteral("7"));
                dialog->reject();
            }
        }
    }
}

void KeyboardTest::f1OpensTheMethodAtTheFieldsRowBesideTheDialog_data()
{
    QTest::addColumn<int>("lab");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("row");
    QTest::newRow("Lab 1, a field of a pair") << 1 << "Edit5" << QStringLiteral("Gа, МПа");
    QTest::newRow("Lab 1, the material") << 1 << "ComboBox1" << QStringLiteral("Материал конструктивных элементов");
    QTest::newRow("Lab 2, the last row") << 2 << "ComboBox1" << QStringLiteral("Вид пластины");
    QTest::newRow("Lab 8, a stress") << 8 << "Edit8" << QStringLiteral("τ max, МПа");
    QTest::newRow("Lab 8, a Latin B") << 8 << "Edit32" << QStringLiteral("В, мм");
}

void KeyboardTest::f1OpensTheMethodAtTheFieldsRowBesideTheDialog()
{
    QFETCH(int, lab);
    QFETCH(QString, field);
    QFETCH(QString, row);
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    QDialog* dialog = main.inputDialog(lab);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* focused = dialog->findChild<QWidget*>(field);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    auto* method = dialog->findChild<MethodWindow*>(QStringLiteral("MethodWindow"));
    QVERIFY(method);
    QCOMPARE(method->page(), lab);
    // The row's label selected and on show.
    QTextBrowser* page = method->browser();
    QCOMPARE(page->textCursor().selectedText(), row);
    QVERIFY(page->viewport()->rect().contains(page->cursorRect()));
    // Beside the dialog, on the screen.
    QVERIFY(!method->frameGeometry().intersects(dialog->frameGeometry()));
    QVERIFY(dialog->screen()->availableGeometry().contains(method->frameGeometry()));
    method->close();
    dialog->hide();
}

void KeyboardTest::windowMenuListsTheReportsAndCtrlF6StepsThroughThem()
{
    TempDir dir;
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    for (int n : {1, 2, 3})
        main.runLab(n);
    QCOMPARE(main.viewers().size(), 3);
    QCOMPARE(ActiveTitle(main), QStringLiteral("Lab3_1.res"));
    QMenu* windows = main.viewers().back()->windowMenu();
    QString checked;
    QCOMPARE(ListedViewers(windows, &checked), QStringList({"&1 Lab1_1.res", "&2 Lab2_1.res", "&3 Lab3_1.res"}));
    QCOMPARE(checked, QStringLiteral("&3 Lab3_1.res"));

    // Ctrl+F6 steps forward through all three, round to the first; Ctrl+Shift+F6 back.
    QStringList stepped;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
        stepped << ActiveTitle(main);
    }
    QCOMPARE(stepped, QStringList({"Lab1_1.res", "Lab2_1.res", "Lab3_1.res"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ActiveTitle(main), QStringLiteral("Lab2_1.res"));

    // The list follows: made afresh at each opening, a chosen entry becomes active.
    windows = main.viewers()[1]->windowMenu();
    QCOMPARE(ListedViewers(windows, &checked).size(), 3);
    QCOMPARE(checked, QStringLiteral("&2 Lab2_1.res"));
    for (QAction* a : windows->actions())
        if (a->text() == QLatin1String("&1 Lab1_1.res"))
            a->trigger();
    QCOMPARE(ActiveTitle(main), QStringLiteral("Lab1_1.res"));
}

void KeyboardTest::escapeClosesTheFastenerBrowser()
{
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    main.ShowDatabaseClick();
    TDataForm* browser = main.dataForm();
    QVERIFY(QTest::qWaitForWindowActive(browser));
    browser->DBGrid2->setFocus(); // from inside one of its grids too
    QTRY_VERIFY(browser->DBGrid2->hasFocus());
    QTest::keyClick(browser->DBGrid2, Qt::Key_Escape);
    QTRY_VERIFY(!browser->isVisible());
}

void KeyboardTest::chartCopiesFromTheKeyboard()
{
    TempDir dir;
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(2);
    ChartDialog* charts = main.chartWindow(2);
    charts->show();
    QVERIFY(QTest::qWaitForWindowActive(charts));
    QCustomPlot* plot = charts->plots().front();
    ChartReader* reader = charts->reader(0);

    // Tab reaches the chart.
    QVERIFY(plot->focusPolicy() & Qt::TabFocus);
    plot->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(plot->hasFocus());
    QApplication::clipboard()->clear();
    QTest::keyClick(plot, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), reader->dataText());

    // The menu key and Shift+F10 open the chart's menu, with both copy commands.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        QTest::keyClick(plot, key, modifiers);
        QTRY_VERIFY(reader->menu()->isVisible());
        QStringList commands;
        for (QAction* a : reader->menu()->actions())
            commands << a->objectName();
        QCOMPARE(commands, QStringList({"CopyData", "CopyPicture"}));
        reader->menu()->hide();
    }
    charts->reject();
}

void KeyboardTest::everyControlShowsThatItHasTheFocus()
{
    TempDir dir;
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(2);
    QList<QWidget*> windows{main.infoDialog(), main.chartWindow(2)};
    for (const LabEntry& entry : LabTable())
        windows << main.inputDialog(entry.number);
    QStringList unmarked;
    for (QWidget* window : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Every control drawn while the focus is elsewhere ...
        std::map<QWidget*, QImage> without;
        QTRY_VERIFY(window->focusWidget() && window->focusWidget()->hasFocus());
        QWidget* first = window->focusWidget();
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w != first && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                without[w] = w->grab().toImage();
        QVERIFY(first && without.size() >= 2);
        // ... and again as Tab brings the focus to it: the two pictures differ.
        QTest::keyClick(first, Qt::Key_Tab);
        without[first] = first->grab().toImage();
        std::set<QWidget*> seen;
        for (size_t step = 0; step <= without.size() && !seen.count(QApplication::focusWidget()); ++step) {
            QWidget* w = QApplication::focusWidget();
            seen.insert(w);
            if (without.count(w) && w->grab().toImage() == without[w])
                unmarked << window->objectName() + ": " + w->metaObject()->className() + " " + w->objectName();
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QCOMPARE(seen.size(), without.size()); // Tab reaches every control
        window->hide();
    }
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join('\n')));
}

int main(int argc, char** argv)
{
    // The toolkit's offscreen screen is 800 x 800; a laptop's of 1280 x 800 has room
    // beside every dialog.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FATIGUE_TEST_DATA "/shell/offscreen-1280x800.json");
    QApplication app(argc, argv);
    UseProgramStyle();
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "Keyboard_qtest.moc"

// Every window of the program as a screen reader reads it, through the accessibility
// tree the toolkit hands to it: every field (edit box, combo box, text window) and
// every button is named, no name carries markup, no two of them in one window share
// a name, and every chart has a name and a description listing its points.
#include "database/FastenerBrowser.h"
#include "labs/LabTable.h"
#include "shell/AboutBox.h"
#include "shell/ChartDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/MainWindow.h"
#include "shell/MethodWindow.h"
#include "shell/ResultViewer.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <qcustomplot.h>

#include <functional>
#include <map>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::ModalAnswers;
using testing_support::TempDir;

namespace {

// The name a screen reader speaks. A combo box's accessible name on this platform is
// its shown text; its own name reaches the reader as the name the box was given.
QString NameOf(QAccessibleInterface* node)
{
    if (node->role() == QAccessible::ComboBox)
        if (auto* box = qobject_cast<QComboBox*>(node->object()))
            return box->accessibleName();
    return node->text(QAccessible::Name);
}

void Walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit)
{
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            Walk(child, visit);
}

// A control a student fills in or presses.
bool IsControl(QAccessibleInterface* node)
{
    switch (node->role()) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton: return true;
    default: return false;
    }
}

// The edit box of an editable combo box speaks for the box, which is named.
bool IsPartOfCombo(QAccessibleInterface* node)
{
    auto* widget = qobject_cast<QWidget*>(node->object());
    return widget && qobject_cast<QComboBox*>(widget->parentWidget());
}

bool HasMarkup(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z/][^>]*>|&[a-z]+;"));
    return tag.match(text).hasMatch();
}

// What a screen reader would stumble on in `window`, each fault naming the control.
QStringList Faults(QWidget* window, const QString& windowName)
{
    QStringList faults;
    std::map<QString, int> names;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return {windowName + ": no accessibility tree"};
    Walk(root, [&](QAccessibleInterface* node) {
        const QString name = NameOf(node);
        const QString what = QStringLiteral("%1: %2 \"%3\"")
                                 .arg(windowName, node->object() ? node->object()->objectName() : QString(), name);
        if (HasMarkup(name) || HasMarkup(node->text(QAccessible::Description)))
            faults << what + " carries markup";
        if (auto* plot = qobject_cast<QCustomPlot*>(node->object())) {
            if (name.isEmpty())
                faults << what + ": a chart without a name";
            for (int g = 0; g < plot->graphCount(); ++g)
                if (!node->text(QAccessible::Description).contains(plot->graph(g)->name()))
                    faults << what + ": its description misses " + plot->graph(g)->name();
            ++names[name];
            return;
        }
        if (!IsControl(node) || IsPartOfCombo(node))
            return;
        if (name.trimmed().isEmpty())
            faults << what + ": a control without a name";
        else
            ++names[name];
    });
    for (const auto& [name, count] : names)
        if (count > 1)
            faults << QStringLiteral("%1: %2 controls named \"%3\"").arg(windowName).arg(count).arg(name);
    return faults;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowNamesEachControlOnceInPlainText();
    void sharedLabelsAndCutOutsMakeTheNamesUnique();
    void chartDescriptionReadsThePointsAsTheTooltipDoes();
};

void AccessibilityTest::everyWindowNamesEachControlOnceInPlainText()
{
    TempDir dir;
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    QStringList faults;
    main.show();
    faults << Faults(&main, QStringLiteral("MainForm"));
    faults << Faults(main.infoDialog(), QStringLiteral("InfoDlg"));
    faults << Faults(main.aboutBox(), QStringLiteral("AboutBox"));
    for (const LabEntry& entry : LabTable()) {
        QDialog* dialog = main.inputDialog(entry.number);
        faults << Faults(dialog, dialog->objectName());
    }
    for (const LabEntry& entry : LabTable()) {
        main.runLab(entry.number);
        ChartDialog* charts = main.chartWindow(entry.number);
        charts->show();
        faults << Faults(charts, charts->objectName());
        charts->hide();
    }
    faults << Faults(main.viewers().front(), QStringLiteral("ViewForm"));
    main.ShowDatabaseClick();
    faults << Faults(main.dataForm(), QStringLiteral("DataForm"));
    main.dataForm()->hide();
    MethodWindow* method = ShowMethod(1, &main);
    faults << Faults(method, QStringLiteral("MethodWindow"));
    method->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void AccessibilityTest::sharedLabelsAndCutOutsMakeTheNamesUnique()
{
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    auto nameOf = [&](int lab, const char* control) {
        QWidget* w = main.inputDialog(lab)->findChild<QWidget*>(QString::fromLatin1(control));
        QAccessibleInterface* node = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return node ? NameOf(node) : QString();
    };
    const struct {
        int lab;
        const char* control;
        const char* name;
    } cases[] = {
        {1, "Edit1", "№ п/п"},
        {1, "Edit4", "Gа, МПа (1)"},
        {1, "Edit5", "Gа, МПа (2)"},
        {1, "Edit9", "d/B (2)"},
        {1, "ComboBox1", "Материал конструктивных элементов"},
        {8, "Edit10", "Круглое неподкрепленное отверстие: d, мм"},
        {8, "Edit1", "Круглое отверстие с симметричным усилением: d, мм"},
        {8, "Edit80", "Прямоугольное отверстие со скругленными углами и несимметричным усилением: R, мм"},
        {8, "Edit6", "σ max, МПа"},
        {8, "BitBtn3", "Проверка: Круглое отверстие с несимметричным усилением"},
    };
    for (const auto& c : cases)
        QCOMPARE(nameOf(c.lab, c.control), QString::fromUtf8(c.name));
}

void AccessibilityTest::chartDescriptionReadsThePointsAsTheTooltipDoes()
{
    TempDir dir;
    ModalAnswers answers;
    TMainForm main;
    main.createWindows();
    main.runLab(2);
    ChartDialog* charts = main.chartWindow(2);
    charts->show();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(charts->plots().front());
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Кривые выносливости пластин"));
    const QStringList lines = node->text(QAccessible::Description).split('\n');
    QCOMPARE(lines.size(), 4); // one per curve
    // The first point as its tooltip reads it: LgN 3.7741 at 200 МПа.
    QVERIFY2(
        lines[0].startsWith(QStringLiteral("N=f(Sigma_aгл) при Sigma_k=60.0 — LgN: 3.7741, Sigma_абр, МПа: 200; ")),
        qPrintable(lines[0]));
    QCOMPARE(lines[0].count(QStringLiteral("LgN: ")), 9);
    charts->hide();
}

QTEST_MAIN(AccessibilityTest)
#include "Accessibility_qtest.moc"

// Every laboratory work through the desktop program: the same lab-run sequence, the
// same file as the batch runner writes, and a chart window that draws what the lab
// kept. The Lab 8 dialog's own behaviour (material reset, strength checks) too.
#include "labs/LabTable.h"
#include "labs/lab8/Lab8.h"
#include "shell/ChartDialog.h"
#include "shell/FormDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/Lab8Dialog.h"
#include "shell/MainWindow.h"
#include "shell/Modal.h"
#include "support/ModalAnswers.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <qcustomplot.h>

using namespace fatigue;
using namespace fatigue::gui;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

// Answers the identity dialog as Петров of 5-12 and confirms every other dialog.
struct AcceptEverything : testing_support::ModalAnswers {
    AcceptEverything()
    {
        surname = QStringLiteral("Петров");
        group = QStringLiteral("5-12");
    }
};

} // namespace

class AllLabsTest : public QObject {
    Q_OBJECT
private slots:
    void everyLabRunsFromTheMenuLikeTheBatchRunnerAndDrawsItsCharts();
    void lab8DialogResetsMaterialAndChecksStrength();
};

void AllLabsTest::everyLabRunsFromTheMenuLikeTheBatchRunnerAndDrawsItsCharts()
{
    TempDir dir;
    AcceptEverything answers;
    TMainForm main;
    main.createWindows();
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        const QString name = QStringLiteral("Lab%1_1.res").arg(n);
        QVERIFY2(main.inputDialog(n) && main.chartWindow(n), qPrintable(name));
        answers.messages.clear();
        main.runLab(n);
        QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Результаты в файле: ") + name});
        QVERIFY(main.chartCommand(n)->isEnabled());
        const std::string gui = ReadFile(name.toStdString());
        QFile::remove(name);
        QCOMPARE(testing_support::RunBatchProgram({std::to_string(n), "FioEdit=Петров", "GrEdit=5-12"}), 0);
        QVERIFY2(ReadFile(name.toStdString()) == gui, qPrintable(name));

        // The chart window shows every series the lab's chart content names.
        main.showCharts(n);
        const ChartWindow content = main.lab(n)->chartWindow();
        ChartDialog* charts = main.chartWindow(n);
        QCOMPARE(charts->windowTitle(), QStringLiteral("Графики"));
        QCOMPARE(charts->plots().size(), content.charts.size());
        for (size_t c = 0; c < content.charts.size(); ++c) {
            const Chart& chart = content.charts[c];
            QCustomPlot* plot = charts->plots()[c];
            QCOMPARE(plot->xAxis->range(), QCPRange(chart.bottom.min, chart.bottom.max));
            QCOMPARE(plot->yAxis->range(), QCPRange(chart.left.min, chart.left.max));
            if (chart.hasRightAxis)
                QCOMPARE(plot->yAxis2->range(), QCPRange(chart.right.min, chart.right.max));
            QCOMPARE(plot->graphCount(), int(chart.series.size()));
            for (size_t s = 0; s < content.charts[c].series.size(); ++s) {
                QCPGraph* g = charts->graph(int(c), int(s));
                QCOMPARE(g->name().toStdString(), content.charts[c].series[s].title);
                QCOMPARE(g->dataCount(), int(content.charts[c].series[s].points.size()));
            }
        }
    }
    QCOMPARE(main.viewers().size(), int(LabTable().size()));
}

void AllLabsTest::lab8DialogResetsMaterialAndChecksStrength()
{
    AcceptEverything answers;
    Lab8 lab;
    TLaba8 dialog(lab, nullptr);
    dialog.show();
    QCOMPARE(dialog.notebook()->count(), 3);
    QCOMPARE(dialog.notebook()->currentIndex(), 0);
    auto* material = dialog.findChild<QComboBox*>("ComboBox1");
    QVERIFY(!material->isEditable());
    material->setCurrentIndex(2);
    emit material->activated(2);
    QCOMPARE(lab.form().indexOf("ComboBox1"), 2);
    dialog.findChild<QLineEdit*>("Edit6")->setText("120");
    dialog.accept();
    dialog.show(); // shown again: the material is back to the first item, numbers kept
    QCOMPARE(lab.form().indexOf("ComboBox1"), 0);
    QCOMPARE(material->currentText(), QStringLiteral("В95очТ2"));
    QCOMPARE(dialog.findChild<QLineEdit*>("Edit6")->text(), QStringLiteral("120"));

    // Every check at the initial values finds the net area equal: ensured.
    for (const char* button : {"BitBtn2", "BitBtn3", "BitBtn9", "BitBtn10", "BitBtn11", "BitBtn12"})
        dialog.findChild<QPushButton*>(button)->click();
    QCOMPARE(answers.messages.size(), 6);
    for (const QString& m : answers.messageTexts())
        QCOMPARE(m, QString::fromUtf8(Lab8::kStrengthEnsured));
    answers.messages.clear();
    dialog.findChild<QLineEdit*>("Edit45")->setText("2"); // type 2 without reinforcement
    dialog.findChild<QPushButton*>("BitBtn2")->click();
    QCOMPARE(answers.messageTexts(), QStringList{QString::fromUtf8(Lab8::kStrengthNotEnsured)});
}

QTEST_MAIN(AllLabsTest)
#include "AllLabs_qtest.moc"

// The first show of every window of the desktop program, each against one frame at
// 60 Hz: from the command that opens it (which creates it, where the program creates
// it at its first use) to its first paint. Every sample is a fresh main window with
// the windows of start-up created, so each show is that window's first; the chart
// windows and the viewer follow a run of their lab at the defaults.
#include "bench/Application.h"
#include "bench/Figures.h"

#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "database/FastenerBrowser.h"
#include "shell/AboutBox.h"
#include "shell/ChartDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/MainWindow.h"
#include "shell/MethodWindow.h"
#include "shell/ResultViewer.h"
#include "shell/Toolkit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fatigue::bench {
namespace {

constexpr int kSamples = 15;
constexpr double kFrameMs = 16; // one frame at 60 Hz, rounded down
constexpr int kPaintTimeoutMs = 10000;

// The suite's application object set up as the desktop program sets it up: its font
// and translation decide every layout.
QApplication& App()
{
    static QApplication& app = []() -> QApplication& {
        QApplication& made = BenchApplication();
        gui::PrepareToolkit(made);
        return made;
    }();
    return app;
}

// Notes every widget a paint event has reached, with the widgets it stands in.
class PaintWatch : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget())
                painted_.insert(w);
        return false;
    }

    // Runs the event loop until `widget` (or a part of it) has been painted.
    void waitForPaint(QWidget* widget)
    {
        QElapsedTimer waited;
        waited.start();
        while (!painted_.count(widget)) {
            if (waited.elapsed() > kPaintTimeoutMs)
                throw std::runtime_error(widget->objectName().toStdString() + " was never painted");
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

private:
    std::set<QWidget*> painted_;
};

// Milliseconds from calling `open` (which returns the window it showed) to its
// first paint; a window of its own is hidden again afterwards.
double FirstShowMs(PaintWatch& watch, const std::function<QWidget*()>& open)
{
    const double start = NowMs();
    QWidget* shown = open();
    watch.waitForPaint(shown);
    const double ms = NowMs() - start;
    if (shown->isWindow())
        shown->hide();
    return ms;
}

QWidget* Shown(QWidget* window)
{
    window->show();
    return window;
}

std::string LabName(int n) { return "Lab " + std::to_string(n); }

void BM_FirstShow(benchmark::State& state)
{
    App();
    std::map<std::string, std::vector<double>> samples; // by row
    std::vector<std::string> order;
    auto add = [&](const std::string& row, double ms) {
        if (!samples.count(row))
            order.push_back(row);
        samples[row].push_back(ms);
    };
    try {
        for (auto _ : state) {
            double total = 0;
            PaintWatch watch;
            auto measure = [&](const std::string& row, const std::function<QWidget*()>& open) {
                const double ms = FirstShowMs(watch, open);
                total += ms;
                add(row, ms);
            };
            gui::TMainForm main;
            main.createWindows();
            main.show();
            watch.waitForPaint(&main);

            measure("identity dialog", [&] { return Shown(main.infoDialog()); });
            measure("About box", [&] { return Shown(main.aboutBox()); });
            for (const LabEntry& entry : LabTable())
                measure(LabName(entry.number) + " input dialog", [&] { return Shown(main.inputDialog(entry.number)); });
            std::string lab2Report;
            for (const LabEntry& entry : LabTable()) {
                Lab& lab = *main.lab(entry.number);
                lab.form().activate();
                lab.form().close();
                const std::string file = RunLab(lab, {"Ivanov", "3-11"});
                if (entry.number == 2)
                    lab2Report = file;
                measure(LabName(entry.number) + " chart window after a run at the defaults",
                        [&] { return Shown(main.chartWindow(entry.number)); });
            }
            measure("fastener database browser", [&] { return Shown(main.dataForm()); });
            if (!lab2Report.empty())
                measure("viewer on the Lab 2 report",
                        [&] { return main.openViewer(QString::fromStdString(lab2Report)); });
            measure("method window", [&] { return gui::ShowMethod(0, &main); });
            state.SetIterationTime(total / 1000);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing("first show of the windows", e.what());
        return;
    }
    for (const std::string& row : order)
        Record(AgainstLimit("first show: " + row + ", against one 60 Hz frame", "ms", samples[row], kFrameMs));
}

} // namespace

void RegisterWindows()
{
    benchmark::RegisterBenchmark("windows/first_show", BM_FirstShow)
        ->Iterations(kSamples)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench

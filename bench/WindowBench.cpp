// The first show of every window of the desktop program as a student first sees it:
// cold, in a fresh process per sample (this program started again with
// --cold-show=WINDOW), from the command that opens it (which creates it, where the
// program creates it at its first use) to its first paint; against one frame at
// 60 Hz and against the same measure of a bare dialog, in a fresh process beside it.
// The chart windows and the viewer follow a run of their lab at the defaults.
#include "bench/Application.h"
#include "bench/Figures.h"
#include "bench/Process.h"
#include "database/FastenerBrowser.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "shell/AboutBox.h"
#include "shell/ChartDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/MainWindow.h"
#include "shell/MethodWindow.h"
#include "shell/ResultViewer.h"
#include "shell/Toolkit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fatigue::bench {
namespace {

constexpr int kColdSamples = 10; // fresh processes per window, and as many of the reference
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

// The windows of the program, each by the command that opens it in a main window
// made as at start-up; a chart window and the viewer after a run of their lab.
struct Window {
    std::string row;
    int labRun = 0; // the lab run at the defaults first, 0 for none
    std::function<QWidget*(gui::TMainForm&, const std::string& report)> open;
};

std::vector<Window> Windows()
{
    std::vector<Window> windows;
    windows.push_back({"identity dialog", 0, [](gui::TMainForm& m, auto&) { return Shown(m.infoDialog()); }});
    windows.push_back({"About box", 0, [](gui::TMainForm& m, auto&) { return Shown(m.aboutBox()); }});
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        windows.push_back(
            {LabName(n) + " input dialog", 0, [n](gui::TMainForm& m, auto&) { return Shown(m.inputDialog(n)); }});
    }
    for (const LabEntry& entry : LabTable()) {
        const int n = entry.number;
        windows.push_back({LabName(n) + " chart window after a run at the defaults", n,
                           [n](gui::TMainForm& m, auto&) { return Shown(m.chartWindow(n)); }});
    }
    windows.push_back({"fastener database browser", 0, [](gui::TMainForm& m, auto&) { return Shown(m.dataForm()); }});
    windows.push_back({"viewer on the Lab 2 report", 2, [](gui::TMainForm& m, const std::string& report) {
                           return m.openViewer(QString::fromStdString(report));
                       }});
    windows.push_back({"method window", 0, [](gui::TMainForm& m, auto&) { return gui::ShowMethod(0, &m); }});
    // As F1 in Lab 8's input dialog opens it: the longest page, with the most tables.
    windows.push_back(
        {"method window at Lab 8's page", 0, [](gui::TMainForm& m, auto&) { return gui::ShowMethod(8, &m); }});
    return windows;
}

constexpr const char* kBareDialog = "bare dialog";

// The reference: a dialog with one line of text and an OK button, made and shown
// by a command of a bare main window.
QWidget* BareDialog(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(QStringLiteral("Проектирование самолетных конструкций с учетом усталости"), dialog));
    layout->addWidget(new QPushButton(QStringLiteral("OK"), dialog));
    return Shown(dialog);
}

// The first show of one window in this fresh process, in milliseconds.
double ColdFirstShowMs(const std::string& row)
{
    App();
    PaintWatch watch;
    if (row == kBareDialog) {
        QMainWindow main;
        main.show();
        watch.waitForPaint(&main);
        return FirstShowMs(watch, [&] { return BareDialog(&main); });
    }
    for (const Window& w : Windows()) {
        if (w.row != row)
            continue;
        // Started as the program starts: the windows of start-up and the input
        // dialogs made in idle time after the first frame.
        gui::TMainForm main;
        main.createWindowsOnceDrawn();
        main.show();
        watch.waitForPaint(&main);
        QElapsedTimer waited;
        waited.start();
        while (!main.startUpDone() && waited.elapsed() < kPaintTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::string report;
        if (w.labRun) {
            Lab& lab = *main.lab(w.labRun);
            lab.form().activate();
            lab.form().close();
            report = RunLab(lab, {"Ivanov", "3-11"});
        }
        return FirstShowMs(watch, [&] { return w.open(main, report); });
    }
    throw std::runtime_error("no window " + row);
}

void BM_FirstShowCold(benchmark::State& state)
{
    const std::vector<Window> windows = Windows();
    std::map<std::string, std::vector<double>> ours, bare;
    std::map<std::string, std::string> missing;
    // One sample: this program started again to show the window once.
    // A sample that fails is taken once more before the row gives up.
    auto cold = [](const std::string& row) {
        static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const ProcessRun run = RunProcess({self, std::string(kColdShowOption) + row});
            if (run.exitCode == 0 && !run.out.empty())
                return std::stod(run.out);
        }
        throw std::runtime_error("the first show of the " + row + " failed twice");
    };
    for (auto _ : state) {
        double total = 0;
        PairedSampler order; // only for its alternation
        for (const Window& w : windows) {
            if (missing.count(w.row))
                continue;
            try {
                double a = 0, b = 0;
                std::vector<double> unused1, unused2;
                order.sample([&] { a = cold(w.row); }, [&] { b = cold(kBareDialog); }, unused1, unused2);
                ours[w.row].push_back(a);
                bare[w.row].push_back(b);
                total += a;
            } catch (const std::exception& e) {
                missing[w.row] = e.what();
            }
        }
        state.SetIterationTime(total / 1000);
    }
    for (const Window& w : windows) {
        const std::string name = "first show, cold: " + w.row + ", against a bare dialog's";
        if (missing.count(w.row))
            RecordMissing(name, missing[w.row]);
        else
            Record(Paired(name, "ms", ours[w.row], bare[w.row], 0, kFrameMs));
    }
}

} // namespace

int ColdShowMain(const std::string& row)
{
    try {
        std::printf("%.4f\n", ColdFirstShowMs(row));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

void RegisterWindows()
{
    benchmark::RegisterBenchmark("windows/first_show_cold", BM_FirstShowCold)
        ->Iterations(kColdSamples)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench

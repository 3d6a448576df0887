// Start-up: the desktop program against a bare Qt main window, both run offscreen,
// alternately, the same number of times. Each run is timed from the spawn of the
// process to the "first-frame" line of the first-frame probe; the peak resident set
// of the whole process comes from the kernel when it ends (bench/Process.h).
#include "bench/Figures.h"
#include "bench/Process.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace fatigue::bench {
namespace {

constexpr int kStartupRuns = 80; // of each program

struct Startup {
    double firstFrameMs = 0;
    double peakRssMiB = 0;
};

// Runs `program` offscreen with the first-frame probe on and measures it.
Startup MeasureStartup(const std::string& program)
{
    const ProcessRun run =
        RunProcess({program}, {}, {"QT_QPA_PLATFORM=offscreen", "FATIGUE_FIRST_FRAME=1"}, "first-frame\n");
    if (run.lineMs < 0)
        throw std::runtime_error(program + " showed no first frame");
    return {run.lineMs, run.peakRssMiB};
}

void BM_Startup(benchmark::State& state)
{
    std::vector<double> oursMs, refMs, oursRss, refRss;
    try {
        int round = 0;
        for (auto _ : state) {
            // Alternate which program goes first, so neither profits from the other's
            // warm caches more often.
            Startup ours, ref;
            if (round++ % 2 == 0) {
                ours = MeasureStartup(FATIGUE_LABS_PROGRAM);
                ref = MeasureStartup(BARE_QT_PROGRAM);
            } else {
                ref = MeasureStartup(BARE_QT_PROGRAM);
                ours = MeasureStartup(FATIGUE_LABS_PROGRAM);
            }
            state.SetIterationTime(ours.firstFrameMs / 1000);
            oursMs.push_back(ours.firstFrameMs);
            refMs.push_back(ref.firstFrameMs);
            oursRss.push_back(ours.peakRssMiB);
            refRss.push_back(ref.peakRssMiB);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing("start-up to first frame, against a bare Qt window", e.what());
        RecordMissing("start-up peak RSS, against a bare Qt window", e.what());
        return;
    }
    Record(Paired("start-up to first frame, against a bare Qt window", "ms", oursMs, refMs, 1.15));
    Record(Paired("start-up peak RSS, against a bare Qt window", "MiB", oursRss, refRss, 1.10));
}

} // namespace

void RegisterStartup()
{
    benchmark::RegisterBenchmark("startup/fatigue-labs_vs_bare_qt", BM_Startup)
        ->Iterations(kStartupRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench

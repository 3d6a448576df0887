// The batch runner as a teacher starts it, a fresh process per sample: a single run
// against the same run of the build without the desktop program (which links no Qt)
// and against `true`; class tables of 1,000 and 100,000 rows, their rows per second
// and peak memory; --check of 1,000 submitted reports; the results table of a class.
#include "bench/Figures.h"
#include "bench/Process.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace fatigue::bench {
namespace {

constexpr int kSingleRuns = 40; // of each of the three programs
constexpr int kSmallClass = 1000;
constexpr int kLargeClass = 100000;
constexpr int kSmallClassRuns = 5;
constexpr int kLargeClassRuns = 2;
// Pairs of the results row: with 5 its median moved by 0.1 between runs on a loaded
// machine; 11 hold it still and take about 5 s.
constexpr int kResultsPairs = 11;

const std::string kBatch = FATIGUE_BATCH_PROGRAM;
const std::string kCoreBatch = FATIGUE_CORE_BATCH_PROGRAM; // "" when not built
const std::string kTrue = "/bin/true";

// A run that must succeed.
ProcessRun Succeeding(const std::vector<std::string>& argv, const std::string& cwd)
{
    ProcessRun run = RunProcess(argv, cwd);
    if (run.exitCode != 0)
        throw std::runtime_error(argv[0] + " " + argv[1] + " exited with " + std::to_string(run.exitCode));
    return run;
}

// A fresh, empty folder below the current one.
std::string Fresh(const std::string& name)
{
    fs::remove_all(name);
    fs::create_directory(name);
    return fs::absolute(name).string();
}

void BM_BatchSingleRun(benchmark::State& state)
{
    const std::string time = "batch `fatigue-labs-batch 2`, against the build without the GUI";
    const std::string rss = "batch `fatigue-labs-batch 2` peak RSS, against the build without the GUI";
    const std::string againstTrue = "batch `fatigue-labs-batch 2`, against `true`";
    if (kCoreBatch.empty() || !fs::exists(kCoreBatch)) {
        for (auto _ : state) { }
        const std::string why = "no build without the GUI (./dev bench makes it in build-bench-core)";
        for (const std::string& row : {time, rss, againstTrue})
            RecordMissing(row, why);
        return;
    }
    std::vector<double> oursMs, coreMs, trueMs, oursRss, coreRss;
    try {
        const std::string folder = Fresh("single");
        int round = 0;
        for (auto _ : state) {
            // Each program goes first, second and third equally often.
            ProcessRun ours, core, none;
            for (int k = 0; k < 3; ++k) {
                switch ((round + k) % 3) {
                case 0: ours = Succeeding({kBatch, "2"}, folder); break;
                case 1: core = Succeeding({kCoreBatch, "2"}, folder); break;
                default: none = Succeeding({kTrue, "2"}, folder); break;
                }
            }
            ++round;
            state.SetIterationTime(ours.ms / 1000);
            oursMs.push_back(ours.ms);
            coreMs.push_back(core.ms);
            trueMs.push_back(none.ms);
            oursRss.push_back(ours.peakRssMiB);
            coreRss.push_back(core.peakRssMiB);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        for (const std::string& row : {time, rss, againstTrue})
            RecordMissing(row, e.what());
        return;
    }
    Record(Paired(time, "ms", oursMs, coreMs, 1.5));
    Record(Paired(rss, "MiB", oursRss, coreRss, 1.2));
    Record(Paired(againstTrue, "ms", oursMs, trueMs, 0));
}

// A class of `rows` students of lab `lab`, each a variant of their own: the inputs
// of `columns` (after FioEdit, GrEdit and the variant field) vary a little by row.
void WriteClass(const std::string& file, int lab, int rows)
{
    std::ofstream out(file, std::ios::binary);
    if (lab == 4) {
        out << "FioEdit,GrEdit,Edit1,Edit2,Edit3\n";
        for (int k = 1; k <= rows; ++k)
            out << "Студент " << k << ",3-4" << k % 3 << "," << k << "," << 20 + k % 7 << ",0." << 2 + k % 3 << "\n";
    } else {
        out << "FioEdit,GrEdit,Edit13\n";
        for (int k = 1; k <= rows; ++k)
            out << "Студент " << k << ",3-4" << k % 3 << "," << k << "\n";
    }
    if (!out)
        throw std::runtime_error("cannot write " + file);
}

std::vector<double> PerSecond(const std::vector<double>& ms, int rows)
{
    std::vector<double> rates;
    for (double t : ms)
        rates.push_back(rows * 1000 / t);
    return rates;
}

void BM_ClassTables(benchmark::State& state)
{
    const std::string rate = "class table of 100,000 Lab 4 rows, rows per second against 1,000 rows";
    const std::string rss = "class table of 100,000 Lab 4 rows, peak RSS against 1,000 rows";
    const std::string small = "class table of 1,000 Lab 4 rows, rows per second against its single run";
    const std::string check = "--check of 1,000 Lab 4 reports, per report against writing them";
    std::vector<double> smallMs, largeMs, smallRss, largeRss, singleMs, writeMs, checkMs;
    try {
        WriteClass("class-small.csv", 4, kSmallClass);
        WriteClass("class-large.csv", 4, kLargeClass);
        const std::string table = fs::absolute("class-small.csv").string();
        const std::string large = fs::absolute("class-large.csv").string();
        int round = 0;
        for (auto _ : state) {
            const std::string folder = Fresh("class");
            const ProcessRun single = Succeeding({kBatch, "4"}, folder);
            const ProcessRun written = Succeeding({kBatch, "4", "--table", table}, folder);
            const ProcessRun checked = Succeeding({kBatch, "4", "--table", table, "--check", folder}, folder);
            singleMs.push_back(single.ms);
            smallMs.push_back(written.ms);
            smallRss.push_back(written.peakRssMiB);
            writeMs.push_back(written.ms / kSmallClass);
            checkMs.push_back(checked.ms / kSmallClass);
            if (round++ < kLargeClassRuns) {
                const ProcessRun run = Succeeding({kBatch, "4", "--table", large}, Fresh("class"));
                largeMs.push_back(run.ms);
                largeRss.push_back(run.peakRssMiB);
            }
            state.SetIterationTime(written.ms / 1000);
        }
        fs::remove_all("class");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        for (const std::string& row : {rate, rss, small, check})
            RecordMissing(row, e.what());
        return;
    }
    // The large runs beside the small runs they came with.
    const std::vector<double> smallRate = PerSecond(smallMs, kSmallClass);
    const std::vector<double> smallRateOfLarge(smallRate.begin(), smallRate.begin() + long(largeMs.size()));
    const std::vector<double> smallRssOfLarge(smallRss.begin(), smallRss.begin() + long(largeRss.size()));
    Record(Paired(rate, "rows/s", PerSecond(largeMs, kLargeClass), smallRateOfLarge, 0));
    Record(Paired(rss, "MiB", largeRss, smallRssOfLarge, 1.5));
    Record(Paired(small, "rows/s", smallRate, PerSecond(singleMs, 1), 0));
    Record(Paired(check, "ms", checkMs, writeMs, 0));
}

void BM_ResultsTable(benchmark::State& state)
{
    const std::string name = "--results of 1,000 Lab 8 rows, against the same table without it";
    std::vector<double> withMs, withoutMs;
    try {
        WriteClass("class-lab8.csv", 8, kSmallClass);
        const std::string table = fs::absolute("class-lab8.csv").string();
        int round = 0;
        for (auto _ : state) {
            // Alternately first, each into a fresh folder.
            for (int k = 0; k < 2; ++k) {
                if ((round + k) % 2 == 0)
                    withMs.push_back(
                        Succeeding({kBatch, "8", "--table", table, "--results", "r.csv"}, Fresh("lab8")).ms);
                else
                    withoutMs.push_back(Succeeding({kBatch, "8", "--table", table}, Fresh("lab8")).ms);
            }
            ++round;
            state.SetIterationTime(withMs.back() / 1000);
        }
        fs::remove_all("lab8");
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing(name, e.what());
        return;
    }
    Record(Paired(name, "ms", withMs, withoutMs, 1.3));
}

} // namespace

void RegisterBatch()
{
    benchmark::RegisterBenchmark("batch/single_run", BM_BatchSingleRun)
        ->Iterations(kSingleRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("batch/class_tables", BM_ClassTables)
        ->Iterations(kSmallClassRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("batch/results", BM_ResultsTable)
        ->Iterations(kResultsPairs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench

// Lab runs and worst cases.
//  - Every lab that CreateLab knows, run through its form model at the defaults: into
//    a result file in the (temporary) current folder, against the same calculation
//    writing into a discarding writer; and the run's time against the 5 ms limit.
//  - Hostile inputs, the slowest found per lab, against the 0.5 s limit.
//  - ScanRoot on an equation without a root against a plain loop evaluating the same
//    function at the same arguments: as often as the solver does, and as often as 100
//    repeated passes would (10^6 evaluations).
#include "bench/Figures.h"

#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/SolveLife.h"
#include "numeric/Faults.h"
#include "numeric/CheckedMath.h"
#include "numeric/ScanRoot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fatigue::bench {
namespace {

constexpr double kRunLimitMs = 5;      // a lab run at the defaults
constexpr double kHostileLimitMs = 500; // a lab run with the worst input
constexpr double kWritingShare = 1.2;  // report writing adds at most 20 %

const LabSession kSession{"Ivanov", "3-11"};

// The dialog is shown and closed with OK, as the lab-run sequence and the batch
// runner do, then the run writes its report.
void OpenAndClose(Lab& lab)
{
    lab.form().activate();
    lab.form().close();
}

void RunIntoFile(Lab& lab)
{
    OpenAndClose(lab);
    RunLab(lab, kSession);
}

void RunDiscarding(Lab& lab)
{
    OpenAndClose(lab);
    ResultFile file;
    file.createDiscarding();
    ClearFloatFlags();
    WriteHeader(file, lab.entry().header, kSession, lab.variant());
    lab.writeBody(file);
    file.close();
}

void BM_LabRun(benchmark::State& state, int n)
{
    const std::string lab = "Lab " + std::to_string(n);
    std::unique_ptr<Lab> l = CreateLab(n);
    std::vector<double> file, discard;
    try {
        RunIntoFile(*l); // warm the caches and the file system once
        bool fileFirst = true;
        for (auto _ : state) {
            double t0, t1, t2;
            if (fileFirst) {
                t0 = NowMs();
                RunIntoFile(*l);
                t1 = NowMs();
                RunDiscarding(*l);
                t2 = NowMs();
                file.push_back(t1 - t0);
                discard.push_back(t2 - t1);
            } else {
                t0 = NowMs();
                RunDiscarding(*l);
                t1 = NowMs();
                RunIntoFile(*l);
                t2 = NowMs();
                discard.push_back(t1 - t0);
                file.push_back(t2 - t1);
            }
            state.SetIterationTime(file.back() / 1000);
            fileFirst = !fileFirst;
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing(lab + " run at the defaults, against 5 ms", e.what());
        return;
    }
    Record(AgainstLimit(lab + " run at the defaults, against 5 ms", "ms", file, kRunLimitMs));
    Record(Paired(lab + " run into a file, against a discarding writer", "ms", file, discard, kWritingShare));
}

// The slowest input found for each lab. Solver-bound labs are slowest where no
// equation changes sign: each such ScanRoot costs a full scan of 10000 evaluations.
struct HostileInput {
    int lab;
    const char* what;
    std::vector<std::pair<std::string, std::string>> fields; // typed in this order
};

const std::vector<HostileInput>& HostileInputs()
{
    static const std::vector<HostileInput> inputs = {
        // Sigma_b = 10^7 keeps the strength term above every amplitude and every
        // fretting term on the whole scanned range (X up to 891), so none of the 36
        // life equations changes sign; LgNzad = 0.1 makes X^-2.1 so large that the two
        // amplitude equations stay negative up to 1.1 * 10^6 MPa. 38 solves without a
        // root: the most Lab 2 can cost.
        {2, "Sigma_b=1e7, LgNzad=0.1: 38 equations without a root", {{"Edit2", "10000000"}, {"Edit5", "0.1"}}},
        // Gross stresses of 20000 MPa put the equivalent stress of every joint above
        // both base curves already at 10 cycles: all eight lives without a root. (The
        // experimental life then rounds to 0 cycles and its Lg ends the run; the
        // solves are done by then.)
        {5, "Gbrr0=20000 and 20000: eight lives without a root", {{"Edit2", "20000"}, {"Edit3", "20000"}}},
    };
    return inputs;
}

// Labs whose calculation runs the scan root solver or another iteration; each must
// have a hostile input above once it exists.
constexpr int kIterativeLabs[] = {2, 5, 6, 7, 8};

void BM_Hostile(benchmark::State& state, const HostileInput* input)
{
    const std::string name = "Lab " + std::to_string(input->lab) + " hostile, " + input->what;
    std::unique_ptr<Lab> lab = CreateLab(input->lab);
    double ms = 0;
    std::string ended;
    for (auto _ : state) {
        try {
            Form& form = lab->form();
            form.activate();
            for (const auto& [control, text] : input->fields)
                form.setText(control, text);
            form.close();
            const double t0 = NowMs();
            try {
                RunLab(*lab, kSession);
            } catch (const FloatFault& e) {
                ended = e.what(); // a fault ends the run: still a run, timed as it went
            }
            ms = NowMs() - t0;
            state.SetIterationTime(ms / 1000);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            RecordMissing(name, e.what());
            return;
        }
    }
    Record(AgainstLimit(name + (ended.empty() ? "" : " (ended: " + ended + ")"), "ms", {ms}, kHostileLimitMs));
}

// A lab that iterates but has no hostile input in the table yet: the table shows
// the gap.
void BM_NoHostileInput(benchmark::State& state, int n)
{
    for (auto _ : state) {
    }
    RecordMissing("Lab " + std::to_string(n) + " hostile input", "none recorded for this lab yet");
}

// The life equation of a joint whose acting stress exceeds the base curve already at
// 10 cycles: negative on the whole range. The first scan of 10000 evaluations finds no
// change of sign; the 99 passes after it would repeat it unchanged, so ScanRoot stops
// there and returns 10^12.
struct NoRoot {
    Real A = 2305.9, m = -0.2069, C = 0.063 * 134, p = 0.153, S0 = 3000;
    Real operator()(Real x) const { return A * Exp(m * Ln(x)) - C * Exp(p * Ln(x)) - S0; }
};

constexpr int kScanEvaluations = 10000;     // what ScanRoot evaluates
constexpr int kRepeatedEvaluations = 1000000; // what 100 repeated scans would evaluate

// The 10000 grid points of the scan ScanRoot(f, 10, 10^12, 1) repeats: exactly the
// arguments it evaluates the function at.
std::vector<Real> ScanGrid()
{
    std::vector<Real> grid;
    const Real L = 10, H = 1e12L;
    const Real s = (H - L) / 100;
    Real t = L;
    for (int i = 0; i < 10000; ++i) {
        grid.push_back(t);
        t = t + s;
    }
    return grid;
}

void BM_ScanRootNoRoot(benchmark::State& state)
{
    const NoRoot f;
    // The premise: no root, one scan of 10^4 evaluations, the result H0.
    long count = 0;
    const Real checked = ScanRoot([&](Real x) { ++count; return f(x); }, 10, 1e12L, 1);
    if (count != kScanEvaluations || checked != 1e12L) {
        state.SkipWithError("the equation is not without a root");
        RecordMissing("ScanRoot without a root", "the equation has a root");
        return;
    }
    const std::vector<Real> grid = ScanGrid();
    std::vector<double> solver, loop, repeated;
    bool solverFirst = true;
    for (auto _ : state) {
        auto runSolver = [&] {
            const double t0 = NowMs();
            Real r = ScanRoot(f, 10, 1e12L, 1);
            benchmark::DoNotOptimize(r);
            solver.push_back(NowMs() - t0);
        };
        auto plainLoop = [&](int evaluations, std::vector<double>& times) {
            const double t0 = NowMs();
            for (int pass = 0; pass < evaluations / kScanEvaluations; ++pass)
                for (const Real& x : grid) {
                    Real v = f(x);
                    benchmark::DoNotOptimize(v);
                }
            times.push_back(NowMs() - t0);
        };
        auto runLoop = [&] {
            plainLoop(kScanEvaluations, loop);
            plainLoop(kRepeatedEvaluations, repeated);
        };
        if (solverFirst) {
            runSolver();
            runLoop();
        } else {
            runLoop();
            runSolver();
        }
        solverFirst = !solverFirst;
        state.SetIterationTime(solver.back() / 1000);
    }
    Record(Paired("ScanRoot without a root, against the plain loop of its 10^4 evaluations", "ms", solver, loop, 1.2));
    Record(Paired("ScanRoot without a root, against a plain loop of the 10^6 evaluations of 100 passes", "ms", solver,
                  repeated, 1.2));
}

} // namespace

void RegisterLabRuns()
{
    for (int n = 1; n <= 8; ++n) {
        if (!CreateLab(n))
            continue;
        benchmark::RegisterBenchmark(("lab" + std::to_string(n) + "/defaults").c_str(), BM_LabRun, n)
            ->MinTime(1.0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (int n : kIterativeLabs) {
        if (!CreateLab(n))
            continue;
        bool found = false;
        for (const HostileInput& input : HostileInputs()) {
            if (input.lab != n)
                continue;
            found = true;
            benchmark::RegisterBenchmark(("lab" + std::to_string(n) + "/hostile").c_str(), BM_Hostile, &input)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        if (!found)
            benchmark::RegisterBenchmark(("lab" + std::to_string(n) + "/hostile").c_str(), BM_NoHostileInput, n)
                ->Iterations(1);
    }
}

void RegisterSolver()
{
    benchmark::RegisterBenchmark("scanroot/no_root", BM_ScanRootNoRoot)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench

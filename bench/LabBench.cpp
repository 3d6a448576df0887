// Lab runs and worst cases, each against a quantity measured right beside it.
//  - Every lab at the defaults into a result file in the RAM folder, against the same
//    run into a discarding writer (and the 5 ms a run at the defaults may take); Lab 2
//    also into a file on a real disk (reported only: it measures the disk).
//  - Lab 2 at the defaults against the same equations in plain long double: the
//    arithmetic limit of the precision the program keeps.
//  - Hostile inputs, the slowest found per lab, against the same lab at the defaults
//    (and the 0.5 s a run may take).
//  - A class table through the batch runner, rows per second against the same runs
//    one by one in one process.
//  - ScanRoot on an equation without a root against a plain loop evaluating the same
//    function at the same 10^4 arguments.
#include "batch/BatchRun.h"
#include "bench/Figures.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/lab2/Lab2.h"
#include "numeric/CheckedMath.h"
#include "numeric/Faults.h"
#include "numeric/ScanRoot.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fatigue::bench {
namespace {

constexpr double kRunLimitMs = 5; // a lab run at the defaults
constexpr double kHostileLimitMs = 500; // a lab run with the worst input
constexpr double kWritingShare = 1.2; // report writing adds at most 20 %
constexpr double kPrecisionCost = 1.5; // Lab 2 against its plain long double equations

const LabSession kSession{"Ivanov", "3-11"};

// Types a text into a control as the batch runner does: "#K" selects item K of a
// combo box.
void Type(Form& form, const std::string& control, const std::string& text)
{
    Control& c = form.at(control);
    if (c.kind == ControlKind::Combo && text.size() > 1 && text[0] == '#')
        form.select(c, std::stoi(text.substr(1)));
    else
        form.setText(c, text);
}

// The dialog is shown, the texts typed, and closed with OK, as the lab-run sequence
// and the batch runner do; then the run writes its report.
void OpenAndClose(Lab& lab, const std::vector<std::pair<std::string, std::string>>& fields = {})
{
    lab.form().activate();
    for (const auto& [control, text] : fields)
        Type(lab.form(), control, text);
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
    WriteHeader(file, lab.entry().header, kSession, lab.variant());
    lab.writeBody(file);
    file.close();
}

std::string LabName(int n) { return "Lab " + std::to_string(n); }

// The run into a file in the current folder against the run into a discarding writer.
void SampleFileAgainstDiscarding(benchmark::State& state, Lab& lab, std::vector<double>& file,
                                 std::vector<double>& discard)
{
    RunIntoFile(lab); // warm the caches and the file system once
    PairedSampler sampler;
    for (auto _ : state) {
        sampler.sample([&] { RunIntoFile(lab); }, [&] { RunDiscarding(lab); }, file, discard);
        state.SetIterationTime(file.back() / 1000);
    }
}

void BM_LabRun(benchmark::State& state, int n)
{
    const std::string name = LabName(n) + " into a RAM-folder file, against a discarding writer";
    if (RamFolder().empty()) {
        state.SkipWithError("no RAM folder");
        RecordMissing(name, "no RAM-backed folder (/dev/shm) on this machine");
        return;
    }
    std::unique_ptr<Lab> lab = CreateLab(n);
    std::vector<double> file, discard;
    try {
        SampleFileAgainstDiscarding(state, *lab, file, discard);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing(name, e.what());
        return;
    }
    Record(Paired(name, "ms", file, discard, kWritingShare, kRunLimitMs));
}

// The same on the disk the program lies on: reported, not targeted. Replacing the
// same file back to back waits for the file system's writeback of the last copy.
void BM_DiskRun(benchmark::State& state, int n)
{
    const std::string name = LabName(n) + " into a file on the disk, against a discarding writer";
    if (DiskFolder().empty()) {
        state.SkipWithError("no disk folder");
        RecordMissing(name, "no folder on a disk beside the program");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(DiskFolder());
    std::unique_ptr<Lab> lab = CreateLab(n);
    std::vector<double> file, discard;
    try {
        SampleFileAgainstDiscarding(state, *lab, file, discard);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing(name, e.what());
    }
    std::filesystem::current_path(previous);
    if (!file.empty())
        Record(Paired(name, "ms", file, discard, 0));
}

// ---- Lab 2 against its equations in plain long double ------------------------------

// Lab 2's calculation at the defaults as plain long double arithmetic: the balance
// equation with the same powers, solved by the same scans on the same grids, with
// std::log and std::exp, no 6-byte stores, no fault checks, no report.
namespace plain {

using LD = long double;

LD Pow(LD base, LD exponent) { return std::exp(exponent * std::log(base)); }

struct Lab2 {
    LD Sigma_b = 480, Sigma_k = 60, Kn = 1, LgNzad = 4.6L, Ktype = 1, km = 1.36L;
    static constexpr LD Sigma_abr[9] = {200, 180, 160, 150, 140, 130, 110, 90, 70};
    LD lives[4][9] = {}; // with fretting at the three contact stresses, and without
    LD strengthening = 0, requiredCycles = 0;

    LD balance(LD A, LD k, LD contact, LD fretting, LD curve, LD strength) const
    {
        return A + Ktype * k * 4.068L * contact * fretting - (43.3L * curve + 0.64L) * 2.344L * strength;
    }

    LD lifeFor(LD A, LD S, LD k) const
    {
        const LD contact = Pow(S, 0.32L), strength = Pow(Sigma_b - A, 0.63L);
        return ScanRoot<LD>(
            [&](LD X) {
                const LD lnX = std::log(X);
                return balance(A, k, contact, std::exp(0.918L * Kn * lnX), std::exp(-2.1L * lnX), strength);
            },
            1.1L, 10.0L, 0.000001L);
    }

    LD amplitudeFor(LD X, LD S, LD k) const
    {
        const LD contact = Pow(S, 0.32L), lnX = std::log(X);
        const LD fretting = std::exp(0.918L * Kn * lnX), curve = std::exp(-2.1L * lnX);
        return ScanRoot<LD>([&](LD A) { return balance(A, k, contact, fretting, curve, Pow(Sigma_b - A, 0.63L)); },
                            10.0L, 11000.0L, 0.01L);
    }

    void run()
    {
        const LD contactStresses[3] = {Sigma_k, 115, 150};
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 3; ++j)
                lives[j][i] = lifeFor(Sigma_abr[i], contactStresses[j], km);
            lives[3][i] = lifeFor(Sigma_abr[i], Sigma_k, 0);
        }
        strengthening = amplitudeFor(LgNzad, Sigma_k, 0) / amplitudeFor(LgNzad, Sigma_k, km);
        requiredCycles = std::round(Pow(10, LgNzad) / 100) * 100;
    }
};

} // namespace plain

void BM_Lab2Plain(benchmark::State& state)
{
    const std::string name = "Lab 2 at the defaults, against its equations in plain long double";
    std::unique_ptr<Lab> lab = CreateLab(2);
    auto* lab2 = dynamic_cast<Lab2*>(lab.get());
    std::vector<double> ours, plainMs;
    try {
        // The premise: the plain equations give the lives the report prints.
        RunDiscarding(*lab);
        plain::Lab2 reference;
        reference.run();
        const std::array<Real, 9>* kept[4] = {&lab2->LgN1, &lab2->LgN2, &lab2->LgN3, &lab2->LgN0};
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 9; ++i)
                if (std::fabs(reference.lives[j][i] - (*kept[j])[i].value().toLongDouble()) > 1e-4L)
                    throw std::runtime_error("the plain equations do not give the report's lives");
        PairedSampler sampler;
        for (auto _ : state) {
            sampler.sample([&] { RunDiscarding(*lab); },
                           [&] {
                               plain::Lab2 p;
                               p.run();
                               benchmark::DoNotOptimize(p.strengthening);
                           },
                           ours, plainMs);
            state.SetIterationTime(ours.back() / 1000);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing(name, e.what());
        return;
    }
    Record(Paired(name, "ms", ours, plainMs, kPrecisionCost));
}

// ---- Hostile inputs --------------------------------------------------------------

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
        // A design stress of 10^6 MPa leaves the allowed stress below the acting one
        // at every life: the six life equations (two diameters, three levels) have no
        // root.
        {6, "Gdir=1e6: six lives without a root", {{"Edit2", "1000000"}}},
        // A shear flow of 10^6 MPa puts the bearing stress of every design above the
        // fastener's curve: the nine lives (three diameters, pitches and thicknesses)
        // have no root.
        {7, "txy=1e6: nine lives without a root", {{"Edit2", "1000000"}}},
        // Lab 8 has no solver; its only iteration is the plastic correction, which
        // settles within a few steps or ends the run at once wherever it does not.
        // The slowest of 20000 random stress sets and of sweeps of Sigma_max over
        // every material: the titanium panel at Sigma_max = 600 MPa, which corrects
        // every cut-out at every level.
        {8, "ВТ3-1, Sigma_max=600: the plastic correction at every cut-out", {{"ComboBox1", "#3"}, {"Edit6", "600"}}},
    };
    return inputs;
}

constexpr int kHostileSamples = 5;

void BM_Hostile(benchmark::State& state, const HostileInput* input)
{
    std::string name = LabName(input->lab) + " hostile, " + input->what;
    std::unique_ptr<Lab> hostile = CreateLab(input->lab);
    std::unique_ptr<Lab> defaults = CreateLab(input->lab);
    std::vector<double> hostileMs, defaultsMs;
    std::string ended;
    try {
        PairedSampler sampler;
        for (auto _ : state) {
            sampler.sample(
                [&] {
                    OpenAndClose(*hostile, input->fields);
                    try {
                        RunLab(*hostile, kSession);
                    } catch (const FloatFault& e) {
                        ended = e.what(); // a fault ends the run: still a run, timed as it went
                    }
                },
                [&] { RunIntoFile(*defaults); }, hostileMs, defaultsMs);
            state.SetIterationTime(hostileMs.back() / 1000);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        RecordMissing(name, e.what());
        return;
    }
    if (!ended.empty())
        name += " (ended: " + ended + ")";
    Record(Paired(name + ", against the run at the defaults", "ms", hostileMs, defaultsMs, 0, kHostileLimitMs));
}

// Labs whose calculation runs the scan root solver or another iteration; each must
// have a hostile input above.
constexpr int kIterativeLabs[] = {2, 5, 6, 7, 8};

void BM_NoHostileInput(benchmark::State& state, int n)
{
    for (auto _ : state) { }
    RecordMissing(LabName(n) + " hostile input", "none recorded for this lab yet");
}

// ---- A class table ---------------------------------------------------------------

constexpr int kClassRows = 30;

// The rows of a Lab 2 class: every student a variant of their own and inputs near the
// defaults.
std::vector<std::vector<std::string>> ClassRows()
{
    std::vector<std::vector<std::string>> rows;
    for (int k = 1; k <= kClassRows; ++k)
        rows.push_back({"FioEdit=Студент " + std::to_string(k), "GrEdit=3-4" + std::to_string(k % 3),
                        "Edit1=" + std::to_string(k), "Edit2=" + std::to_string(440 + 5 * k),
                        "Edit3=" + std::to_string(50 + k % 20), "ComboBox1=#" + std::to_string(k % 3)});
    return rows;
}

void WriteClassTable(const std::string& file, const std::vector<std::vector<std::string>>& rows)
{
    std::ofstream out(file, std::ios::binary);
    out << "FioEdit,GrEdit,Edit1,Edit2,Edit3,ComboBox1\n";
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c)
            out << (c ? "," : "") << row[c].substr(row[c].find('=') + 1);
        out << "\n";
    }
}

void BM_ClassTable(benchmark::State& state)
{
    const std::string name = "class table of " + std::to_string(kClassRows) +
                             " Lab 2 rows, rows per second against the same runs one by one in one process";
    const std::vector<std::vector<std::string>> rows = ClassRows();
    WriteClassTable("class.csv", rows);
    std::vector<double> tableMs, singleMs;
    std::ostringstream out, err;
    int failures = 0;
    PairedSampler sampler;
    for (auto _ : state) {
        sampler.sample(
            [&] {
                failures += RunBatch({"2", "--table", "class.csv"}, out, err) != BatchOk;
            },
            [&] {
                for (const auto& row : rows) {
                    std::vector<std::string> args{"2"};
                    args.insert(args.end(), row.begin(), row.end());
                    failures += RunBatch(args, out, err) != BatchOk;
                }
            },
            tableMs, singleMs);
        out.str({});
        err.str({});
        state.SetIterationTime(tableMs.back() / 1000);
    }
    if (failures > 0) {
        state.SkipWithError("a run failed");
        RecordMissing(name, "a run of the class failed");
        return;
    }
    // Rows per second on both sides.
    std::vector<double> tableRate, singleRate;
    for (size_t i = 0; i < tableMs.size(); ++i) {
        tableRate.push_back(kClassRows * 1000 / tableMs[i]);
        singleRate.push_back(kClassRows * 1000 / singleMs[i]);
    }
    Record(Paired(name, "rows/s", tableRate, singleRate, 0));
}

// ---- ScanRoot without a root -----------------------------------------------------

// The life equation of a joint whose acting stress exceeds the base curve already at
// 10 cycles: negative on the whole range. The first scan of 10000 evaluations finds no
// change of sign; the 99 passes after it would repeat it unchanged, so ScanRoot stops
// there and returns 10^12.
struct NoRoot {
    Real A = 2305.9, m = -0.2069, C = 0.063 * 134, p = 0.153, S0 = 3000;
    Real operator()(Real x) const { return A * Exp(m * Ln(x)) - C * Exp(p * Ln(x)) - S0; }
};

constexpr int kScanEvaluations = 10000; // what ScanRoot evaluates

// The 10000 grid points of the scan ScanRoot(f, 10, 10^12, 1) makes: exactly the
// arguments it evaluates the function at.
std::vector<Real> ScanGrid()
{
    std::vector<Real> grid;
    const Real L = 10, H = 1e12L;
    const Real s = (H - L) / 100;
    Real t = L;
    for (int i = 0; i < kScanEvaluations; ++i) {
        grid.push_back(t);
        t = t + s;
    }
    return grid;
}

void BM_ScanRootNoRoot(benchmark::State& state)
{
    const std::string name = "ScanRoot without a root, against the plain loop of its 10^4 evaluations";
    const NoRoot f;
    // The premise: no root, one scan of 10^4 evaluations, the result H0.
    long count = 0;
    const Real checked = ScanRoot(
        [&](Real x) {
            ++count;
            return f(x);
        },
        10, 1e12L, 1);
    if (count != kScanEvaluations || checked != 1e12L) {
        state.SkipWithError("the equation is not without a root");
        RecordMissing(name, "the equation has a root");
        return;
    }
    const std::vector<Real> grid = ScanGrid();
    std::vector<double> solver, loop;
    PairedSampler sampler;
    for (auto _ : state) {
        sampler.sample(
            [&] {
                Real r = ScanRoot(f, 10, 1e12L, 1);
                benchmark::DoNotOptimize(r);
            },
            [&] {
                for (const Real& x : grid) {
                    Real v = f(x);
                    benchmark::DoNotOptimize(v);
                }
            },
            solver, loop);
        state.SetIterationTime(solver.back() / 1000);
    }
    Record(Paired(name, "ms", solver, loop, 1.2));
}

} // namespace

void RegisterLabRuns()
{
    for (const LabEntry& entry : LabTable())
        benchmark::RegisterBenchmark(("lab" + std::to_string(entry.number) + "/defaults").c_str(), BM_LabRun,
                                     entry.number)
            ->MinTime(1.0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("lab2/disk", BM_DiskRun, 2)
        ->MinTime(1.0)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("lab2/plain_long_double", BM_Lab2Plain)
        ->MinTime(4.0) // about 3,500 pairs quiet: the median stops moving between runs
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (int n : kIterativeLabs) {
        if (!FindLab(n))
            continue;
        bool found = false;
        for (const HostileInput& input : HostileInputs()) {
            if (input.lab != n)
                continue;
            found = true;
            benchmark::RegisterBenchmark(("lab" + std::to_string(n) + "/hostile").c_str(), BM_Hostile, &input)
                ->Iterations(kHostileSamples)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        if (!found)
            benchmark::RegisterBenchmark(("lab" + std::to_string(n) + "/hostile").c_str(), BM_NoHostileInput, n)
                ->Iterations(1);
    }
    benchmark::RegisterBenchmark("batch/class_table", BM_ClassTable)
        ->Iterations(15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void RegisterSolver()
{
    benchmark::RegisterBenchmark("scanroot/no_root", BM_ScanRootNoRoot)
        ->Iterations(15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace fatigue::bench

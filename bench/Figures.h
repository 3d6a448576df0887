#pragma once
// The figures of the benchmark suite. Every figure is a ratio of two quantities
// measured side by side in the same run (ours against a reference), sample pair by
// sample pair, so that a shared, noisy machine moves both sides alike; the table shows
// the smallest, the median and the largest of the pairwise ratios. Each benchmark
// records its figures here; the suite prints them as one table at the end.
#include <chrono>
#include <string>
#include <vector>

namespace fatigue::bench {

struct Figure {
    std::string name;
    std::string unit; // of ours and reference: "ms", "MiB", "us/line"
    double ours = 0; // median of our samples
    double reference = 0; // median of the reference samples
    double ratioMin = 0; // of the ratios of samples taken side by side
    double ratio = 0; // their median
    double ratioMax = 0;
    int samples = 0; // pairs of samples behind the figure
    double target = 0; // the median ratio must be <= target; 0: no target on the ratio
    double limit = 0; // our median must be <= limit (in unit); 0: no limit
    std::string note; // why a figure could not be measured; empty when it was

    bool reportedOnly() const { return target <= 0 && limit <= 0; }
    bool holds() const;
};

// A figure from samples taken in pairs, ours[i] right next to reference[i]: the
// medians of both sides and the smallest, median and largest pairwise ratio.
Figure Paired(std::string name, std::string unit, const std::vector<double>& ours, const std::vector<double>& reference,
              double target, double limit = 0);

// A figure of our samples against a fixed limit in the same unit (the reference
// column): the ratios are the samples against the limit, and the figure holds when
// our median is within it.
Figure AgainstLimit(std::string name, std::string unit, const std::vector<double>& ours, double limit);

// Adds a figure, or replaces the one of the same name (a benchmark that runs again
// records its final figures).
void Record(Figure figure);
// A figure that could not be measured, with the reason.
void RecordMissing(const std::string& name, const std::string& why);
const std::vector<Figure>& Figures();

// The table: figure, ours, reference, ratio min / median / max, target, holds.
std::string Table();

double Median(std::vector<double> samples);

// Milliseconds on the monotonic clock.
inline double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Runs `a` and `b` once each as one sample pair, alternating which goes first from
// one pair to the next (so neither profits from the other's warm caches more often),
// and appends their times in milliseconds.
class PairedSampler {
public:
    template <class A, class B>
    void sample(A&& a, B&& b, std::vector<double>& aMs, std::vector<double>& bMs)
    {
        const bool aFirst = aFirst_;
        aFirst_ = !aFirst_;
        double t0 = NowMs();
        if (aFirst)
            a();
        else
            b();
        const double t1 = NowMs();
        if (aFirst)
            b();
        else
            a();
        const double t2 = NowMs();
        aMs.push_back(aFirst ? t1 - t0 : t2 - t1);
        bMs.push_back(aFirst ? t2 - t1 : t1 - t0);
    }

private:
    bool aFirst_ = true;
};

// Folders of the run: the current folder is a RAM-backed one (/dev/shm) when the
// machine has it; a folder on a real disk beside the program serves the disk figure.
// Either is empty when there is none.
const std::string& RamFolder();
const std::string& DiskFolder();

// The benchmark families, registered in the order they run and print.
void RegisterStartup();
void RegisterLabRuns();
void RegisterBatch();
void RegisterSolver();
void RegisterForms();
void RegisterViewer();
void RegisterWindows();

// The option that makes fatigue-bench measure one window's first show in its own
// fresh process (printing the milliseconds) instead of running the suite.
inline constexpr const char* kColdShowOption = "--cold-show=";
int ColdShowMain(const std::string& row);

} // namespace fatigue::bench

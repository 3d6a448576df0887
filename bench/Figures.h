#pragma once
// The figures of the benchmark suite. Every figure is a ratio of two quantities
// measured in the same run (ours against a reference, or against a fixed limit), so
// that a shared, noisy machine moves both sides alike. Each benchmark records its
// figures here; the suite prints them as one table at the end.
#include <chrono>
#include <string>
#include <vector>

namespace fatigue::bench {

struct Figure {
    std::string name;
    std::string unit;   // of ours and reference: "ms", "MiB", "us/line"
    double ours = 0;    // median of our samples
    double reference = 0; // median of the reference samples, or the limit
    double ratio = 0;   // median of the ratios of samples taken side by side
    double target = 0;  // the figure holds when ratio <= target
    int samples = 0;    // pairs of samples behind the figure
    std::string note;   // why a figure could not be measured; empty when it was
};

// A figure from samples taken in pairs, ours[i] right next to reference[i]: the
// medians of both sides and the median of the pairwise ratios, which a change of the
// machine's load between pairs does not move.
Figure Paired(std::string name, std::string unit, const std::vector<double>& ours,
              const std::vector<double>& reference, double target);
// A figure of our samples against a fixed limit.
Figure AgainstLimit(std::string name, std::string unit, const std::vector<double>& ours, double limit,
                    double target = 1);

// Adds a figure, or replaces the one of the same name (a benchmark that runs again
// records its final figures).
void Record(Figure figure);
// A figure that could not be measured, with the reason.
void RecordMissing(const std::string& name, const std::string& why);
const std::vector<Figure>& Figures();

// figure, ours, reference, ratio, target, holds.
void PrintTable();

double Median(std::vector<double> samples);

// Milliseconds on the monotonic clock.
inline double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The benchmark families, registered in the order they run and print.
void RegisterStartup();
void RegisterLabRuns();
void RegisterSolver();
void RegisterViewer();
void RegisterWindows();

} // namespace fatigue::bench

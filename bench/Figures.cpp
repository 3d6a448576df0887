#include "bench/Figures.h"

#include <algorithm>
#include <cstdio>

namespace fatigue::bench {
namespace {

std::vector<Figure>& Table()
{
    static std::vector<Figure> figures;
    return figures;
}

std::string Number(double x)
{
    char buf[32];
    if (x >= 1000)
        std::snprintf(buf, sizeof buf, "%.0f", x);
    else if (x >= 100)
        std::snprintf(buf, sizeof buf, "%.1f", x);
    else if (x >= 1)
        std::snprintf(buf, sizeof buf, "%.2f", x);
    else
        std::snprintf(buf, sizeof buf, "%.3f", x);
    return buf;
}

} // namespace

void Record(Figure figure)
{
    for (Figure& f : Table())
        if (f.name == figure.name) {
            f = std::move(figure);
            return;
        }
    Table().push_back(std::move(figure));
}

void RecordMissing(const std::string& name, const std::string& why)
{
    Record({.name = name, .note = why});
}

const std::vector<Figure>& Figures() { return Table(); }

Figure Paired(std::string name, std::string unit, const std::vector<double>& ours,
              const std::vector<double>& reference, double target)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < reference.size(); ++i)
        if (reference[i] > 0)
            ratios.push_back(ours[i] / reference[i]);
    return {.name = std::move(name), .unit = std::move(unit), .ours = Median(ours), .reference = Median(reference),
            .ratio = Median(ratios), .target = target, .samples = static_cast<int>(ratios.size())};
}

Figure AgainstLimit(std::string name, std::string unit, const std::vector<double>& ours, double limit, double target)
{
    const double median = Median(ours);
    return {.name = std::move(name), .unit = std::move(unit), .ours = median, .reference = limit,
            .ratio = median / limit, .target = target, .samples = static_cast<int>(ours.size())};
}

void PrintTable()
{
    auto title = [](const Figure& f) {
        return f.samples > 1 ? f.name + " [" + std::to_string(f.samples) + "]" : f.name;
    };
    size_t nameWidth = 6;
    for (const Figure& f : Table())
        nameWidth = std::max(nameWidth, title(f).size());
    const int w = static_cast<int>(nameWidth);
    std::printf("%-*s  %16s  %16s  %7s  %8s  %s\n", w, "figure", "ours", "reference", "ratio", "target", "holds");
    for (const Figure& f : Table()) {
        if (!f.note.empty()) {
            std::printf("%-*s  %16s  %16s  %7s  %8s  %s\n", w, title(f).c_str(), "-", "-", "-", "-",
                        ("not measured: " + f.note).c_str());
            continue;
        }
        const bool holds = f.ratio > 0 && f.ratio <= f.target;
        const std::string ours = Number(f.ours) + " " + f.unit;
        const std::string reference = Number(f.reference) + " " + f.unit;
        char target[16];
        std::snprintf(target, sizeof target, "<= %.2f", f.target);
        std::printf("%-*s  %16s  %16s  %7.3f  %8s  %s\n", w, title(f).c_str(), ours.c_str(), reference.c_str(), f.ratio,
                    target, holds ? "yes" : "NO");
    }
    std::fflush(stdout);
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

} // namespace fatigue::bench

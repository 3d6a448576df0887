/*
 * Collects the suite's results in one list and turns them into the printed table. Paired reduces
 * raw samples to medians and pairwise ratios, Record stores the result under its name, and Table
 * and the program's exit check read the list afterwards. The list is unsynchronised global state,
 * and its order is the order of the rows.
 */
#include "bench/Figures.h"

#include <algorithm>
#include <cstdio>

namespace fatigue::bench {
namespace {

std::vector<Figure>& AllFigures()
{
    static std::vector<Figure> figures;
    return figures;
}

// Drops decimals as the value grows, so 0.5 gives "0.500", 12.5 gives "12.50" and 250 gives
// "250.0". The unrounded value picks the branch.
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

std::string Ratio(double x)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, x >= 100 ? "%.1f" : "%.3f", x);
    return buf;
}

// With target 1.2, limit 5 and unit "ms" this gives "<= 1.20, ours <= 5.00 ms".
std::string TargetText(const Figure& f)
{
    std::string text;
    if (f.target > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "<= %.2f", f.target);
        text = buf;
    }
    if (f.limit > 0)
        text += (text.empty() ? "ours <= " : ", ours <= ") + Number(f.limit) + " " + f.unit;
    return text.empty() ? "-" : text;
}

} // namespace

// The ratio must be positive because 0 means that no usable pair was sampled; such a figure can't
// pass.
bool Figure::holds() const { return ratio > 0 && (target <= 0 || ratio <= target) && (limit <= 0 || ours <= limit); }

void Record(Figure figure)
{
    for (Figure& f : AllFigures())
        if (f.name == figure.name) {
            // Overwriting in place keeps the row's position and also clears a note left by an
            // earlier failure.
            f = std::move(figure);
            return;
        }
    AllFigures().push_back(std::move(figure));
}

// The non-empty note is what marks the figure as unmeasured; the numbers stay 0.
void RecordMissing(const std::string& name, const std::string& why) { Record({.name = name, .note = why}); }

const std::vector<Figure>& Figures() { return AllFigures(); }

// The ratio is the median of the pairwise ratios, not the ratio of the medians: ours {2, 9, 4}
// against {1, 3, 4} gives ratios 2, 3, 1 and so 2, while the medians 4 and 3 would give 1.33.
// Pairs with a reference of 0 or less are left out of the ratios and of the sample count.
Figure Paired(std::string name, std::string unit, const std::vector<double>& ours, const std::vector<double>& reference,
              double target, double limit)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < reference.size(); ++i)
        if (reference[i] > 0)
            ratios.push_back(ours[i] / reference[i]);
    Figure f{.name = std::move(name),
             .unit = std::move(unit),
             .ours = Median(ours),
             .reference = Median(reference),
             .ratio = Median(ratios),
             .samples = static_cast<int>(ratios.size()),
             .target = target,
             .limit = limit};
    // Without ratios there is no element to dereference, so both bounds stay 0.
    if (!ratios.empty()) {
        f.ratioMin = *std::min_element(ratios.begin(), ratios.end());
        f.ratioMax = *std::max_element(ratios.begin(), ratios.end());
    }
    return f;
}

Figure AgainstLimit(std::string name, std::string unit, const std::vector<double>& ours, double limit)
{
    return Paired(std::move(name), std::move(unit), ours, std::vector<double>(ours.size(), limit), 0, limit);
}

std::string Table()
{
    auto title = [](const Figure& f) {
        return f.samples > 0 ? f.name + " [" + std::to_string(f.samples) + "]" : f.name;
    };
    // Both widths start at 6, the length of the headings "figure" and "target".
    size_t nameWidth = 6, targetWidth = 6;
    for (const Figure& f : AllFigures()) {
        nameWidth = std::max(nameWidth, title(f).size());
        targetWidth = std::max(targetWidth, TargetText(f).size());
    }
    const int w = static_cast<int>(nameWidth);
    const int tw = static_cast<int>(targetWidth);
    std::string table;
    char line[1024];
    std::snprintf(line, sizeof line, "%-*s  %14s  %14s  %7s  %7s  %7s  %-*s  %s\n", w, "figure", "ours", "reference",
                  "min", "ratio", "max", tw, "target", "holds");
    table += line;
    for (const Figure& f : AllFigures()) {
        if (!f.note.empty()) {
            std::snprintf(line, sizeof line, "%-*s  %14s  %14s  %7s  %7s  %7s  %-*s  %s\n", w, title(f).c_str(), "-",
                          "-", "-", "-", "-", tw, "-", ("not measured: " + f.note).c_str());
            table += line;
            continue;
        }
        const std::string ours = Number(f.ours) + " " + f.unit;
        const std::string reference = Number(f.reference) + " " + f.unit;
        // reportedOnly() comes first, since holds() is true for any positive ratio when nothing is
        // targeted.
        const char* verdict = f.reportedOnly() ? "reported" : f.holds() ? "yes" : "NO";
        std::snprintf(line, sizeof line, "%-*s  %14s  %14s  %7s  %7s  %7s  %-*s  %s\n", w, title(f).c_str(),
                      ours.c_str(), reference.c_str(), Ratio(f.ratioMin).c_str(), Ratio(f.ratio).c_str(),
                      Ratio(f.ratioMax).c_str(), tw, TargetText(f).c_str(), verdict);
        table += line;
    }
    return table;
}

// Takes a copy because sorting would break the pairing of the caller's samples. An even count
// averages the middle two: {4, 1, 3, 2} gives 2.5.
double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

} // namespace fatigue::bench

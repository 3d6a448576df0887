/*
 * Turns a form or a chart window into indented plain text and holds such text against a stored
 * golden file. DumpForm and DumpChartWindow walk their argument in its own order and build the
 * text in memory, with strings, colours, axis limits and points going through the small formatters
 * above them, so equal contents give equal text. ExpectGoldenText is the one that touches the
 * disk: it either rewrites the golden file or reports a GoogleTest failure that lists the
 * differing lines.
 */
#include "support/LabDump.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace testing_support {
namespace {

using namespace fatigue;

// The shortest text that reads back as the same double: exact, yet 0.3 stays "0.3".
std::string Number(double x)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the string is cut at result.ptr. The shortest form
    // of a double takes at most 24 characters, which is why the error code needs no check with 64
    // bytes.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// A text in double quotes, with line breaks, quotes and backslashes escaped so that
// every item stays on its line and blanks at the ends stay visible.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::string Rgb(std::uint32_t rgb)
{
    // Padded to six digits so that colours line up and keep their leading zeros: 0xFF becomes
    // "#0000FF".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(rgb));
    return buffer;
}

// Where a label stands, when not left of its control.
std::string PlaceText(LabelPlace place)
{
    switch (place) {
    case LabelPlace::Left: return "";
    case LabelPlace::Above: return " above";
    case LabelPlace::Between: return " between it and the next";
    case LabelPlace::AbovePair: return " above it and the next";
    case LabelPlace::OfPair: return " of the pair";
    }
    // The switch has no default, which lets a compiler warn when an enumerator is added without a
    // case. A value outside the list lands here and shows up in the dump as its number.
    return " place " + std::to_string(static_cast<int>(place));
}

std::string MarkerName(Marker marker)
{
    switch (marker) {
    case Marker::Rectangle: return "rectangle";
    case Marker::Circle: return "circle";
    case Marker::TriangleUp: return "triangle-up";
    case Marker::TriangleDown: return "triangle-down";
    case Marker::Diamond: return "diamond";
    case Marker::Star: return "star";
    case Marker::Cross: return "cross";
    case Marker::Plus: return "plus";
    case Marker::Dot: return "dot";
    case Marker::SmallDot: return "small-dot";
    }
    return "marker " + std::to_string(static_cast<int>(marker));
}

std::string FontText(const Font& f)
{
    return Quoted(f.family) + " " + std::to_string(f.pointSize) + "pt " + Rgb(f.rgb) + (f.bold ? " bold" : "") +
           (f.underline ? " underlined" : "");
}

// The value the control's variable holds now.
std::string VariableValue(const Control& c)
{
    // The first binding that is set wins, in the order real, whole, byte; a control with none of
    // them reads "unbound".
    if (c.real)
        return Number(static_cast<double>(c.real->value()));
    if (c.whole)
        return std::to_string(*c.whole);
    if (c.byte)
        return std::to_string(static_cast<int>(*c.byte));
    return "unbound";
}

void DumpAxis(std::ostream& out, const char* side, const Axis& a)
{
    out << "    " << side << " axis " << Quoted(a.title) << " from " << Number(a.min) << " to " << Number(a.max)
        << "\n";
    out << "      label font " << FontText(a.labelFont) << "\n";
    out << "      title font " << FontText(a.titleFont) << "\n";
}

std::vector<std::string> Lines(const std::string& text)
{
    // Empty lines in the middle keep their place, "a\n\nb" giving three, so an index means the
    // same line number in both texts being compared.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

std::string DumpForm(const Form& form)
{
    std::ostringstream out;
    out << "form " << Quoted(form.caption) << " " << form.width << "x" << form.height << "\n";
    const FormLayout& l = form.layout;
    out << "  layout: bevel " << l.bevelWidth << "x" << l.bevelHeight << " fields " << l.fieldWidth << " combos "
        << l.comboWidth << " items " << l.comboItemHeight << (l.tabHintInBevel ? " Tab hint in the bevel" : "") << "\n";
    // A handler has no contents to print, so the dump records just whether one is set.
    out << "  on activate: " << (form.onActivate ? "yes" : "no") << "\n";
    out << "  on close: " << (form.onClose ? "yes" : "no") << "\n";
    for (const Control& c : form.controls()) {
        out << "  " << c.name << " " << ControlKindName(c.kind) << " label " << Quoted(c.label)
            << PlaceText(c.labelPlace);
        // Optional properties add words only when they are set, so a control without them keeps a
        // short line.
        if (c.width > 0)
            out << " width " << c.width;
        if (c.newColumn)
            out << " new column";
        out << " text " << Quoted(c.text);
        // The variable is read at the time of the dump and stands beside the control's text, so
        // the two can be compared on one line.
        if (c.isNumeric())
            out << " value " << VariableValue(c) << (c.afterStore ? " scaled after store" : "");
        if (c.kind == ControlKind::Combo) {
            // A combo ends its line here because its items follow on lines of their own, counted
            // from 0; the other kinds get their line end in the else branch.
            out << (c.editable ? " editable" : " list only") << " selected " << c.index << "\n";
            for (size_t i = 0; i < c.items.size(); ++i)
                out << "    item " << i << " " << Quoted(c.items[i]) << "\n";
        } else {
            out << "\n";
        }
    }
    return out.str();
}

std::string DumpChartWindow(const ChartWindow& window)
{
    std::ostringstream out;
    out << "chart window " << window.width << "x" << window.height;
    // The position is left out for a centred window, so changing left or top there does not alter
    // the dump.
    if (!window.centred)
        out << " at " << window.left << "," << window.top;
    if (window.buttonsAtLeft)
        out << ", buttons at the left";
    out << "\n";
    for (size_t k = 0; k < window.charts.size(); ++k) {
        const Chart& c = window.charts[k];
        out << "  chart " << k + 1 << " " << Quoted(c.title) << " at " << c.x << "," << c.y << " size " << c.width
            << "x" << c.height << " wall " << Rgb(c.leftWallRgb) << "\n";
        out << "    title font " << FontText(c.titleFont) << "\n";
        out << "    legend font " << FontText(c.legendFont) << "\n";
        DumpAxis(out, "bottom", c.bottom);
        DumpAxis(out, "left", c.left);
        // The right axis is dumped only when the chart has one; the " right axis" mark on a series
        // comes from the series' own flag.
        if (c.hasRightAxis)
            DumpAxis(out, "right", c.right);
        for (size_t s = 0; s < c.series.size(); ++s) {
            const Series& series = c.series[s];
            out << "    series " << s + 1 << " " << Quoted(series.title) << " " << MarkerName(series.marker) << " size "
                << series.markerSize << " fill " << Rgb(series.markerFillRgb)
                << (series.markerOutline == Outline::Dashed   ? " dashed outline"
                    : series.markerOutline == Outline::Dotted ? " dotted outline"
                                                              : "")
                << (series.onRightAxis ? " right axis" : "") << ", " << series.points.size() << " points\n";
            // Points go out in stored order, unsorted, so a change of order alone changes the
            // dump.
            for (const auto& [x, y] : series.points)
                out << "      " << Number(x) << " " << Number(y) << "\n";
        }
    }
    for (const ChartWindow::Note& n : window.notes) {
        out << "  note " << Quoted(n.text) << " at " << n.x << "," << n.y << " font " << FontText(n.font);
        if (n.wrapWidth)
            out << " wrapped at " << n.wrapWidth;
        out << "\n";
    }
    return out.str();
}

// Failures are raised with ADD_FAILURE, which does not end the test, so a caller can check several
// texts in one run.
void ExpectGoldenText(const std::string& actual, const std::string& relative)
{
    const std::string path = TestData(relative);
    const char* update = std::getenv("FATIGUE_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing; "0" or an empty value still compares. The null
    // test must come first, since a std::string can't be built from a null pointer.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, actual);
        // Nothing is compared after an update, so the written file itself has to be looked over.
        return;
    }
    if (!std::filesystem::exists(path)) {
        ADD_FAILURE() << path << " does not exist; FATIGUE_UPDATE_GOLDEN=1 writes it";
        return;
    }
    const std::string golden = ReadFile(path);
    // The verdict rests on the whole text, byte for byte; the split into lines below serves only
    // the message.
    if (actual == golden)
        return;
    // The differing lines as they read (GoogleTest's own diff escapes every Cyrillic byte).
    const std::vector<std::string> now = Lines(actual), was = Lines(golden);
    std::ostringstream diff;
    int shown = 0;
    for (size_t i = 0; i < std::max(now.size(), was.size()) && shown < 10; ++i) {
        const std::string a = i < was.size() ? was[i] : "(no line)";
        const std::string b = i < now.size() ? now[i] : "(no line)";
        if (a != b) {
            diff << "line " << i + 1 << "\n  golden: " << a << "\n  now:    " << b << "\n";
            ++shown;
        }
    }
    ADD_FAILURE() << "differs from " << path << " (FATIGUE_UPDATE_GOLDEN=1 rewrites it):\n" << diff.str();
}

} // namespace testing_support

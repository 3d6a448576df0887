#pragma once
// What a lab's chart window shows, as data: the lab builds it from its kept results
// (and, for some labs, current dialog values) each time the window is activated; the
// chart window draws it. Ranges are fixed; points outside them are clipped.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fatigue {

// The point markers of the chart component: Plus is its upright "cross", Cross its
// "diagonal cross".
enum class Marker { Rectangle, Circle, TriangleUp, TriangleDown, Diamond, Star, Cross, Plus, Dot, SmallDot };

struct Font {
    std::string family = "Times New Roman";
    int pointSize = 8;
    std::uint32_t rgb = 0x000000; // 0xRRGGBB
    bool bold = false;
    bool underline = false;
};

// How the outline of a point marker is drawn.
enum class Outline { Solid, Dashed, Dotted };

// Digits after the decimal point when a value is read off a chart (its tooltip, the
// copied data): those the report prints for the quantity. kAsTyped where the report
// prints the text as typed: as many digits as the value needs.
inline constexpr int kAsTyped = -1;

// A value as it is read off a chart: fixed point with `decimals` digits, or for
// kAsTyped the digits the value has (up to six), without trailing zeros.
std::string ChartReading(double value, int decimals);

struct Axis {
    std::string title;
    double min = 0;
    double max = 1;
    int decimals = 2; // of the values read off this axis
    Font labelFont;
    Font titleFont;
};

struct Series {
    std::string title;
    Marker marker = Marker::Rectangle;
    int markerSize = 3; // pixels
    std::uint32_t markerFillRgb = 0xFFFFFF; // the inside of a closed marker
    Outline markerOutline = Outline::Solid;
    bool onRightAxis = false; // plotted against the right-hand axis
    std::optional<int> yDecimals; // the read-out of its y values, where it differs from the axis'
    std::vector<std::pair<double, double>> points; // (x, y) in the order added

    bool operator==(const Series&) const = default;
};

struct Chart {
    std::string title;
    Font titleFont{.rgb = 0x0000FF};
    Axis bottom;
    Axis left;
    bool hasRightAxis = false;
    Axis right;
    Font legendFont;
    std::uint32_t leftWallRgb = 0xFFFF80; // colour value 8454143: light yellow
    // Place and size in the window's client area, in pixels.
    int x = 0, y = 0, width = 400, height = 300;
    std::vector<Series> series;
};

struct ChartWindow {
    int width = 514; // client area
    int height = 475;
    std::vector<Chart> charts;
    // OK and Cancel side by side at the bottom: centred, or at the left.
    bool buttonsAtLeft = false;
    // The window opens centred on the screen, or at its own place (left, top).
    bool centred = true;
    int left = 0, top = 0;
    // Explanation lines shown under the charts, each at its own place.
    struct Note {
        std::string text;
        int x = 0, y = 0;
        Font font;
        int wrapWidth = 0; // 0: one line; otherwise wrapped within this many pixels
    };
    std::vector<Note> notes;
};

// Empties a series, sets its title and adds the n points (x[i], y[i]) in order.
template <class X, class Y>
void FillSeries(Series& series, const X* x, const Y* y, int n, std::string title)
{
    series.points.clear();
    series.title = std::move(title);
    for (int i = 0; i < n; ++i)
        series.points.emplace_back(static_cast<double>(x[i]), static_cast<double>(y[i]));
}

} // namespace fatigue

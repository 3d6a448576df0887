#pragma once
// The sketch of a cut-out type beside its fields in Lab 8's dialog, as drawing data:
// the panel in plan with its loads and sizes, and its section through the cut-out.
// The desktop dialog paints it, the browser edition draws it as SVG: one drawing.
#include <string>
#include <vector>

namespace fatigue {

struct SketchPoint {
    double x, y;
};

// One stroke of the sketch, in the order drawn, in units of a 156 × 156 grid. Every
// outline is black, one unit wide.
struct SketchItem {
    enum Kind {
        Line, // points[0] to points[1]
        Rect, // corners points[0] (top left) and points[1] (bottom right)
        RoundedRect, // the same with corners of `radius`
        Ellipse, // inside the rectangle points[0], points[1]
        Polygon, // closed through every point
        Text, // `text` with its baseline starting at points[0]
    } kind = Line;
    enum Stroke { Solid, Dashed, DashDotted } stroke = Solid;
    int fillGray = -1; // the inside's grey level (0 black, 255 white); -1 for none
    std::vector<SketchPoint> points;
    double radius = 0;
    std::string text;
};

inline constexpr double kSketchGrid = 156; // the grid's size in units
inline constexpr double kSketchFontSize = 9; // the names' font (Arial) in units

// The sketch of cut-out type 1 to 7.
std::vector<SketchItem> CutoutSketch(int type);

} // namespace fatigue

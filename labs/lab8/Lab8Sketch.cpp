#include "labs/lab8/Lab8Sketch.h"

#include <cmath>

namespace fatigue {
namespace {

using Items = std::vector<SketchItem>;

SketchPoint operator+(SketchPoint a, SketchPoint b) { return {a.x + b.x, a.y + b.y}; }
SketchPoint operator-(SketchPoint a, SketchPoint b) { return {a.x - b.x, a.y - b.y}; }
SketchPoint operator*(double k, SketchPoint a) { return {k * a.x, k * a.y}; }

struct Box {
    double left, top, width, height;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    SketchPoint center() const { return {left + width / 2, top + height / 2}; }
    SketchPoint topRight() const { return {right(), top}; }
    SketchPoint bottomRight() const { return {right(), bottom()}; }
};

void Line(Items& items, SketchPoint a, SketchPoint b, SketchItem::Stroke stroke = SketchItem::Solid)
{
    items.push_back({.kind = SketchItem::Line, .stroke = stroke, .points = {a, b}});
}

void Shape(Items& items, SketchItem::Kind kind, const Box& box, int fillGray,
           SketchItem::Stroke stroke = SketchItem::Solid, double radius = 0)
{
    items.push_back({.kind = kind,
                     .stroke = stroke,
                     .fillGray = fillGray,
                     .points = {{box.left, box.top}, {box.right(), box.bottom()}},
                     .radius = radius});
}

void Text(Items& items, SketchPoint at, const char* text)
{
    items.push_back({.kind = SketchItem::Text, .points = {at}, .text = text});
}

void Arrow(Items& items, SketchPoint from, SketchPoint to)
{
    Line(items, from, to);
    const SketchPoint d = to - from;
    const double len = std::hypot(d.x, d.y);
    if (len == 0)
        return;
    const SketchPoint u = (1 / len) * d, n{-u.y, u.x};
    items.push_back(
        {.kind = SketchItem::Polygon, .fillGray = 0, .points = {to, to - 4.5 * u + 2 * n, to - 4.5 * u - 2 * n}});
}

// A size across a body, between the points a and b (on its outline): extension lines
// from both points out to a dimension line `offset` units away (perpendicular to
// a-b, positive to the left of a-b), arrows inward to it, and the name beside it.
void Dimension(Items& items, SketchPoint a, SketchPoint b, double offset, const char* name, SketchPoint textAt)
{
    const SketchPoint d = b - a;
    const double len = std::hypot(d.x, d.y);
    const SketchPoint n = (1 / len) * SketchPoint{-d.y, d.x};
    const SketchPoint a1 = a + offset * n, b1 = b + offset * n;
    const SketchPoint past = (offset > 0 ? 2.5 : -2.5) * n;
    Line(items, a, a1 + past);
    Line(items, b, b1 + past);
    const SketchPoint mid = 0.5 * (a1 + b1);
    Arrow(items, mid, a1);
    Arrow(items, mid, b1);
    Text(items, textAt, name);
}

// A thickness between two faces, at the same x: too thin for arrows between the
// faces, so they come from outside: extension lines from the body's edge at
// `edgeX` out to the dimension line at `lineX`, one arrow down onto the upper face
// and one up onto the lower face; the name under the lower arrow, clear of it.
void Thickness(Items& items, double edgeX, double lineX, double upper, double lower, const char* name, double textX)
{
    const double past = lineX < edgeX ? -2.5 : 2.5;
    Line(items, {edgeX, upper}, {lineX + past, upper});
    Line(items, {edgeX, lower}, {lineX + past, lower});
    Arrow(items, {lineX, upper - 9}, {lineX, upper});
    Arrow(items, {lineX, lower + 9}, {lineX, lower});
    Text(items, {textX, lower + 19}, name);
}

} // namespace

std::vector<SketchItem> CutoutSketch(int type)
{
    Items items;
    const bool circular = type <= 3;
    const bool elliptical = type == 4 || type == 5;
    const bool reinforced = type >= 2;
    const bool symmetric = type == 2 || type == 4 || type == 6;

    // Plan view: the panel, its width B across the load, σ pulling at both ends.
    const Box panel{24, 8, 96, 72};
    Shape(items, SketchItem::Rect, panel, -1);
    for (double y : {20.0, 44.0, 68.0}) {
        Arrow(items, {panel.left, y}, {panel.left - 14, y});
        Arrow(items, {panel.right(), y}, {panel.right() + 12, y});
    }
    // The σ names between the arrows, the right one short of B's dimension line.
    Text(items, {2, 36}, "σ");
    Text(items, {panel.right() + 13, 36}, "σ");
    // Types 2 and 3 name the width with a Latin B, the others with a Cyrillic В.
    const char* widthName = type == 2 || type == 3 ? "B" : "В";
    Dimension(items, panel.bottomRight(), panel.topRight(), 24, widthName, {panel.right() + 27, 62});

    const SketchPoint c = panel.center();
    // The cut-out and its reinforcement: b and b1 along the load, a and a1 across it.
    Box hole{}, ring{};
    if (circular) {
        hole = {c.x - 12, c.y - 12, 24, 24};
        ring = {c.x - 22, c.y - 22, 44, 44};
    } else {
        hole = {c.x - 13, c.y - 9, 26, 18};
        ring = {c.x - 22, c.y - 17, 44, 34};
    }
    if (reinforced) {
        if (circular || elliptical)
            Shape(items, SketchItem::Ellipse, ring, -1, SketchItem::Dashed);
        else
            Shape(items, SketchItem::RoundedRect, ring, -1, SketchItem::Dashed, 5);
    }
    if (circular || elliptical)
        Shape(items, SketchItem::Ellipse, hole, 230);
    else
        Shape(items, SketchItem::RoundedRect, hole, 230, SketchItem::Solid, 4);

    if (circular) {
        // d across the hole, its name above the line inside; D under the reinforcement.
        Arrow(items, c, {hole.left, c.y});
        Arrow(items, c, {hole.right(), c.y});
        Text(items, {c.x - 2, c.y - 3}, "d");
        if (reinforced)
            Dimension(items, {ring.left, c.y}, {ring.right(), c.y}, 24, "D", {c.x + 2, c.y + 34});
    } else {
        Dimension(items, {hole.left, c.y}, {hole.right(), c.y}, -22, "b", {c.x + 2, c.y - 26});
        Dimension(items, {ring.left, c.y}, {ring.right(), c.y}, 22, "b1", {c.x + 2, c.y + 33});
        Dimension(items, {c.x, hole.top}, {c.x, hole.bottom()}, 28, "a", {c.x - 37, c.y + 3});
        Dimension(items, {c.x, ring.bottom()}, {c.x, ring.top}, 30, "a1", {c.x + 34, c.y + 3});
        if (type >= 6) {
            // The corner radius, named inside the cut-out.
            Line(items, hole.topRight() + SketchPoint{-1.5, 1.5}, {c.x + 5, c.y - 1});
            Text(items, {c.x - 4, c.y + 7}, "R");
        }
    }

    // Section through the cut-out along the load: the panel of thickness Delt_0 with
    // the cut-out, and round it the reinforced zone of thickness Delt (on both faces
    // or on one). Type 1 has no reinforcement: its thickness is Delt.
    const double y0 = 114, t0 = 5, grow = 4;
    const double holeHalf = hole.width / 2, ringHalf = ring.width / 2;
    const double cx = c.x;
    auto band = [&](double x1, double x2, double top, double bottom) {
        Shape(items, SketchItem::Rect, {x1, top, x2 - x1, bottom - top}, 200);
    };
    if (!reinforced) {
        band(panel.left, cx - holeHalf, y0, y0 + t0);
        band(cx + holeHalf, panel.right(), y0, y0 + t0);
        Thickness(items, panel.left, panel.left - 10, y0, y0 + t0, "Delt", 2);
    } else {
        const double top = symmetric ? y0 - grow : y0 - 2 * grow;
        const double bottom = symmetric ? y0 + t0 + grow : y0 + t0;
        band(panel.left, cx - ringHalf, y0, y0 + t0);
        band(cx + ringHalf, panel.right(), y0, y0 + t0);
        band(cx - ringHalf, cx - holeHalf, top, bottom);
        band(cx + holeHalf, cx + ringHalf, top, bottom);
        Thickness(items, panel.left, panel.left - 10, y0, y0 + t0, "Delt_0", 2);
        // Delt at the reinforcement's outer end, the extension lines over the panel.
        Thickness(items, cx + ringHalf, panel.right() + 10, top, bottom, "Delt", panel.right() - 6);
    }
    Line(items, {cx, y0 - 16}, {cx, y0 + t0 + 16}, SketchItem::DashDotted);
    return items;
}

} // namespace fatigue

/*
 * Paints a cut-out sketch into a pixmap from the list of items that CutoutSketch() supplies for
 * the type. The items are in units of a square grid, and one scale on the painter fits them to the
 * wanted size, so positions, line widths and font size grow together.
 */
#include "shell/CutoutSketch.h"

#include "labs/lab8/Lab8Sketch.h"

#include <QPainter>
#include <QPolygonF>

namespace fatigue::gui {
namespace {

Qt::PenStyle PenStyle(SketchItem::Stroke stroke)
{
    switch (stroke) {
    case SketchItem::Solid: return Qt::SolidLine;
    case SketchItem::Dashed: return Qt::DashLine;
    case SketchItem::DashDotted: return Qt::DashDotLine;
    }
    return Qt::SolidLine;
}

QPointF Point(const SketchPoint& p) { return {p.x, p.y}; }

} // namespace

QPixmap DrawCutoutSketch(int type, int size, qreal ratio)
{
    // The pixmap is allocated in device pixels: size 156 at ratio 1.5 gives 234.
    const int pixels = qRound(size * ratio);
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(ratio); // the painter below works in logical pixels
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    // Set in grid units, since the scale below enlarges the text too.
    font.setPixelSize(static_cast<int>(kSketchFontSize));
    p.setFont(font);
    p.scale(size / kSketchGrid, size / kSketchGrid);

    // The sketch's drawing, shared with the browser edition (labs/lab8/Lab8Sketch).
    for (const SketchItem& item : CutoutSketch(type)) {
        p.setPen(QPen(Qt::black, 1, PenStyle(item.stroke)));
        // A negative gray means no fill, so what was drawn earlier shows through the outline; 0 is
        // a black fill.
        p.setBrush(item.fillGray < 0 ? QBrush(Qt::NoBrush)
                                     : QBrush(QColor(item.fillGray, item.fillGray, item.fillGray)));
        switch (item.kind) {
        case SketchItem::Line: p.drawLine(Point(item.points[0]), Point(item.points[1])); break;
        // The two points are the top left and bottom right corners; the rounded rectangle and the
        // ellipse use them the same way.
        case SketchItem::Rect: p.drawRect(QRectF(Point(item.points[0]), Point(item.points[1]))); break;
        case SketchItem::RoundedRect:
            p.drawRoundedRect(QRectF(Point(item.points[0]), Point(item.points[1])), item.radius, item.radius);
            break;
        case SketchItem::Ellipse: p.drawEllipse(QRectF(Point(item.points[0]), Point(item.points[1]))); break;
        case SketchItem::Polygon: {
            QPolygonF polygon;
            for (const SketchPoint& point : item.points)
                polygon << Point(point);
            p.drawPolygon(polygon);
            break;
        }
        // The point is the left end of the text's baseline, not its top corner.
        case SketchItem::Text: p.drawText(Point(item.points[0]), QString::fromStdString(item.text)); break;
        }
    }
    return pixmap;
}

} // namespace fatigue::gui

#include "shell/CutoutSketch.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fatigue::gui {
namespace {

// Drawn on a grid of 156 × 156 units, scaled to the sketch's size.
constexpr double kGrid = 156;

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0)
        return;
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << to << to - 4.5 * u + 2 * n << to - 4.5 * u - 2 * n;
    p.setBrush(Qt::black);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// A size across a body, between the points a and b (on its outline): extension lines
// from both points out to a dimension line `offset` units away (perpendicular to
// a-b, positive to the left of a-b), arrows inward to it, and the name beside it.
void Dimension(QPainter& p, QPointF a, QPointF b, double offset, const QString& name, QPointF textAt)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n = QPointF(-d.y(), d.x()) / len;
    const QPointF a1 = a + offset * n, b1 = b + offset * n;
    const QPointF past = (offset > 0 ? 2.5 : -2.5) * n;
    p.drawLine(a, a1 + past);
    p.drawLine(b, b1 + past);
    const QPointF mid = (a1 + b1) / 2;
    Arrow(p, mid, a1);
    Arrow(p, mid, b1);
    p.drawText(textAt, name);
}

// A thickness between two faces, at the same x: too thin for arrows between the
// faces, so they come from outside: extension lines from the body's edge at
// `edgeX` out to the dimension line at `lineX`, one arrow down onto the upper face
// and one up onto the lower face; the name under the lower arrow, clear of it.
void Thickness(QPainter& p, double edgeX, double lineX, double upper, double lower, const QString& name, double textX)
{
    const double past = lineX < edgeX ? -2.5 : 2.5;
    p.drawLine(QPointF(edgeX, upper), QPointF(lineX + past, upper));
    p.drawLine(QPointF(edgeX, lower), QPointF(lineX + past, lower));
    Arrow(p, QPointF(lineX, upper - 9), QPointF(lineX, upper));
    Arrow(p, QPointF(lineX, lower + 9), QPointF(lineX, lower));
    p.drawText(QPointF(textX, lower + 19), name);
}

} // namespace

QPixmap DrawCutoutSketch(int type, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));
    p.scale(size / kGrid, size / kGrid);

    const bool circular = type <= 3;
    const bool elliptical = type == 4 || type == 5;
    const bool reinforced = type >= 2;
    const bool symmetric = type == 2 || type == 4 || type == 6;

    // Plan view: the panel, its width B across the load, σ pulling at both ends.
    const QRectF panel(24, 8, 96, 72);
    p.drawRect(panel);
    for (double y : {20.0, 44.0, 68.0}) {
        Arrow(p, QPointF(panel.left(), y), QPointF(panel.left() - 14, y));
        Arrow(p, QPointF(panel.right(), y), QPointF(panel.right() + 12, y));
    }
    // The σ names between the arrows, the right one short of B's dimension line.
    p.drawText(QPointF(2, 36), QStringLiteral("σ"));
    p.drawText(QPointF(panel.right() + 13, 36), QStringLiteral("σ"));
    // Types 2 and 3 name the width with a Latin B, the others with a Cyrillic В.
    const QString widthName = type == 2 || type == 3 ? QStringLiteral("B") : QStringLiteral("В");
    Dimension(p, panel.bottomRight(), panel.topRight(), 24, widthName, QPointF(panel.right() + 27, 62));

    const QPointF c = panel.center();
    // The cut-out and its reinforcement: b and b1 along the load, a and a1 across it.
    QRectF hole, ring;
    if (circular) {
        hole = QRectF(c.x() - 12, c.y() - 12, 24, 24);
        ring = QRectF(c.x() - 22, c.y() - 22, 44, 44);
    } else {
        hole = QRectF(c.x() - 13, c.y() - 9, 26, 18);
        ring = QRectF(c.x() - 22, c.y() - 17, 44, 34);
    }
    if (reinforced) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        if (circular || elliptical)
            p.drawEllipse(ring);
        else
            p.drawRoundedRect(ring, 5, 5);
        p.setPen(QPen(Qt::black, 1));
    }
    p.setBrush(QColor(230, 230, 230));
    if (circular || elliptical)
        p.drawEllipse(hole);
    else
        p.drawRoundedRect(hole, 4, 4);
    p.setBrush(Qt::NoBrush);

    if (circular) {
        // d across the hole, its name above the line inside; D under the reinforcement.
        Arrow(p, c, QPointF(hole.left(), c.y()));
        Arrow(p, c, QPointF(hole.right(), c.y()));
        p.drawText(QPointF(c.x() - 2, c.y() - 3), QStringLiteral("d"));
        if (reinforced)
            Dimension(p, QPointF(ring.left(), c.y()), QPointF(ring.right(), c.y()), 24, QStringLiteral("D"),
                      QPointF(c.x() + 2, c.y() + 34));
    } else {
        Dimension(p, QPointF(hole.left(), c.y()), QPointF(hole.right(), c.y()), -22, QStringLiteral("b"),
                  QPointF(c.x() + 2, c.y() - 26));
        Dimension(p, QPointF(ring.left(), c.y()), QPointF(ring.right(), c.y()), 22, QStringLiteral("b1"),
                  QPointF(c.x() + 2, c.y() + 33));
        Dimension(p, QPointF(c.x(), hole.top()), QPointF(c.x(), hole.bottom()), 28, QStringLiteral("a"),
                  QPointF(c.x() - 37, c.y() + 3));
        Dimension(p, QPointF(c.x(), ring.bottom()), QPointF(c.x(), ring.top()), 30, QStringLiteral("a1"),
                  QPointF(c.x() + 34, c.y() + 3));
        if (type >= 6) {
            // The corner radius, named inside the cut-out.
            p.drawLine(hole.topRight() + QPointF(-1.5, 1.5), QPointF(c.x() + 5, c.y() - 1));
            p.drawText(QPointF(c.x() - 4, c.y() + 7), QStringLiteral("R"));
        }
    }

    // Section through the cut-out along the load: the panel of thickness Delt_0 with
    // the cut-out, and round it the reinforced zone of thickness Delt (on both faces
    // or on one). Type 1 has no reinforcement: its thickness is Delt.
    const double y0 = 114, t0 = 5, grow = 4;
    const double holeHalf = hole.width() / 2, ringHalf = ring.width() / 2;
    const double cx = c.x();
    auto band = [&](double x1, double x2, double top, double bottom) {
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(x1, top, x2 - x1, bottom - top));
        p.setBrush(Qt::NoBrush);
    };
    if (!reinforced) {
        band(panel.left(), cx - holeHalf, y0, y0 + t0);
        band(cx + holeHalf, panel.right(), y0, y0 + t0);
        Thickness(p, panel.left(), panel.left() - 10, y0, y0 + t0, QStringLiteral("Delt"), 2);
    } else {
        const double top = symmetric ? y0 - grow : y0 - 2 * grow;
        const double bottom = symmetric ? y0 + t0 + grow : y0 + t0;
        band(panel.left(), cx - ringHalf, y0, y0 + t0);
        band(cx + ringHalf, panel.right(), y0, y0 + t0);
        band(cx - ringHalf, cx - holeHalf, top, bottom);
        band(cx + holeHalf, cx + ringHalf, top, bottom);
        Thickness(p, panel.left(), panel.left() - 10, y0, y0 + t0, QStringLiteral("Delt_0"), 2);
        // Delt at the reinforcement's outer end, the extension lines over the panel.
        Thickness(p, cx + ringHalf, panel.right() + 10, top, bottom, QStringLiteral("Delt"), panel.right() - 6);
    }
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(QPointF(cx, y0 - 16), QPointF(cx, y0 + t0 + 16));
    return pixmap;
}

} // namespace fatigue::gui

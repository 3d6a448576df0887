#include "shell/CutoutSketch.h"

#include <QPainter>
#include <QPainterPath>

namespace fatigue::gui {
namespace {

void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0)
        return;
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << to << to - 5 * u + 2.5 * n << to - 5 * u - 2.5 * n;
    p.setBrush(Qt::black);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// A dimension line with arrows at both ends and its name beside it.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& name, QPointF textAt)
{
    const QPointF mid = (a + b) / 2;
    Arrow(p, mid, a);
    Arrow(p, mid, b);
    p.drawText(textAt, name);
}

} // namespace

QPixmap DrawCutoutSketch(int type, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"), 7);
    p.setFont(font);
    p.setPen(QPen(Qt::black, 1));
    const double s = size / 156.0;
    p.scale(s, s);

    const bool circular = type <= 3;
    const bool elliptical = type == 4 || type == 5;
    const bool reinforced = type >= 2;
    const bool symmetric = type == 2 || type == 4 || type == 6;

    // Plan view: the panel, its width B across the load, σ at both ends.
    const QRectF panel(22, 10, 108, 72);
    p.drawRect(panel);
    for (double y : {24.0, 46.0, 68.0}) {
        Arrow(p, QPointF(panel.left(), y), QPointF(panel.left() - 14, y));
        Arrow(p, QPointF(panel.right(), y), QPointF(panel.right() + 14, y));
    }
    p.drawText(QPointF(4, 40), QStringLiteral("σ"));
    p.drawText(QPointF(146, 40), QStringLiteral("σ"));
    Dimension(p, QPointF(panel.right() + 9, panel.top()), QPointF(panel.right() + 9, panel.bottom()),
              type == 2 || type == 3 ? QStringLiteral("B") : QStringLiteral("В"), QPointF(panel.right() + 11, 90));

    const QPointF c = panel.center();
    QRectF hole, ring;
    if (circular) {
        hole = QRectF(c.x() - 10, c.y() - 10, 20, 20);
        ring = QRectF(c.x() - 20, c.y() - 20, 40, 40);
    } else {
        hole = QRectF(c.x() - 13, c.y() - 9, 26, 18);   // b along the load, a across
        ring = QRectF(c.x() - 22, c.y() - 17, 44, 34);  // b1, a1
    }
    if (reinforced) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        if (circular || elliptical)
            p.drawEllipse(ring);
        else
            p.drawRoundedRect(ring, 4, 4);
        p.setPen(QPen(Qt::black, 1));
    }
    p.setBrush(QColor(230, 230, 230));
    if (circular || elliptical)
        p.drawEllipse(hole);
    else
        p.drawRoundedRect(hole, 4, 4);
    p.setBrush(Qt::NoBrush);

    if (circular) {
        Dimension(p, hole.topLeft() + QPointF(10, 0), hole.bottomLeft() + QPointF(10, 0), QStringLiteral("d"),
                  QPointF(c.x() + 2, c.y() + 3));
        if (reinforced)
            Dimension(p, QPointF(ring.left(), ring.bottom() + 4), QPointF(ring.right(), ring.bottom() + 4),
                      QStringLiteral("D"), QPointF(c.x() + 3, ring.bottom() + 12));
    } else {
        Dimension(p, QPointF(hole.left() + 4, hole.top()), QPointF(hole.left() + 4, hole.bottom()),
                  QStringLiteral("a"), QPointF(hole.left() + 6, c.y() + 3));
        Dimension(p, QPointF(hole.left(), hole.top() - 3), QPointF(hole.right(), hole.top() - 3),
                  QStringLiteral("b"), QPointF(c.x() + 2, hole.top() - 5));
        Dimension(p, QPointF(ring.left() - 4, ring.top()), QPointF(ring.left() - 4, ring.bottom()),
                  QStringLiteral("a1"), QPointF(ring.left() - 16, ring.top() + 6));
        Dimension(p, QPointF(ring.left(), ring.bottom() + 4), QPointF(ring.right(), ring.bottom() + 4),
                  QStringLiteral("b1"), QPointF(c.x() + 3, ring.bottom() + 12));
        if (type >= 6) {
            p.drawLine(hole.topRight() + QPointF(-2, 2), hole.topRight() + QPointF(6, -6));
            p.drawText(hole.topRight() + QPointF(6, -6), QStringLiteral("R"));
        }
    }

    // Section through the cut-out axis: the panel thickness Delt_0 and, round the
    // cut-out, the thickness Delt of the reinforced zone (on both faces or on one).
    const double y0 = 118, t0 = 4, grow = 6;
    const double holeHalf = circular ? 10 : 9, ringHalf = circular ? 20 : 17;
    auto band = [&](double x1, double x2, double top, double bottom) {
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(x1, top, x2 - x1, bottom - top));
        p.setBrush(Qt::NoBrush);
    };
    const double cx = c.x();
    if (!reinforced) {
        band(panel.left(), cx - holeHalf, y0, y0 + t0);
        band(cx + holeHalf, panel.right(), y0, y0 + t0);
        Dimension(p, QPointF(panel.left() + 8, y0 - 8), QPointF(panel.left() + 8, y0 + t0 + 8),
                  QStringLiteral("Delt"), QPointF(panel.left() + 12, y0 + t0 + 16));
    } else {
        const double top = symmetric ? y0 - grow / 2 : y0 - grow;
        const double bottom = symmetric ? y0 + t0 + grow / 2 : y0 + t0;
        band(panel.left(), cx - ringHalf, y0, y0 + t0);
        band(cx + ringHalf, panel.right(), y0, y0 + t0);
        band(cx - ringHalf, cx - holeHalf, top, bottom);
        band(cx + holeHalf, cx + ringHalf, top, bottom);
        Dimension(p, QPointF(panel.left() + 8, y0 - 9), QPointF(panel.left() + 8, y0 + t0 + 9),
                  QStringLiteral("Delt_0"), QPointF(panel.left() - 4, y0 + t0 + 20));
        Dimension(p, QPointF(cx + ringHalf + 8, top - 6), QPointF(cx + ringHalf + 8, bottom + 6),
                  QStringLiteral("Delt"), QPointF(cx + ringHalf + 11, bottom + 16));
    }
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(QPointF(cx, y0 - 14), QPointF(cx, y0 + t0 + 14));
    return pixmap;
}

} // namespace fatigue::gui

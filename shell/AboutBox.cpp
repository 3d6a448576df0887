#include "shell/AboutBox.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace fatigue::gui {

QPixmap TAboutBox::ProgramIcon()
{
    QPixmap pixmap(65, 57);
    pixmap.fill(QColor(255, 255, 128));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    // Axes of a fatigue diagram: stress amplitude against lg N.
    p.drawLine(8, 4, 8, 50);
    p.drawLine(8, 50, 61, 50);
    // A falling fatigue curve with its points.
    QPainterPath curve;
    curve.moveTo(10, 10);
    curve.cubicTo(22, 34, 36, 40, 60, 42);
    p.setPen(QPen(Qt::blue, 2));
    p.drawPath(curve);
    p.setBrush(Qt::black);
    p.setPen(Qt::black);
    for (const QPointF& pt : {QPointF(10, 10), QPointF(21, 27), QPointF(34, 36), QPointF(48, 40), QPointF(60, 42)})
        p.drawRect(QRectF(pt.x() - 1.5, pt.y() - 1.5, 3, 3));
    return pixmap;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("О программе"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(266, 168);
    auto* Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(8, 8, 250, 112);
    auto* icon = new QLabel(Panel1);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(ProgramIcon());
    icon->setGeometry(8, 8, 65, 57);
    const char* lines[] = {"Проектирование элементов ", "самолетных конструкций с ", "учетом усталости"};
    const char* names[] = {"ProductName", "Label1", "Version"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(lines[i]), Panel1);
        label->setObjectName(QString::fromLatin1(names[i]));
        label->setGeometry(82, 12 + 18 * i, 164, 18);
    }
    auto* BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(93, 132, 80, 27);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace fatigue::gui

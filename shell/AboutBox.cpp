#include "shell/AboutBox.h"

#include "shell/DialogMetrics.h"
#include "shell/StandardButtons.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <qdrawutil.h>

#include <algorithm>

namespace fatigue::gui {
namespace {

// A panel framed by two bevels of one pixel each: a lowered outer bevel around a
// raised inner one, so that the panel stands in a groove of its own.
class BevelPanel : public QFrame {
public:
    explicit BevelPanel(QWidget* parent) : QFrame(parent) { setContentsMargins(2, 2, 2, 2); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        qDrawShadePanel(&p, rect(), palette(), /*sunken*/ true, 1);
        qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), palette(), /*sunken*/ false, 1);
    }
};

} // namespace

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
    auto* Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* icon = new QLabel(Panel1);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(ProgramIcon());
    icon->setGeometry(8, 8, 65, 57);
    // The title right of the picture, one label a line, each as wide as its text.
    const char* lines[] = {"Проектирование элементов ", "самолетных конструкций с ", "учетом усталости"};
    const char* names[] = {"ProductName", "Label1", "Version"};
    const int lineHeight = fontMetrics().height() + 5;
    int titleWidth = 0;
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(lines[i]), Panel1);
        label->setObjectName(QString::fromLatin1(names[i]));
        label->setGeometry(82, 12 + lineHeight * i, TextWidth(label, label->text()), lineHeight);
        titleWidth = std::max(titleWidth, label->width());
    }
    // The described 266 × 168 unless the title needs more room.
    const QSize panel(std::max(250, 82 + titleWidth + 8), std::max(112, 12 + 3 * lineHeight + 8));
    Panel1->setGeometry(QRect(QPoint(8, 8), panel));
    setFixedSize(std::max(266, panel.width() + 16), std::max(168, panel.height() + 56));
    auto* BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    const QSize button = ButtonSize(BitBtn1);
    BitBtn1->setGeometry(QRect(QPoint((width() - button.width()) / 2, Panel1->geometry().bottom() + 13), button));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    GiveStandardButtonIcons(*this);
}

} // namespace fatigue::gui

/*
 * Lets the base style draw each control, then adds a dotted frame to push buttons focused by
 * keyboard.
 */
#include "shell/ProgramStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QStyleOption>

namespace fatigue::gui {
namespace {

class ProgramStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        // As the style shows focus frames: once the student moves by the keyboard.
        const State focused = State_HasFocus | State_KeyboardFocusChange;
        // Both flags are required; a plain non-zero test would accept either alone.
        if (element != CE_PushButton || (option->state & focused) != focused)
            return;
        // drawRect covers one pixel more than the rectangle's width and height, so -2 at the right
        // and bottom matches 1 at the left and top.
        const QRect inside = subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(1, 1, -2, -2);
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inside);
        painter->restore();
    }
};

} // namespace

// The application takes ownership of the style.
void UseProgramStyle() { QApplication::setStyle(new ProgramStyle); }

} // namespace fatigue::gui

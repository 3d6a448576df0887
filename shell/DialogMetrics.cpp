#include "shell/DialogMetrics.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>

namespace fatigue::gui {

int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()) + 1;
}

int TextWidth(const QWidget* widget, const QString& text) { return TextWidth(widget->fontMetrics(), text); }

QSize ButtonSize(const QAbstractButton* button)
{
    // The text, room for the standard icon beside it, and the style's margins round
    // them (the style's own hint adds a minimum width of its own, wider than 75).
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + 2;
    const int width = TextWidth(button, button->text()) + button->iconSize().width() + 4 + 2 * margin;
    const int height = std::max(button->fontMetrics().height(), button->iconSize().height()) + 6;
    return {std::max(75, width), std::max(25, height)};
}

int ControlHeight(const QWidget* control) { return std::max(21, control->sizeHint().height()); }

int ComboWidthForItems(const QComboBox* box)
{
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, TextWidth(box, box->itemText(i)));
    // The box's own frame and arrow around the text.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QSize needed =
        box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, box->fontMetrics().height()), box);
    return needed.width();
}

void WidenListToItems(QComboBox* box)
{
    QAbstractItemView* list = box->view();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, list->sizeHintForIndex(box->model()->index(i, box->modelColumn())).width());
    int width = widest + 2 * list->frameWidth() + 8;
    if (box->count() > box->maxVisibleItems())
        width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(width);
}

} // namespace fatigue::gui

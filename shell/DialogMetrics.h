#pragma once
// Sizes that follow a widget's font, for the windows that place their controls
// themselves: the described pixel sizes are the least a control gets, and a text
// that needs more (a larger font) makes the control, and so its window, grow.
#include <QFontMetrics>
#include <QSize>
#include <QString>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace fatigue::gui {

// Spacing of the dialogs, in pixels.
constexpr int kMargin = 8; // window edge to its contents
constexpr int kLabelGap = 6; // a label and its control side by side
constexpr int kAboveGap = 2; // a label above its control

// The width a one-line text takes, glyph overhangs included.
int TextWidth(const QFontMetrics& metrics, const QString& text);
int TextWidth(const QWidget* widget, const QString& text);

// A standard OK or Cancel button: 75 × 25, or what its text and an icon need.
QSize ButtonSize(const QAbstractButton* button);
// The height of an edit box or a combo box: 21, or what its font needs.
int ControlHeight(const QWidget* control);
// The width a combo box needs to show its longest item.
int ComboWidthForItems(const QComboBox* box);
// Makes the drop-down list wide enough for every item, however narrow the box.
void WidenListToItems(QComboBox* box);

} // namespace fatigue::gui

#pragma once
// The standard OK and Cancel buttons: every push button captioned "OK" or "Cancel"
// carries the toolkit's tick or cross icon, in every dialog and message box.
class QWidget;

namespace fatigue::gui {

// Gives the OK and Cancel buttons among `window`'s children their standard icons.
void GiveStandardButtonIcons(QWidget& window);

} // namespace fatigue::gui

#pragma once
// What a teacher needs to know to fill a class table: every control of a lab's two
// dialogs by the name a table column or NAME=TEXT uses, with its label as the
// dialog shows it, its kind, its initial text and a combo box's items.
#include <string>

namespace fatigue {

// `fatigue-labs-batch N --controls`: one line a control in dialog order (the identity
// dialog's first), a combo box's items below it as #K.
std::string ControlsText(int number);

// The header row of an empty class table of lab `number`: FioEdit, GrEdit and every
// control of the lab's dialog.
std::string TableTemplate(int number);

// docs/controls.md: every lab's controls.
std::string ControlsDocument();

} // namespace fatigue

#pragma once
// The toolkit's own style with one addition: a focused push button carries a dotted
// frame inside it. The style draws the default button (OK) with the same outline
// whether it has the focus or not, so a student moving by Tab could not see the
// focus arrive on it.
namespace fatigue::gui {

// Makes that style the application's. Call once the toolkit is up, before the first
// window.
void UseProgramStyle();

} // namespace fatigue::gui

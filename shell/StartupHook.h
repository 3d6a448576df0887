#pragma once
// The desktop program calls BeforeFirstShow with its main window, created and about
// to be shown for the first time. The program's own definition does nothing; the
// benchmark build links a definition of its own in its place (the first-frame probe
// that times start-up), so the product never includes benchmark code.
class QWidget;

namespace fatigue::gui {

void BeforeFirstShow(QWidget& mainWindow);

} // namespace fatigue::gui

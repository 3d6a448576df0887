// The benchmark build's start-up hook of the desktop program: the first-frame probe.
#include "bench/FirstFrameProbe.h"

#include "shell/StartupHook.h"

namespace fatigue::gui {

void BeforeFirstShow(QWidget& mainWindow) { bench::InstallFirstFrameProbe(mainWindow); }

} // namespace fatigue::gui

// The default of the start-up hook: nothing happens before the first show. Being in
// the shell's static library, this object is linked only when the program's own
// objects don't define the hook (the benchmark build does).
#include "shell/StartupHook.h"

namespace fatigue::gui {

void BeforeFirstShow(QWidget&) { }

} // namespace fatigue::gui

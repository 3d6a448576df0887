// The desktop program's table of the windows module: loaded from the program's own
// folder the first time it is asked for. Only the program has this definition; what
// links the windows itself takes the linked table (WindowFactories.cpp) instead.
#include "report/ProgramModule.h"
#include "shell/WindowModule.h"

namespace fatigue::gui {

const WindowFactories* LoadWindowFactories(std::string* error)
{
    return static_cast<const WindowFactories*>(LoadProgramModule(kWindowModuleFile, kWindowModuleEntry, error));
}

} // namespace fatigue::gui

// LoadWindowFactories of every program that links the windows itself: the linked
// table, nothing to load. Compiled into each such program (an interface source of
// fatigue_shell), ahead of the libraries, so it stands in for the desktop program's
// loader (WindowModuleLoader.cpp).
#include "shell/WindowModule.h"

namespace fatigue::gui {

const WindowFactories* LoadWindowFactories(std::string*) { return &LinkedWindowFactories(); }

} // namespace fatigue::gui

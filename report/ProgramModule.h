#pragma once
// Modules of the program's own: parts whose libraries most runs never need (the
// toolkit for the batch runner's drawing, pxlib for the fastener database) are
// shared objects beside the program, loaded the first time they are needed.
#include <string>

namespace fatigue {

// Loads `file` from the folder of the running program (never through a search path
// or the current folder, which someone else may control) and returns what its
// extern "C" function `entry` gives. A module loaded once is kept and not asked
// again. nullptr with the reason in *error when it cannot be loaded.
const void* LoadProgramModule(const std::string& file, const char* entry, std::string* error);

} // namespace fatigue

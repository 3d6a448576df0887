/*
 * Caches the drawing module's function table in one pointer: a failed load leaves it null, so the
 * next call tries again.
 */
#include "batch/Drawing.h"

#include "report/ProgramModule.h"

namespace fatigue {
namespace {

const DrawingCommands* loaded = nullptr;

} // namespace

const DrawingCommands* LoadDrawingCommands(std::string* error)
{
    if (!loaded)
        loaded = static_cast<const DrawingCommands*>(LoadProgramModule(kDrawingModuleFile, kDrawingModuleEntry, error));
    return loaded;
}

const DrawingCommands* LoadedDrawingCommands() { return loaded; }

} // namespace fatigue

/*
 * Hands out workbook writers made by a module that is loaded on demand, or, in a build without
 * FATIGUE_WORKBOOK, refuses with a fixed reason.
 */
#include "batch/Results.h"

#ifdef FATIGUE_WORKBOOK
#include "batch/WorkbookModule.h"
#include "report/ProgramModule.h"
#endif

namespace fatigue {

#ifdef FATIGUE_WORKBOOK
namespace {

// The module, loaded once (the loader keeps it); null and *error when it can't be.
const WorkbookModule* Module(std::string* error)
{
    std::string why;
    const auto* module =
        static_cast<const WorkbookModule*>(LoadProgramModule(kWorkbookModuleFile, kWorkbookModuleEntry, &why));
    // *error is touched only on failure, and callers may pass null.
    if (!module && error)
        *error = why;
    return module;
}

} // namespace
#endif

std::unique_ptr<ResultsWriter> WorkbookResults(std::string* error)
{
#ifdef FATIGUE_WORKBOOK
    const WorkbookModule* module = Module(error);
    // Deleting the writer runs the module's code, so the module must stay loaded until then.
    return std::unique_ptr<ResultsWriter>(module ? module->make() : nullptr);
#else
    if (error)
        *error = "built without libxlsxwriter";
    return nullptr;
#endif
}

bool WorkbookLoads(std::string* error)
{
#ifdef FATIGUE_WORKBOOK
    return Module(error) != nullptr;
#else
    if (error)
        *error = "built without libxlsxwriter";
    return false;
#endif
}

// Tells only how the program was built; the module may still fail to load.
bool WorkbookInBuild()
{
#ifdef FATIGUE_WORKBOOK
    return true;
#else
    return false;
#endif
}

} // namespace fatigue

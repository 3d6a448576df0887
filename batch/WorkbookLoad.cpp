#include "batch/Results.h"

#ifdef FATIGUE_WORKBOOK
#include "batch/WorkbookModule.h"
#include "report/ProgramModule.h"
#endif

namespace fatigue {

std::unique_ptr<ResultsWriter> WorkbookResults(std::string* error)
{
#ifdef FATIGUE_WORKBOOK
    std::string why;
    const auto* module =
        static_cast<const WorkbookModule*>(LoadProgramModule(kWorkbookModuleFile, kWorkbookModuleEntry, &why));
    if (!module && error)
        *error = why;
    return std::unique_ptr<ResultsWriter>(module ? module->make() : nullptr);
#else
    if (error)
        *error = "built without libxlsxwriter";
    return nullptr;
#endif
}

bool WorkbookInBuild()
{
#ifdef FATIGUE_WORKBOOK
    return true;
#else
    return false;
#endif
}

} // namespace fatigue

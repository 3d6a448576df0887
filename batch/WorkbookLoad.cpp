#include "batch/Results.h"

#ifdef FATIGUE_WORKBOOK
#include "batch/WorkbookModule.h"
#include "report/ProgramModule.h"
#endif

namespace fatigue {

std::unique_ptr<ResultsWriter> WorkbookResults()
{
#ifdef FATIGUE_WORKBOOK
    std::string why;
    const auto* module =
        static_cast<const WorkbookModule*>(LoadProgramModule(kWorkbookModuleFile, kWorkbookModuleEntry, &why));
    return std::unique_ptr<ResultsWriter>(module ? module->make() : nullptr);
#else
    return nullptr;
#endif
}

} // namespace fatigue

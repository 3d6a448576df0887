#pragma once
// The .xlsx writer of the results table is a module beside the program
// (fatigue-labs-workbook.so): libxlsxwriter brings minizip, zlib and libcrypto, which
// only a run with --results FILE.xlsx needs. WorkbookResults (batch/Results.h) loads
// it through LoadProgramModule the first time.
#include "batch/Results.h"

namespace fatigue {

struct WorkbookModule {
    ResultsWriter* (*make)(); // a new writer, owned by the caller
};

inline constexpr const char* kWorkbookModuleFile = "fatigue-labs-workbook.so";
// The module's one exported function: extern "C" const WorkbookModule* <this name>().
inline constexpr const char* kWorkbookModuleEntry = "fatigue_workbook_module";

} // namespace fatigue

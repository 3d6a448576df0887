// fatigue-labs-batch: a lab run without a screen. The controls of the identity
// dialog and of the lab's input dialog are typed into through the same form model
// the desktop program uses, so the result file is byte-identical to the GUI's.
#include "batch/BatchRun.h"

#ifdef FATIGUE_BATCH_CHARTS
#include "shell/ChartExport.h"
#endif

#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    int code = fatigue::BatchRunFailed;
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
#ifdef FATIGUE_BATCH_CHARTS
        code = fatigue::RunBatch(args, std::cout, std::cerr, fatigue::WriteChartWindow, fatigue::WriteReportPdfFile);
#else
        code = fatigue::RunBatch(args, std::cout, std::cerr);
#endif
    } catch (const std::bad_alloc&) {
        // A table of huge cells can take more memory than there is. A run cut off by
        // it has already said so; this is whatever else ran out.
        std::cout.flush();
        std::cerr << "fatigue-labs-batch: not enough memory, stopped\n";
        code = fatigue::BatchRunFailed;
    }
#ifdef FATIGUE_BATCH_CHARTS
    fatigue::EndChartToolkit();
#endif
    return code;
}

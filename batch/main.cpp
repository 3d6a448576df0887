// fatigue-labs-batch: a lab run without a screen. The controls of the identity
// dialog and of the lab's input dialog are typed into through the same form model
// the desktop program uses, so the result file is byte-identical to the GUI's.
#include "batch/BatchRun.h"

#ifdef FATIGUE_BATCH_CHARTS
#include "shell/ChartExport.h"
#endif

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef FATIGUE_BATCH_CHARTS
    const int code = fatigue::RunBatch(args, std::cout, std::cerr, fatigue::WriteChartWindow);
    fatigue::EndChartToolkit();
    return code;
#else
    return fatigue::RunBatch(args, std::cout, std::cerr);
#endif
}

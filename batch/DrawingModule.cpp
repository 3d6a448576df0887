// The drawing module of fatigue-labs-batch: the commands that need the toolkit, built
// over the desktop program's windows so a picture is what the window shows.
#include "batch/Drawing.h"
#include "shell/ChartExport.h"

namespace {

const fatigue::DrawingCommands kCommands{
    fatigue::WriteChartWindow,
    fatigue::WriteReportPdfFile,
    fatigue::EndChartToolkit,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const fatigue::DrawingCommands* fatigue_drawing_commands()
{
    return &kCommands;
}

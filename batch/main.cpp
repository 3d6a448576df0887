// fatigue-labs-batch: a lab run without a screen. The controls of the identity
// dialog and of the lab's input dialog are typed into through the same form model
// the desktop program uses, so the result file is byte-identical to the GUI's.
#include "batch/BatchRun.h"
#include "report/FileAccess.h"
#ifdef FATIGUE_BATCH_CHARTS
#include "batch/Drawing.h"
#endif

#include <iostream>
#include <new>

namespace {

// Builds with the desktop program have the drawing module; --chart loads it.
fatigue::ChartWriter ChartWriterOfBuild()
{
#ifdef FATIGUE_BATCH_CHARTS
    return [](fatigue::Lab& lab, const std::string& file, std::string* error) {
        const fatigue::DrawingCommands* drawing = fatigue::LoadDrawingCommands(error);
        return drawing && drawing->writeChartWindow(lab, file, error);
    };
#else
    return {};
#endif
}

// The same module prints reports for --pdf.
fatigue::ReportPdfWriter PdfWriterOfBuild()
{
#ifdef FATIGUE_BATCH_CHARTS
    return [](const std::string& report, const std::string& title, const std::string& file, std::string* note,
              std::string* error) {
        const fatigue::DrawingCommands* drawing = fatigue::LoadDrawingCommands(error);
        return drawing && drawing->writeReportPdf(report, title, file, note, error);
    };
#else
    return {};
#endif
}

} // namespace

int main(int argc, char** argv)
{
    int code = fatigue::BatchRunFailed;
    fatigue::UseUsableTemporaryFolder(); // for workbooks and the drawing toolkit
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        code = fatigue::RunBatch(args, std::cout, std::cerr, ChartWriterOfBuild(), PdfWriterOfBuild());
    } catch (const std::bad_alloc&) {
        // A table of huge cells can take more memory than there is. A run cut off by
        // it has already said so; this is whatever else ran out.
        std::cout.flush();
        std::cerr << "fatigue-labs-batch: недостаточно памяти, работа остановлена\n";
        code = fatigue::BatchRunFailed;
    }
#ifdef FATIGUE_BATCH_CHARTS
    if (const fatigue::DrawingCommands* drawing = fatigue::LoadedDrawingCommands())
        drawing->endToolkit();
#endif
    return code;
}

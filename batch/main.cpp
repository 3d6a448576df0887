// fatigue-labs-batch: a lab run without a screen. The controls of the identity
// dialog and of the lab's input dialog are typed into through the same form model
// the desktop program uses, so the result file is byte-identical to the GUI's.
#include "batch/BatchRun.h"
#include "report/FileAccess.h"
#ifdef FATIGUE_BATCH_CHARTS
#include "batch/Drawing.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <new>
#include <unistd.h>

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

// A standard stream the caller closed (">&-") is held by a read-only /dev/null: no
// report or table the run opens can take its number and receive the messages, and
// a write to it fails as a write to a closed stream should.
void HoldClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int held = ::open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) {
                ::dup2(held, fd);
                ::close(held);
            }
        }
}

// Results on standard output reach their file or pipe for sure only once it is
// closed: a failure then fails the call.
int CloseResultsOutput(const std::vector<std::string>& args, int code)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--results" && args[i + 1] == "-") {
            std::cout.flush();
            if (std::fclose(stdout) != 0 && code != fatigue::BatchUsage) {
                std::cerr << fatigue::OutputFailure("- (standard output)", std::strerror(errno)) << "\n";
                return fatigue::BatchRunFailed;
            }
            break;
        }
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    HoldClosedStandardStreams();
    int code = fatigue::BatchRunFailed;
    fatigue::UseUsableTemporaryFolder(); // for workbooks and the drawing toolkit
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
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
    return CloseResultsOutput(args, code);
}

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

// What goes to standard output through std::cout, passed on to the C library's
// stream, with the cause of the first write that fails (a full disk, a closed pipe,
// a stream the caller closed): the library drops the unwritten bytes and forgets
// why, so by the time the output is closed only this still knows.
class WatchedOutput : public std::streambuf {
public:
    explicit WatchedOutput(std::streambuf* inner) : inner_(inner) { }
    int failure() const { return failure_; }
    void failed(int cause)
    {
        if (failure_ == 0)
            failure_ = cause != 0 ? cause : EIO;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        errno = 0;
        const int_type put = inner_->sputc(traits_type::to_char_type(c));
        if (traits_type::eq_int_type(put, traits_type::eof()))
            failed(errno);
        return put;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        errno = 0;
        const std::streamsize put = inner_->sputn(s, n);
        if (put < n)
            failed(errno);
        return put;
    }
    int sync() override
    {
        errno = 0;
        const int synced = inner_->pubsync();
        if (synced != 0)
            failed(errno);
        return synced;
    }

private:
    std::streambuf* inner_;
    int failure_ = 0;
};

// Everything the runner prints reaches its file or pipe for sure only once standard
// output is closed: a write that failed on the way, or the close, fails the call, as
// it does GNU tools that had output to write (a closed standard output, held by a
// read-only /dev/null, fails the first write). Unusable arguments keep their code.
int CloseStandardOutput(WatchedOutput& watched, int code)
{
    std::cout.flush();
    errno = 0;
    if (std::fclose(stdout) != 0)
        watched.failed(errno);
    if (watched.failure() == 0 || code == fatigue::BatchUsage)
        return code;
    std::cerr << fatigue::OutputFailure("- (standard output)", std::strerror(watched.failure())) << "\n";
    return fatigue::BatchRunFailed;
}

} // namespace

int main(int argc, char** argv)
{
    HoldClosedStandardStreams();
    WatchedOutput watched(std::cout.rdbuf());
    std::cout.rdbuf(&watched);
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
    code = CloseStandardOutput(watched, code);
    std::cout.rdbuf(nullptr); // nothing more is written; `watched` ends here
    return code;
}

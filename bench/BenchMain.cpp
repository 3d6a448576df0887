// fatigue-bench: runs every benchmark family in a temporary current folder and prints
// one table of ratios against their targets. Google Benchmark's flags work as usual
// (--benchmark_filter=lab to run only some families).
#include "bench/Figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Google Benchmark's own report is replaced by the table; this one only passes on
// the errors of benchmarks that could not run.
class ErrorReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::string folder = (std::filesystem::temp_directory_path() / "fatigue-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("fatigue-bench: temporary folder");
        return 1;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    using namespace fatigue::bench;
    RegisterStartup();
    RegisterLabRuns();
    RegisterSolver();
    RegisterViewer();
    RegisterWindows();
    ErrorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintTable();

    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}

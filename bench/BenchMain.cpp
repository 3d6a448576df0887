// fatigue-bench: runs every benchmark family in a temporary current folder in RAM
// (/dev/shm) and prints one table of ratios against their targets. Google
// Benchmark's flags work as usual (--benchmark_filter=lab to run only some families).
// Exits 1 when a figure with a target misses it or a figure could not be measured.
//   --markdown FILE [--markdown-section NAME]
// also writes the table of a full run (no filter) into FILE, between the lines
// "<!-- NAME: written by fatigue-bench -->" and "<!-- end of NAME -->" (NAME
// "last-run" unless given).
#include "bench/Figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fatigue::bench {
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

constexpr long kTmpfsMagic = 0x01021994;

bool OnTmpfs(const fs::path& folder)
{
    struct statfs info { };
    return statfs(folder.c_str(), &info) == 0 && info.f_type == kTmpfsMagic;
}

// A fresh folder below `parent`, or "" when none can be made.
std::string MakeFolder(const fs::path& parent, const char* prefix)
{
    std::string folder = (parent / (std::string(prefix) + "-XXXXXX")).string();
    return mkdtemp(folder.data()) ? folder : std::string();
}

std::string ramFolder;
std::string diskFolder;

// The machine's load average over the last minute, as the kernel gives it.
std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string oneMinute;
    in >> oneMinute;
    return oneMinute.empty() ? "?" : oneMinute;
}

std::string loadAtStart;

// Replaces the block of `section` in the Markdown file with the table.
bool WriteMarkdown(const std::string& file, const std::string& section, const std::string& table)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    const std::string begin = "<!-- " + section + ": written by fatigue-bench -->\n";
    const std::string end = "<!-- end of " + section + " -->\n";
    const size_t from = content.find(begin);
    const size_t to = from == std::string::npos ? std::string::npos : content.find(end, from);
    if (to == std::string::npos)
        return false;
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    std::string block = begin + "```\n" + table + "```\n\n(" + date + ", " +
                        std::to_string(std::thread::hardware_concurrency()) + " cores, " +
                        (ramFolder.empty() ? "no RAM folder" : "files in /dev/shm") + ", load average " + loadAtStart +
                        " at the start and " + LoadAverage() + " at the end)\n" + end;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content.substr(0, from) << block << content.substr(to + end.size());
    return static_cast<bool>(out);
}

} // namespace

const std::string& RamFolder() { return ramFolder; }
const std::string& DiskFolder() { return diskFolder; }

} // namespace fatigue::bench

int main(int argc, char** argv)
{
    using namespace fatigue::bench;
    if (argc == 2 && std::strncmp(argv[1], kColdShowOption, std::strlen(kColdShowOption)) == 0)
        return ColdShowMain(argv[1] + std::strlen(kColdShowOption));
    // Our own options, and whether the run is filtered, before Google Benchmark takes
    // its flags out of argv.
    std::string markdown, section = "last-run";
    bool filtered = false, sectionNamed = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--markdown") == 0 && i + 1 < argc) {
            markdown = argv[++i];
        } else if (std::strcmp(argv[i], "--markdown-section") == 0 && i + 1 < argc) {
            section = argv[++i];
            sectionNamed = true;
        } else {
            filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The lab runs write into RAM, so that the file figures measure the program and
    // not the disk; the disk figure runs in a folder beside the program.
    if (OnTmpfs("/dev/shm"))
        ramFolder = MakeFolder("/dev/shm", "fatigue-bench");
    std::error_code ec;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && !OnTmpfs(programFolder))
        diskFolder = MakeFolder(programFolder, "bench-disk");
    const std::string work = !ramFolder.empty() ? ramFolder : MakeFolder(fs::temp_directory_path(), "fatigue-bench");
    if (work.empty()) {
        std::perror("fatigue-bench: temporary folder");
        return 1;
    }
    const fs::path previous = fs::current_path();
    fs::current_path(work);

    loadAtStart = LoadAverage();
    RegisterStartup();
    RegisterLabRuns();
    RegisterBatch();
    RegisterSolver();
    RegisterForms();
    RegisterViewer();
    RegisterWindows();
    ErrorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string table = Table();
    std::fputs(table.c_str(), stdout);
    std::fflush(stdout);

    fs::current_path(previous);
    fs::remove_all(work, ec);
    if (!diskFolder.empty())
        fs::remove_all(diskFolder, ec);
    if (!markdown.empty()) {
        // A filtered run replaces only a block it names itself (the window rows under
        // Xvfb, say), never the full run's.
        if (filtered && !sectionNamed)
            std::fprintf(stderr, "fatigue-bench: a filtered run does not replace the table in %s\n", markdown.c_str());
        else if (!WriteMarkdown(markdown, section, table))
            std::fprintf(stderr, "fatigue-bench: no \"%s\" block in %s: table not written\n", section.c_str(),
                         markdown.c_str());
        else
            std::printf("(table written into %s)\n", markdown.c_str());
    }
    // A targeted row that misses, or one that could not be measured, fails the run.
    int missed = 0;
    for (const Figure& f : Figures())
        missed += !f.note.empty() || (!f.reportedOnly() && !f.holds());
    if (missed > 0)
        std::fprintf(stderr, "fatigue-bench: %d figure(s) missed their target or were not measured\n", missed);
    return missed > 0 ? 1 : 0;
}

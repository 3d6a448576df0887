// Special files where fatigue-labs-batch writes a result file, a chart or a results
// table, or reads a class table: a symbolic link (to a file outside the folder, to nowhere, to a
// device), a FIFO, a folder, a device, a table larger than the limit. No case may
// hang, write through a link or report success for a file it did not write; each
// ends with its exit code and a message that names the file and the cause, and the
// file outside the folder stays as it was.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

using testing_support::NotWritten;
using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

const std::string kLink = "это символическая ссылка, а не обычный файл";
const std::string kFifo = "это именованный канал (FIFO), а не обычный файл";
const std::string kTable = "FioEdit,Edit1\nИванов,1\n";

enum class Kind {
    LinkOutside, // a link to a file outside the folder
    DanglingLink, // a link to a file outside the folder that does not exist
    LinkToFull, // a link to the device that is always full
    LinkToZero, // a link to the device of endless zero bytes
    Fifo,
    Folder,
    Oversized, // a sparse file one byte above 64 MiB
};

// The folder the run happens in, inside the test's temporary folder, and the files
// outside it that links point to.
struct Folders {
    TempDir root;
    fs::path outside = fs::path(root.path()) / "outside.txt";
    fs::path missing = fs::path(root.path()) / "missing.txt";
    Folders()
    {
        WriteFile(outside.string(), kTable);
        fs::create_directory("run");
        fs::current_path("run");
    }
    void place(Kind kind, const std::string& name) const
    {
        switch (kind) {
        case Kind::LinkOutside: fs::create_symlink(outside, name); break;
        case Kind::DanglingLink: fs::create_symlink(missing, name); break;
        case Kind::LinkToFull: fs::create_symlink("/dev/full", name); break;
        case Kind::LinkToZero: fs::create_symlink("/dev/zero", name); break;
        case Kind::Fifo: ASSERT_EQ(mkfifo(name.c_str(), 0644), 0) << std::strerror(errno); break;
        case Kind::Folder: fs::create_directory(name); break;
        case Kind::Oversized:
            WriteFile(name, kTable);
            fs::resize_file(name, (std::uintmax_t(64) << 20) + 1);
            break;
        }
    }
};

bool ResultFileWritten() { return fs::is_regular_file(fs::symlink_status("Lab2_1.res")); }

} // namespace

TEST(NonRegularFiles, AreRefusedWithTheirExitCodeAndAMessageNamingTheFile)
{
    struct Case {
        const char* what;
        std::vector<std::string> args; // after the lab's number
        std::string name; // where the special file stands
        Kind kind;
        int code;
        std::string err; // the first line of standard error
        bool report; // the result file was written
        bool charts = false;
    };
    const std::string usage = "fatigue-labs-batch: не удается прочитать t.csv: ";
    const Case cases[] = {
        {"result file: link outside", {}, "Lab2_1.res", Kind::LinkOutside, 1, NotWritten("Lab2_1.res", kLink), false},
        {"result file: dangling link", {}, "Lab2_1.res", Kind::DanglingLink, 1, NotWritten("Lab2_1.res", kLink), false},
        {"result file: link to /dev/full",
         {},
         "Lab2_1.res",
         Kind::LinkToFull,
         1,
         NotWritten("Lab2_1.res", kLink),
         false},
        {"result file: FIFO", {}, "Lab2_1.res", Kind::Fifo, 1, NotWritten("Lab2_1.res", kFifo), false},
        {"result file: folder",
         {},
         "Lab2_1.res",
         Kind::Folder,
         1,
         NotWritten("Lab2_1.res", std::strerror(EISDIR)),
         false},
        {"chart: link outside",
         {"--chart", "c.png"},
         "c.png",
         Kind::LinkOutside,
         1,
         NotWritten("c.png", kLink),
         true,
         true},
        {"chart: dangling link",
         {"--chart", "c.pdf"},
         "c.pdf",
         Kind::DanglingLink,
         1,
         NotWritten("c.pdf", kLink),
         true,
         true},
        {"chart: link to /dev/full",
         {"--chart", "c.pdf"},
         "c.pdf",
         Kind::LinkToFull,
         1,
         NotWritten("c.pdf", kLink),
         true,
         true},
        {"chart: FIFO", {"--chart", "c.png"}, "c.png", Kind::Fifo, 1, NotWritten("c.png", kFifo), true, true},
        {"chart: folder",
         {"--chart", "c.pdf"},
         "c.pdf",
         Kind::Folder,
         1,
         NotWritten("c.pdf", std::strerror(EISDIR)),
         true,
         true},
        {"results table: link outside",
         {"--results", "r.csv"},
         "r.csv",
         Kind::LinkOutside,
         1,
         NotWritten("r.csv", kLink),
         true},
        {"results table: FIFO", {"--results", "r.csv"}, "r.csv", Kind::Fifo, 1, NotWritten("r.csv", kFifo), true},
        {"table: folder", {"--table", "t.csv"}, "t.csv", Kind::Folder, 2, usage + std::strerror(EISDIR), false},
        {"table: FIFO", {"--table", "t.csv"}, "t.csv", Kind::Fifo, 2, usage + "Is a FIFO, not a regular file", false},
        {"table: /dev/zero",
         {"--table", "t.csv"},
         "t.csv",
         Kind::LinkToZero,
         2,
         usage + "Is a device, not a regular file",
         false},
        {"table: above 64 MiB",
         {"--table", "t.csv"},
         "t.csv",
         Kind::Oversized,
         2,
         usage + "Larger than the limit of 64 MiB",
         false},
        // Reading goes through a link: the table is an ordinary file there.
        {"table: link to a table", {"--table", "t.csv"}, "t.csv", Kind::LinkOutside, 0, "", true},
    };
    for (const Case& c : cases) {
        if (c.charts && !FATIGUE_WITH_GUI)
            continue;
        SCOPED_TRACE(c.what);
        Folders folders;
        folders.place(c.kind, c.name);
        std::vector<std::string> args = {"2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out, err;
        EXPECT_EQ(RunBatchProgram(args, &out, &err), c.code);
        EXPECT_EQ(err.substr(0, err.find('\n')), c.err);
        EXPECT_EQ(ResultFileWritten(), c.report);
        // Whatever stood there still does, and nothing outside the folder changed.
        EXPECT_TRUE(fs::exists(fs::symlink_status(c.name)));
        EXPECT_EQ(ReadFile(folders.outside.string()), kTable);
        EXPECT_FALSE(fs::exists(folders.missing));
        if (c.kind == Kind::Folder) {
            EXPECT_TRUE(fs::is_empty(c.name));
        }
    }
}

// A PNG or PDF that can't be written whole (a full disk, here a file-size limit just
// above the report) is reported with the reason, and no broken picture is left.
TEST(NonRegularFiles, AChartCutShortIsReportedAndRemoved)
{
    if (!FATIGUE_WITH_GUI)
        GTEST_SKIP() << "built without charts";
    for (const std::string chart : {"c.png", "c.pdf"}) {
        SCOPED_TRACE(chart);
        TempDir dir;
        ASSERT_EQ(RunBatchProgram({"2"}), 0);
        const std::string report = ReadFile("Lab2_1.res");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = report.size() + 512;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        std::string out, err;
        const int code = RunBatchProgram({"2", "--chart", chart}, &out, &err);
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(out, "Результаты в файле: Lab2_1.res\n");
        EXPECT_EQ(err, NotWritten(chart, std::strerror(EFBIG)) + "\n");
        EXPECT_FALSE(fs::exists(chart));
        EXPECT_EQ(ReadFile("Lab2_1.res"), report);
    }
}

// A chart name that is not UTF-8 would be written under another name: refused.
TEST(NonRegularFiles, AChartNameThatIsNotUtf8IsRefused)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--chart", "c\xFF.png"}, &out, &err), 2);
    EXPECT_EQ(err.substr(0, err.find('\n')), "fatigue-labs-batch: имя файла графика \"c\\xFF.png\" — не текст UTF-8");
    EXPECT_EQ(out, "");
    EXPECT_TRUE(fs::is_empty("."));
}

// Drawing a chart needs the toolkit, which looks for the user's runtime folder: with
// none, it gets a private one that is gone after the run, and says nothing about it.
TEST(NonRegularFiles, AChartRunLeavesNoRuntimeFolderAndNoWarning)
{
    if (!FATIGUE_WITH_GUI)
        GTEST_SKIP() << "built without charts";
    TempDir dir;
    fs::create_directory("tmp");
    const std::string tmp = fs::absolute("tmp").string();
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtime = savedRuntime ? savedRuntime : "";
    const char* savedTmp = std::getenv("TMPDIR");
    const std::string tmpdir = savedTmp ? savedTmp : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", tmp.c_str(), 1);
    std::string out, err;
    const int code = RunBatchProgram({"2", "--chart", "c.png"}, &out, &err);
    savedRuntime ? setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    savedTmp ? setenv("TMPDIR", tmpdir.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(fs::is_regular_file("c.png"));
    EXPECT_TRUE(fs::is_empty("tmp"));
}

// A table within the limit can still hold cells larger than the memory allowed: the
// run that runs out (or the call, when reading does) ends with a message and exit 1,
// never with an uncaught exception, and the other rows are run.
TEST(NonRegularFiles, MemoryRunningOutIsAMessageNotACrash)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
#else
    TempDir dir;
    WriteFile("big.csv", "FioEdit,Edit1\n" + std::string(60 << 20, 'A') + ",1\nB,2\n");
    rlimit saved{};
    getrlimit(RLIMIT_AS, &saved);
    rlimit limited = saved;
    limited.rlim_cur = rlim_t(320) << 20;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    std::string out, err;
    const int code = RunBatchProgram({"2", "--table", "big.csv"}, &out, &err);
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_EQ(code, 1) << err;
    const bool runStopped = err.find("строка 2: Недостаточно памяти: расчет прерван\n") != std::string::npos;
    const bool callStopped = err == "fatigue-labs-batch: недостаточно памяти, работа остановлена\n";
    EXPECT_TRUE(runStopped || callStopped) << err.substr(0, 300);
    if (runStopped) {
        EXPECT_NE(out.find("строка 3: Результаты в файле: Lab2_2.res\n"), std::string::npos) << out.substr(0, 300);
    }
#endif
}

// ResultFile: UTF-8 in, cp1251 out, CR LF after every line and no other control
// character; output errors surface after the statement that caused them, name the
// file and the cause, and the file keeps what reached it; a name that is not a plain
// file name in the current folder, or anything there but a regular file, is refused.
#include "numeric/Faults.h"
#include "report/ResultFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

using namespace fatigue;
using testing_support::NotWritten;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// Every entry below `root`, as paths relative to it.
std::vector<std::string> Listing(const fs::path& root)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ResultFile, WritesCp1251LinesEndingInCrLf)
{
    TempDir dir;
    WriteFile("r.res", std::string(500, 'x')); // an existing file is replaced
    ResultFile f;
    f.create("r.res");
    f.text("  Sigma_b=");
    f.number(480, 3, 1);
    f.text("МПа");
    f.character(',');
    f.integer(-12);
    f.endLine();
    f.endLine(); // an empty line
    f.text("—№€"); // the frames' em dash and other non-letters of the code page
    f.endLine();
    f.close();
    EXPECT_EQ(ReadFile("r.res"), "  Sigma_b=480.0\xCC\xCF\xE0,-12\r\n\r\n\x97\xB9\x88\r\n");
}

TEST(ResultFile, CharactersTheCodePageCantHoldAndControlCharactersBecomeQuestionMarks)
{
    struct Case {
        std::string utf8, bytes;
    };
    const Case cases[] = {
        {"a李b", "a?b"},
        {std::string("Группа") + "★", "\xC3\xF0\xF3\xEF\xEF\xE0?"},
        {"x😀y", "x?y"}, // four-byte sequence: one "?"
        {"p\xFFq", "p?q"}, // a byte that is not UTF-8
        {"end\xD0", "end?"}, // a sequence cut off at the end
        // No typed text may end a report line or break its columns.
        {"A\r\nB", "A??B"},
        {"\x1B[31mred\x07", "?[31mred?"},
        {"tab\tdel\x7F", "tab?del?"},
        {std::string("nul\0x", 5), "nul?x"},
        {"c1\u0085 ls\u2028", "c1? ls?"}, // the C1 next line and the line separator
        {"Иванов\nА.", "\xC8\xE2\xE0\xED\xEE\xE2?\xC0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        TempDir dir;
        ResultFile f;
        f.create("r.res");
        f.text(c.utf8);
        f.endLine();
        f.close();
        EXPECT_EQ(ReadFile("r.res"), c.bytes + "\r\n");
    }
    TempDir dir;
    ResultFile f;
    f.create("r.res");
    f.character('\n');
    f.character(',');
    f.endLine();
    f.close();
    EXPECT_EQ(ReadFile("r.res"), "?,\r\n");
}

TEST(ResultFile, NumbersThatCantBeWrittenAreFaults)
{
    struct Case {
        Ext x;
        const char* fault;
    };
    const Case cases[] = {
        {std::numeric_limits<long double>::quiet_NaN(), "Invalid floating point operation"},
        {std::numeric_limits<long double>::infinity(), "Floating point overflow"},
        {-std::numeric_limits<long double>::infinity(), "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        TempDir dir;
        ResultFile f;
        f.create("r.res");
        f.text("x=");
        try {
            f.number(c.x, 5, 2);
            ADD_FAILURE() << "written";
        } catch (const FloatFault& e) {
            EXPECT_STREQ(e.what(), c.fault);
        }
    }
}

TEST(ResultFile, RefusesNamesThatAreNotPlainNamesInTheCurrentFolder)
{
    TempDir dir;
    fs::create_directory("run");
    fs::current_path("run");
    // A folder the variant could climb out of.
    fs::create_directory("Lab2_1");
    const std::vector<std::string> before = Listing(dir.path());
    const bool absentBefore = !fs::exists("/tmp/Lab2_1.res");
    struct Case {
        const char* name;
        const char* shown; // the name as the message shows it
        std::string cause;
    };
    const std::string forbidden = ", недопустимый в имени файла";
    const auto holds = [&](const char* what) { return std::string("имя содержит ") + what + forbidden; };
    const Case cases[] = {
        {"Lab2_1/../../escaped.res", "Lab2_1/../../escaped.res", holds("символ «/»")},
        {"Lab2_/tmp/x.res", "Lab2_/tmp/x.res", holds("символ «/»")},
        {"/tmp/Lab2_1.res", "/tmp/Lab2_1.res", holds("символ «/»")},
        {"Lab2_..\\x.res", "Lab2_..\\x.res", holds("символ «\\»")},
        {"Lab2_a\\b.res", "Lab2_a\\b.res", holds("символ «\\»")},
        {"Lab2_?.res", "Lab2_?.res", holds("символ «?»")},
        {"Lab2_*.res", "Lab2_*.res", holds("символ «*»")},
        {"Lab2_1:2.res", "Lab2_1:2.res", holds("символ «:»")},
        {"Lab2_\"1\".res", "Lab2_\"1\".res", holds("символ «\"»")},
        {"Lab2_<1>.res", "Lab2_<1>.res", holds("символ «<»")},
        {"Lab2_1|2.res", "Lab2_1|2.res", holds("символ «|»")},
        // Control characters are named by escapes, in the name as well.
        {"Lab2_\t.res", "Lab2_\\t.res", holds("управляющий символ \\t")},
        {"Lab2_\x7F.res", "Lab2_\\x7F.res", holds("управляющий символ \\x7F")},
        {"", "", "это не имя файла"},
        {".", ".", "это не имя файла"},
        {"..", "..", "это не имя файла"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultFile f;
        try {
            f.create(c.name);
            ADD_FAILURE() << "created";
        } catch (const OutputError& e) {
            EXPECT_EQ(e.what(), NotWritten(c.shown, c.cause));
            EXPECT_NE(e.code(), 0);
        }
        EXPECT_EQ(Listing(dir.path()), before);
    }
    if (absentBefore) {
        EXPECT_FALSE(fs::exists("/tmp/Lab2_1.res"));
    }
    // Blanks, Cyrillic, dots and brackets are fine.
    for (const std::string name : {"Lab2_ 1 .res", "Lab2_№ 1.res", "Lab2_1.2.res", "Lab2_(1).res"}) {
        ResultFile f;
        EXPECT_NO_THROW(f.create(name)) << name;
        EXPECT_NO_THROW(f.close()) << name;
        EXPECT_TRUE(fs::exists(name)) << name;
    }
}

TEST(ResultFile, OutputErrorsSurfaceAfterTheStatementAndKeepWhatWasWritten)
{
    struct Case {
        const char* what;
        std::function<bool()> prepare; // false: this case can't be set up here
        int line; // the line whose end raised the error (0: create)
        int errnum; // kAnyError: whatever the system says
        size_t bytesKept;
        std::string refusal = {}; // the cause, when it is not the system's
    };
    constexpr int kAnyError = -1;
    const std::string line = "0123456789012345678"; // 19 characters and CR LF: 21 bytes
    const Case cases[] = {
        {"a folder of that name", [] { return fs::create_directory("r.res"); }, 0, EISDIR, 0},
        // A link is never written through, not even to a device.
        {"a link to a full disk",
         [] {
             fs::create_symlink("/dev/full", "r.res");
             return true;
         },
         0, ELOOP, 0, "это символическая ссылка, а не обычный файл"},
        // A file-size limit in the middle of the third line: two lines and a part stay.
        {"a size limit",
         [] {
             rlimit limit{50, RLIM_INFINITY};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         3, EFBIG, 50},
        {"a write-protected file",
         [] {
             WriteFile("r.res", "old");
             fs::permissions("r.res", fs::perms::owner_read);
             return geteuid() != 0; // the superuser writes anyway
         },
         0, EACCES, 3},
        // A folder nobody may write in: one made so, or for the superuser the kernel's.
        {"a write-protected folder",
         [] {
             if (geteuid() != 0) {
                 fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
                 return true;
             }
             return fs::is_directory("/sys/kernel") && chdir("/sys/kernel") == 0;
         },
         0, kAnyError, 0},
    };
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (!c.prepare()) {
            std::cout << "skipped: " << c.what << " (can't be set up here)\n";
            continue;
        }
        int failedAt = -1;
        int errnum = 0;
        {
            ResultFile f;
            try {
                f.create("r.res");
                for (int i = 1; i <= 5; ++i) {
                    failedAt = i;
                    f.text(line);
                    f.endLine();
                }
                failedAt = 6;
                f.close();
            } catch (const OutputError& e) {
                EXPECT_EQ(e.what(), NotWritten("r.res", c.refusal.empty() ? std::strerror(e.code()) : c.refusal));
                errnum = e.code();
            }
            if (failedAt < 0)
                failedAt = 0;
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(failedAt, c.line);
        if (c.errnum == kAnyError) {
            EXPECT_NE(errnum, 0);
            EXPECT_FALSE(fs::exists("r.res"));
        } else {
            EXPECT_EQ(errnum, c.errnum);
        }
        if (fs::is_regular_file("r.res")) {
            const std::string kept = ReadFile("r.res");
            EXPECT_EQ(kept.size(), c.bytesKept);
            if (c.errnum == EFBIG) { // exactly the start of what was written
                EXPECT_EQ(kept, (line + "\r\n" + line + "\r\n" + line + "\r\n").substr(0, c.bytesKept));
            }
        }
    }
}

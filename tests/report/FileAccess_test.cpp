// What the program's file access promises beyond the special files the batch tests
// set up: a write the disk refuses names the file and the system's reason; a quoted
// text shows every control character and is cut at its length.
#include "numeric/Faults.h"
#include "report/FileAccess.h"
#include "report/ShownText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace fatigue;
using testing_support::NotWritten;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(FileAccess, AWriteTheDiskRefusesNamesTheFileAndTheReason)
{
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full here";
    try {
        WriteAll(fd, "report", "Lab2_1.res");
        ADD_FAILURE() << "written";
    } catch (const OutputError& e) {
        EXPECT_EQ(e.code(), ENOSPC);
        EXPECT_EQ(e.what(), NotWritten("Lab2_1.res", std::strerror(ENOSPC)));
    }
    ::close(fd);
}

TEST(FileAccess, AFileIsReadWholeUpToItsLimitAndNoFurther)
{
    TempDir dir;
    WriteFile("t.csv", "0123456789");
    std::string bytes;
    EXPECT_EQ(ReadRegularFile("t.csv", 10, &bytes), "");
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(ReadRegularFile("t.csv", 9, &bytes), "Larger than the limit of 9 bytes");
    EXPECT_EQ(bytes, "");
    WriteFile("empty.csv", "");
    EXPECT_EQ(ReadRegularFile("empty.csv", 10, &bytes), "");
    // A file whose size the system does not know beforehand is cut off at the limit.
    EXPECT_EQ(ReadRegularFile("/proc/self/status", 16, &bytes), "Larger than the limit of 16 bytes");
    EXPECT_EQ(SizeText(size_t(64) << 20), "64 MiB");
    EXPECT_EQ(SizeText(size_t(512) << 10), "512 KiB");
}

TEST(FileAccess, AReadInPiecesThatFailsGivesOnlyTheBytesItRead)
{
    TempDir dir;
    WriteFile("t.csv", "0123456789");
    const int fd = ::open("t.csv", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string bytes;
    EXPECT_EQ(ReadAt(fd, 4, 100, &bytes), "");
    EXPECT_EQ(bytes, "456789");
    ::close(fd);
    // A descriptor the system won't read from: the reason, and no bytes it never read.
    const int written = ::open("t.csv", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(written, 0);
    EXPECT_EQ(ReadAt(written, 0, 100, &bytes), std::strerror(EBADF));
    EXPECT_EQ(bytes, "");
    ::close(written);
}

TEST(ShownText, ControlCharactersAreShownAndLongTextsCut)
{
    struct Case {
        std::string text;
        size_t length;
        std::string shown;
    };
    const Case cases[] = {
        {"Lab2_1.res", 80, "Lab2_1.res"},
        {"Иванов", 6, "Иванов"}, // characters, not bytes
        {"a\r\nb\tc", 80, "a\\r\\nb\\tc"},
        {"\x1B[2J\x07\x7F", 80, "\\x1B[2J\\x07\\x7F"},
        {std::string("n\0l", 3), 80, "n\\x00l"},
        {"c1\u0085 ls\u2028", 80, "c1\\u0085 ls\\u2028"},
        {"p\xFFq\xD0", 80, "p\\xFFq\\xD0"}, // bytes that are not UTF-8
        {"Иванов", 5, "Иван…"},
        {"abcdef", 3, "ab…"},
        {"ab\ncd", 4, "ab…"}, // an escape is never cut in half
        {std::string(1 << 20, 'x'), 10, "xxxxxxxxx…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ShownText(c.text, c.length), c.shown);
    }
}

// A file one writer holds is refused to every other writer, whole or line by line,
// and keeps what the first one writes; once it is closed the next writer may go on.
TEST(FileAccess, ASecondWriterOfAFileIsToldItIsBusy)
{
    TempDir dir;
    const int first = OpenForReplacing("Lab2_1.res");
    WriteAll(first, "first", "Lab2_1.res");
    for (const auto& second : std::vector<std::function<void()>>{
             [] { ::close(OpenForReplacing("Lab2_1.res")); },
             [] { WriteWholeFile("Lab2_1.res", "second"); },
         }) {
        try {
            second();
            ADD_FAILURE() << "a second writer was let in";
        } catch (const OutputError& e) {
            EXPECT_EQ(e.what(), NotWritten("Lab2_1.res", kFileBusy));
        }
    }
    CloseWritten(first, "Lab2_1.res");
    EXPECT_EQ(testing_support::ReadFile("Lab2_1.res"), "first");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1); // no temporary file left
    WriteWholeFile("Lab2_1.res", "second");
    EXPECT_EQ(testing_support::ReadFile("Lab2_1.res"), "second");
}

// A whole file is replaced in one step: a write that fails (here a file-size limit)
// keeps the previous version and leaves nothing else; a new version keeps the
// file's permissions.
TEST(FileAccess, AWholeFileThatCannotBeWrittenKeepsItsPreviousVersion)
{
    TempDir dir;
    WriteFile("results.csv", "previous");
    ::chmod("results.csv", 0640);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    try {
        WriteWholeFile("results.csv", "a much longer new version");
        ADD_FAILURE() << "written";
    } catch (const OutputError& e) {
        EXPECT_EQ(e.what(), NotWritten("results.csv", std::strerror(EFBIG)));
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(testing_support::ReadFile("results.csv"), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
    WriteWholeFile("results.csv", "new");
    EXPECT_EQ(testing_support::ReadFile("results.csv"), "new");
    struct stat info { };
    ASSERT_EQ(::stat("results.csv", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A file replaced piece by piece keeps its previous version, locked against a
// second writer, until the commit; given up before it, nothing of the new version
// is left.
TEST(FileAccess, AFileReplacedPieceByPieceTakesTheNameOnlyWhenCommitted)
{
    TempDir dir;
    WriteFile("results.csv", "previous");
    {
        FileReplacement abandoned("results.csv");
        abandoned.write("half of a");
    }
    EXPECT_EQ(testing_support::ReadFile("results.csv"), "previous");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

    FileReplacement file("results.csv");
    file.write("row 1\n");
    file.write("row 2\n");
    try {
        WriteWholeFile("results.csv", "second");
        ADD_FAILURE() << "a second writer was let in";
    } catch (const OutputError& e) {
        EXPECT_EQ(e.what(), NotWritten("results.csv", kFileBusy));
    }
    EXPECT_EQ(testing_support::ReadFile("results.csv"), "previous");
    file.commit();
    EXPECT_EQ(testing_support::ReadFile("results.csv"), "row 1\nrow 2\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

// TMPDIR naming no usable folder is replaced by /tmp before anything is made there.
TEST(FileAccess, AnUnusableTemporaryFolderFallsBackToTmp)
{
    TempDir dir;
    WriteFile("file", "");
    std::filesystem::create_directory("folder");
    const std::string folder = std::filesystem::absolute("folder").string();
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    struct Case {
        const char* given; // nullptr: not set
        const char* used;
    };
    const std::string missing = folder + "/missing";
    const std::string notFolder = std::filesystem::absolute("file").string();
    for (const Case& c : {Case{nullptr, nullptr}, Case{folder.c_str(), folder.c_str()}, Case{"", "/tmp"},
                          Case{missing.c_str(), "/tmp"}, Case{notFolder.c_str(), "/tmp"}, Case{"folder", "/tmp"}}) {
        SCOPED_TRACE(c.given ? c.given : "(not set)");
        if (c.given)
            setenv("TMPDIR", c.given, 1);
        else
            unsetenv("TMPDIR");
        UseUsableTemporaryFolder();
        const char* used = std::getenv("TMPDIR");
        if (c.used)
            EXPECT_STREQ(used, c.used);
        else
            EXPECT_EQ(used, nullptr);
    }
    if (saved)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

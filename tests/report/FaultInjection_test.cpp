// Output errors injected at every line of every lab's report: a file-size limit makes
// the write of that line fail. The run must end with a message naming the file and
// the system's description of the failure, the file must keep what was written
// before, and the next run (with the limit lifted) must write the whole report again.
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fatigue;
using testing_support::NotWritten;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

} // namespace

class EveryLab : public testing::TestWithParam<int> { };

TEST_P(EveryLab, AnOutputErrorAtAnyLineKeepsWhatWasWrittenAndTheNextRunWorks)
{
    TempDir dir;
    std::unique_ptr<Lab> lab = CreateLab(GetParam());
    ASSERT_TRUE(lab);
    lab->form().close();
    const LabSession session{"Иванов", "3-41"};
    const std::string name = RunLab(*lab, session);
    const std::string full = ReadFile(name);

    // Cut inside every line: one byte of it reaches the file, the rest fails.
    for (size_t start = 0; start < full.size(); start = full.find("\r\n", start) + 2) {
        SCOPED_TRACE("cut at byte " + std::to_string(start + 1));
        std::filesystem::remove(name);
        {
            FileSizeLimit limit(start + 1);
            try {
                RunLab(*lab, session);
                ADD_FAILURE() << "the run went through";
            } catch (const OutputError& e) {
                EXPECT_EQ(e.what(), NotWritten(name, std::strerror(EFBIG)));
            }
        }
        EXPECT_EQ(ReadFile(name), full.substr(0, start + 1));
        if (full.find("\r\n", start) + 2 >= full.size())
            break;
    }
    EXPECT_EQ(ReadFile(RunLab(*lab, session)), full);
}

INSTANTIATE_TEST_SUITE_P(Labs, EveryLab, testing::Range(1, 9));

TEST(OutputErrors, AFileThatCannotBeReplacedIsReportedAndLeftAlone)
{
    TempDir dir;
    std::unique_ptr<Lab> lab = CreateLab(2);
    // A folder where the report should go: it can't be created.
    std::filesystem::create_directory("Lab2_1.res");
    try {
        RunLab(*lab, {});
        ADD_FAILURE() << "the run went through";
    } catch (const OutputError& e) {
        EXPECT_EQ(e.what(), NotWritten("Lab2_1.res", std::strerror(EISDIR)));
    }
    EXPECT_TRUE(std::filesystem::is_directory("Lab2_1.res"));
    std::filesystem::remove("Lab2_1.res");
    EXPECT_NO_THROW(RunLab(*lab, {}));
}

// A write-protected report and a folder without write permission. Root writes through
// both, so the run is made by an unprivileged user in a child process when the tests
// run as root.
namespace {

// Runs `body` as an ordinary user and returns its exit status (0 for success).
int AsOrdinaryUser(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// 0 when lab 2 fails with the output error of the system's `cause`, the file left
// as it was.
int RunFailsWith(const char* cause)
{
    std::unique_ptr<Lab> lab = CreateLab(2);
    lab->form().close();
    try {
        RunLab(*lab, {});
    } catch (const OutputError& e) {
        return e.what() == NotWritten("Lab2_1.res", cause) ? 0 : 2;
    }
    return 1;
}

} // namespace

TEST(OutputErrors, WriteProtectedFileAndFolderGiveTheSystemsMessage)
{
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    // A report that is write-protected: not replaced, untouched.
    EXPECT_EQ(AsOrdinaryUser([] {
                  testing_support::WriteFile("Lab2_1.res", "old");
                  std::filesystem::permissions("Lab2_1.res", std::filesystem::perms::owner_read);
                  const int result = RunFailsWith(std::strerror(EACCES));
                  return result != 0 ? result : ReadFile("Lab2_1.res") == "old" ? 0 : 3;
              }),
              0);
    // A folder the student may not write into.
    EXPECT_EQ(AsOrdinaryUser([] {
                  std::filesystem::create_directory("locked");
                  std::filesystem::permissions("locked",
                                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                  if (chdir("locked") != 0)
                      return 4;
                  const int result = RunFailsWith(std::strerror(EACCES));
                  return result != 0 ? result : std::filesystem::exists("Lab2_1.res") ? 5 : 0;
              }),
              0);
}

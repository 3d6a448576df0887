// Output errors injected at every line of every lab's report: a file-size limit makes
// the write of that line fail. The run must end with the system's description of
// the failure, the file must keep what was written before, and the next run (with
// the limit lifted) must write the whole report again.
#include "labs/Lab.h"
#include "report/Faults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>

using namespace fatigue;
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

class EveryLab : public testing::TestWithParam<int> {};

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
                EXPECT_STREQ(e.what(), std::strerror(EFBIG));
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
        EXPECT_STREQ(e.what(), std::strerror(EISDIR));
    }
    EXPECT_TRUE(std::filesystem::is_directory("Lab2_1.res"));
    std::filesystem::remove("Lab2_1.res");
    EXPECT_NO_THROW(RunLab(*lab, {}));
}

// Two runs writing one report at the same moment (two students in one shared folder,
// two terminals, the desktop program beside a script): the file afterwards is
// exactly one run's report, and a run that could not write says the file is busy.
#include "report/FileAccess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::TempDir;

TEST(TwoWriters, OneReportWrittenByTwoRunsAtOnceIsOneRunsReport)
{
    TempDir dir;
    ASSERT_EQ(RunBatchProgram({"2", "FioEdit=Первый"}), 0);
    const std::string first = ReadFile("Lab2_1.res");
    ASSERT_EQ(RunBatchProgram({"2", "FioEdit=Второй"}), 0);
    const std::string second = ReadFile("Lab2_1.res");
    const std::string busy = "Не удалось записать файл Lab2_1.res: " + std::string(fatigue::kFileBusy) + "\n";

    // A writer that holds the file (here this test, in the middle of its report):
    // the run is refused and the file keeps what the holder wrote.
    {
        const int held = fatigue::OpenForReplacing("Lab2_1.res");
        fatigue::WriteAll(held, "half a report", "Lab2_1.res");
        std::string out, err;
        EXPECT_EQ(RunBatchProgram({"2"}, &out, &err), 1);
        EXPECT_EQ(err, busy);
        EXPECT_EQ(ReadFile("Lab2_1.res"), "half a report");
        fatigue::CloseWritten(held, "Lab2_1.res");
    }

    // Started together, again and again.
    const std::string run = "'" FATIGUE_BATCH "' 2 FioEdit=";
    const std::string both =
        "(" + run + "Первый >1.out 2>1.err; echo $? >1.rc) & (" + run + "Второй >2.out 2>2.err; echo $? >2.rc) & wait";
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(std::system(both.c_str()), 0);
        const std::string file = ReadFile("Lab2_1.res");
        EXPECT_TRUE(file == first || file == second);
        int written = 0;
        for (const std::string n : {"1", "2"}) {
            const std::string rc = ReadFile(n + ".rc");
            if (rc == "0\n") {
                ++written;
                continue;
            }
            EXPECT_EQ(rc, "1\n");
            EXPECT_EQ(ReadFile(n + ".err"), busy);
            ++refused;
        }
        EXPECT_GE(written, 1);
    }
    // Not a requirement, only what shows the lock at work on this machine.
    std::cout << refused << " of 80 runs found the file busy\n";
}

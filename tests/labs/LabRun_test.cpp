// The lab-run sequence is the one place a run's failures are caught: a fault, an
// output error or memory running out ends the run as Failed with its message, the
// result file kept as far as it was written; none of them leaves the sequence.
#include "labs/LabRun.h"
#include "labs/lab2/Lab2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <new>

using namespace fatigue;
using testing_support::ReportLines;
using testing_support::TempDir;

namespace {

// Lab 2 whose calculation runs out of memory after its first line, or as its input
// dialog is being filled in.
class ExhaustingLab : public Lab2 {
public:
    void writeBody(ResultFile& file) override
    {
        file.line("first line");
        throw std::bad_alloc();
    }
};

RunDriver Confirming(bool exhaustInDialog = false)
{
    RunDriver driver;
    driver.identity = [] { return true; };
    driver.inputs = [exhaustInDialog] {
        if (exhaustInDialog)
            throw std::bad_alloc();
        return true;
    };
    return driver;
}

} // namespace

TEST(LabRunSequence, MemoryRunningOutEndsTheRunWithAMessageAndKeepsTheFile)
{
    TempDir dir;
    ExhaustingLab lab;
    lab.form().close();
    const IdentityForm identity;
    const RunOutcome inCalculation = RunLabSequence(lab, identity, Confirming());
    EXPECT_EQ(inCalculation.status, RunOutcome::Failed);
    EXPECT_EQ(inCalculation.message, "Недостаточно памяти: расчет прерван");
    EXPECT_EQ(inCalculation.file, "Lab2_1.res");
    const auto lines = ReportLines("Lab2_1.res");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "first line");

    const RunOutcome inDialog = RunLabSequence(lab, identity, Confirming(true));
    EXPECT_EQ(inDialog.status, RunOutcome::Failed);
    EXPECT_EQ(inDialog.message, "Недостаточно памяти: расчет прерван");
}

// What every lab shares in its tests: the form and chart content as one golden text
// per lab, and the bodies of the per-lab tables of faults and golden reports (each
// lab's test file instantiates them with its own cases).
#include "labs/Lab.h"
#include "labs/LabTable.h"
#include "support/LabCases.h"
#include "support/LabDump.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

using namespace fatigue;
using namespace testing_support;

namespace testing_support {
namespace {

// A name made of the ASCII letters and digits of `text`, every other run of
// characters one underscore.
std::string Identifier(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80 && std::isalnum(c))
            out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

std::string EntriesText(const Entries& entries)
{
    std::string out;
    for (const auto& [control, text] : entries)
        out += std::string(out.empty() ? "" : " ") + control + "=" + text;
    return out;
}

} // namespace

std::string LabFaultName(const ::testing::TestParamInfo<FaultCase>& info)
{
    return std::to_string(info.index) + "_" + Identifier(EntriesText(info.param.entries));
}

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << "lab " << c.lab << ": " << EntriesText(c.entries) << " -> " << c.fault;
}

std::string LabGoldenName(const ::testing::TestParamInfo<GoldenCase>& info)
{
    return Identifier(std::filesystem::path(info.param.golden).stem().string());
}

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << "lab " << c.lab << ": " << c.golden; }

} // namespace testing_support

// Each fault ends the run with the hardware's wording; the result file keeps the
// lines written before it.
TEST_P(LabFault, EndsTheRunAndKeepsTheLinesWritten)
{
    const FaultCase& c = GetParam();
    TempDir dir;
    std::unique_ptr<Lab> lab = CreateLab(c.lab);
    lab->form().activate();
    for (const auto& [control, text] : c.entries)
        lab->form().setText(control, text);
    const auto lines = RunExpectingFault(*lab, c.fault);
    EXPECT_EQ(lines.size(), c.linesKept);
    if (c.lastLine) {
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
    }
}

TEST_P(LabGoldenReport, MatchesTheGoldenFile)
{
    const GoldenCase& c = GetParam();
    TempDir dir;
    std::unique_ptr<Lab> lab = CreateLab(c.lab);
    const std::string file = RunShown(*lab, c.selections, c.entries);
    EXPECT_EQ(ReadFile(file), ReadFile(TestData(c.golden)));
}

namespace {

std::string LabName(const ::testing::TestParamInfo<int>& lab) { return "Lab" + std::to_string(lab.param); }

class LabContent : public ::testing::TestWithParam<int> { };

} // namespace

// The form as built and the chart window after a run at the defaults, against
// labs/labN/golden/form-and-chart.txt.
TEST_P(LabContent, FormAndChartMatchTheGoldenText)
{
    const int n = GetParam();
    TempDir dir;
    std::unique_ptr<Lab> lab = CreateLab(n);
    const std::string form = DumpForm(lab->form());
    RunShown(*lab, {}, {});
    ExpectGoldenText(form + DumpChartWindow(lab->chartWindow()),
                     "labs/lab" + std::to_string(n) + "/golden/form-and-chart.txt");
}

INSTANTIATE_TEST_SUITE_P(EveryLab, LabContent, ::testing::ValuesIn(LabNumbers()), LabName);

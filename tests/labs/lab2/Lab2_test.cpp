// Lab 2: fretting corrosion. The worked values are the assertions; a golden report
// at the defaults guards every other byte.
#include "labs/lab2/Lab2.h"
#include "report/Faults.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace fatigue;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunExpectingFault;
using testing_support::TempDir;

namespace {

// A run as the sequence makes it: the dialog closes (OK), the report is written.
std::vector<std::string> RunDefault(Lab2& lab, const LabSession& session = {"Иванов", "3-41"})
{
    lab.form().close();
    const std::string name = RunLab(lab, session);
    return ReportLines(name);
}

} // namespace

TEST(Lab2, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab2 lab;
    const auto lines = RunDefault(lab);
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines[16], "          LgNрасч1=3.7741     для Sigma_aбр= 200МПа  и Sigma_k=  60МПа");
    EXPECT_EQ(lines[17], "          LgNрасч1=3.6650     для Sigma_aбр= 200МПа  и Sigma_k= 115МПа");
    EXPECT_EQ(lines[18], "          LgNрасч1=3.6182     для Sigma_aбр= 200МПа  и Sigma_k= 150МПа");
    EXPECT_EQ(lines[19], "          LgNрасч1=4.5337     для Sigma_aбр= 200МПа  и Sigma_k=0 МПа");
    EXPECT_EQ(lines[62], "          В условиях фреттинг-коррозии необходимо провести усиление конструкции в 1.42 раза");
    EXPECT_EQ(lines[63], "          для обспечения N=   39800циклов");
    EXPECT_EQ(ReadFile("Lab2_1.res"), ReadFile(testing_support::TestData("labs/lab2/golden/Lab2_1.res")));
}

TEST(Lab2, RequiredLifeOfFiveGivesAHundredThousandCycles)
{
    TempDir dir;
    Lab2 lab;
    lab.form().setText("Edit5", "5");
    EXPECT_EQ(RunDefault(lab).back(), "          для обспечения N=  100000циклов");
}

TEST(Lab2, PlateKindTwoLengthensOnlyTheFrettingLives)
{
    TempDir dir;
    Lab2 flat, strengthened;
    strengthened.form().select(strengthened.form().at("ComboBox1"), 2);
    RunDefault(flat);
    RunDefault(strengthened);
    EXPECT_EQ(strengthened.Ktype, Real(0.9));
    for (int i = 0; i < 9; ++i) {
        EXPECT_GT(strengthened.LgN1[i], flat.LgN1[i]);
        EXPECT_GT(strengthened.LgN3[i], flat.LgN3[i]);
        EXPECT_EQ(strengthened.LgN0[i], flat.LgN0[i]);
    }
}

TEST(Lab2, ContactStressOf115RepeatsTheSecondLine)
{
    TempDir dir;
    Lab2 lab;
    lab.form().setText("Edit3", "115");
    const auto lines = RunDefault(lab);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lines[16 + 5 * i], lines[17 + 5 * i]);
}

// Each fault ends the run with the hardware's wording after the lines written so far.
TEST(Lab2, FaultsStopTheReportWhereTheyOccur)
{
    struct Case {
        const char* field;
        const char* text;
        const char* fault;
        size_t linesKept;
    };
    const Case cases[] = {
        {"Edit3", "0", "Floating point division by zero", 16},   // ln of a zero contact stress
        {"Edit3", "-5", "Invalid floating point operation", 16}, // ln of a negative one
        {"Edit2", "200", "Floating point division by zero", 16}, // Sigma_b - A = 0 at 200 MPa
        {"Edit2", "150", "Invalid floating point operation", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.text);
        TempDir dir;
        Lab2 lab;
        lab.form().setText(c.field, c.text);
        EXPECT_EQ(RunExpectingFault(lab, c.fault).size(), c.linesKept);
    }
}

TEST(Lab2, AmplitudeSearchPastTheStrengthIsAFault)
{
    // A long required life under a weak material: the amplitude scan steps past Sigma_b.
    TempDir dir;
    Lab2 lab;
    lab.form().setText("Edit2", "205");
    lab.form().setText("Edit5", "1.2");
    lab.form().close();
    EXPECT_THROW(RunLab(lab, {}), FloatFault);
    EXPECT_EQ(ReportLines("Lab2_1.res").size(), 62u);
}

TEST(Lab2, ChartHoldsFourSeriesOfNinePointsInLegendOrder)
{
    TempDir dir;
    Lab2 lab;
    RunDefault(lab);
    const ChartWindow first = lab.chartWindow();
    const ChartWindow again = lab.chartWindow();
    ASSERT_EQ(again.charts.size(), 1u);
    const Chart& c = again.charts[0];
    ASSERT_EQ(c.series.size(), 4u);
    EXPECT_EQ(c.series[0].title, "N=f(Sigma_aгл) при Sigma_k=60.0");
    EXPECT_EQ(c.series[1].title, "N=f(Sigma_aгл) при Sigma_k=0");
    EXPECT_EQ(c.series[2].title, "N=f(Sigma_aгл) при Sigma_k=115.0");
    EXPECT_EQ(c.series[3].title, "N=f(Sigma_aгл) при Sigma_k=150.0");
    for (const Series& s : c.series)
        EXPECT_EQ(s.points.size(), 9u);
    EXPECT_GT(c.series[1].points[8].first, 12.0); // 70 MPa without fretting: beyond the axis
    EXPECT_EQ(first.charts[0].series[0].points, c.series[0].points);
}

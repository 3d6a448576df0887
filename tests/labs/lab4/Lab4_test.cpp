// Lab 4: lug joints. The worked values are the assertions; a golden report at the
// defaults guards every other byte.
#include "labs/lab4/Lab4.h"
#include "numeric/CheckedMath.h"
#include "support/LabCases.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace fatigue;
using testing_support::LabFault;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunBatchProgram;
using testing_support::RunReport;
using testing_support::TempDir;

namespace {

// Body line n (1-based, as the report layout counts them) sits below the header.
const testing_support::ReportBody Body(4);
// Line i (1 to 6) of the block of load ratio j (0 to 2).
size_t Block(int j, size_t i) { return Body(12) + 6 * j + i; }

} // namespace

TEST(Lab4, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab4 lab;
    const auto lines = RunReport(lab);
    ASSERT_EQ(lines.size(), Body.header() + 30);
    EXPECT_EQ(lines[Body(5)], "          Pразр=      20т");
    EXPECT_EQ(lines[Body(6)], "          k=Рповт/Рразр=0.20, 0.32, 0.42");
    EXPECT_EQ(lines[Body(10)], "             диаметр отверстия в проушине d=12.58мм. Принимаем d= 14мм");
    EXPECT_EQ(lines[Body(11)], "             толщина проушины Delt=44.15мм. Принимаем Delt=44мм");
    EXPECT_EQ(lines[Body(12)],
              "             ширина проушины в сечении, ослабленном  болтом В=16.56мм. Принимаем B=17мм");
    EXPECT_EQ(lines[Block(0, 2)], "                   при k=0.20");
    EXPECT_EQ(lines[Block(0, 4)], "          LgNб=6.7260       Nб= 5320600");
    EXPECT_EQ(lines[Block(0, 6)], "          LgNп=5.2733       Nп=  187600");
    EXPECT_EQ(lines.back(), lines[Block(2, 6)]);
    EXPECT_NEAR(static_cast<double>(lab.Sigma_n[0]), static_cast<double>(20.59), 0.005);
    // The later steps go on with the accepted whole thickness and width.
    EXPECT_EQ(lab.Delt, Real(44));
    EXPECT_EQ(lab.B, Real(17));
    EXPECT_EQ(ReadFile("Lab4_1.res"), ReadFile(testing_support::TestData("labs/lab4/golden/Lab4_1.res")));
}

TEST(Lab4, StandardDiameterIsTheFirstStrictlyGreater)
{
    const std::pair<Ext, int> cases[] = {
        {0, 2}, {1.9L, 2}, {2, 4}, {11.99L, 12}, {12, 14}, {12.58L, 14}, {19.99L, 20}, {20, 0}, {35, 0},
    };
    for (const auto& [d, expected] : cases)
        EXPECT_EQ(Lab4::StandardDiameter(d), expected) << "d_calc = " << static_cast<double>(d);
}

TEST(Lab4, HoleOfTwentyMillimetresOrMoreHasNoStandardDiameter)
{
    TempDir dir;
    Lab4 lab;
    lab.form().setText("Edit2", "60");
    const auto lines = RunReport(lab);
    EXPECT_GE(lab.d_calc, 20);
    EXPECT_EQ(lab.d_std, 0);
    EXPECT_EQ(lines[Body(10)], "             диаметр отверстия в проушине d=21.80мм. Принимаем d=  0мм");
}

TEST(Lab4, AcceptedThicknessAndWidthRoundHalvesToEven)
{
    // Delt and B are accepted with this rounding: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(Round(2.5L), 2);
    EXPECT_EQ(Round(3.5L), 4);
    EXPECT_EQ(Round(44.15L), 44);
    EXPECT_EQ(Round(16.56L), 17);
}

TEST(Lab4, FirstRatioChangesOnlyTheFirstBlockWhichStaysFirst)
{
    TempDir dir;
    Lab4 standard, larger;
    RunReport(standard);
    larger.form().setText("Edit3", "0.5");
    const auto lines = RunReport(larger);
    EXPECT_EQ(lines[Body(6)], "          k=Рповт/Рразр=0.50, 0.32, 0.42");
    EXPECT_EQ(lines[Block(0, 2)], "                   при k=0.50");
    EXPECT_EQ(lines[Block(1, 2)], "                   при k=0.32");
    EXPECT_EQ(lines[Block(2, 2)], "                   при k=0.42");
    EXPECT_LT(larger.LgN_bolt[0], larger.LgN_bolt[2]);
    for (int j = 1; j < 3; ++j) {
        EXPECT_EQ(larger.LgN_bolt[j], standard.LgN_bolt[j]);
        EXPECT_EQ(larger.LgN_lug[j], standard.LgN_lug[j]);
        EXPECT_EQ(larger.Sigma_n[j], standard.Sigma_n[j]);
    }
}

// Each fault ends the run after the lines written so far.
const testing_support::FaultCase kFaults[] = {
    {4, {{"Edit2", "0"}}, "Invalid floating point operation", Body(9)}, // d_calc 0: thickness 0 / 0
    {4, {{"Edit2", "-1"}}, "Invalid floating point operation", Body(9)}, // square root of a negative load
    // B accepted as 0 mm, below the 0.28 mm hole: a negative net-section stress.
    {4, {{"Edit2", "0.01"}}, "Invalid floating point operation", Body(13)},
    // Delt accepted as 0 mm: the net-section stress divides by zero.
    {4, {{"Edit2", "0.002"}}, "Floating point division by zero", Body(13)},
    {4, {{"Edit3", "0"}}, "Floating point division by zero", Body(13)}, // no repeated load: Lg 0
    {4, {{"Edit3", "-0.1"}}, "Invalid floating point operation", Body(13)},
    // A life beyond the largest real (a tiny load ratio) overflows after its line has
    // begun: the file keeps the line up to the life's field; first the bolt's, then,
    // with a thin bolt in a wide lug, the lug's alone.
    {4,
     {{"Edit3", "0.000001"}},
     "Floating point overflow",
     Block(0, 4) + 1,
     "          LgNб=40.8237       Nб=<no CR LF>"},
    {4,
     {{"Edit2", "0.0202"}, {"Edit3", "0.000004"}},
     "Floating point overflow",
     Block(0, 6) + 1,
     "          LgNп=39.0602       Nп=<no CR LF>"},
};
INSTANTIATE_TEST_SUITE_P(Lab4, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

TEST(Lab4, ChartWindowDrawsBothCurvesInBothCoordinates)
{
    TempDir dir;
    Lab4 lab;
    RunReport(lab);
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.charts.size(), 2u);
    const Chart& upper = w.charts[0]; // Chart1: logarithms
    const Chart& lower = w.charts[1]; // Chart3: stresses
    for (const Chart* c : {&upper, &lower}) {
        ASSERT_EQ(c->series.size(), 2u);
        for (const Series& s : c->series)
            ASSERT_EQ(s.points.size(), 3u) << s.title;
    }
    // The worked points: stresses about 20.6, 32.9 and 43.2; bolt lives about 6.73,
    // 5.41, 4.65 and lug lives about 5.27, 3.96, 3.20 (Lg N), all inside the axes.
    const double stress[] = {20.6, 32.9, 43.2}, bolt[] = {6.73, 5.41, 4.65}, lug[] = {5.27, 3.96, 3.20};
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(lower.series[0].points[j].second, stress[j], 0.05);
        EXPECT_NEAR(lower.series[0].points[j].first, bolt[j], 0.005);
        EXPECT_NEAR(lower.series[1].points[j].first, lug[j], 0.005);
        EXPECT_EQ(upper.series[0].points[j], std::make_pair(double(lab.LgN_bolt[j]), double(lab.LgSigma_n[j])));
        EXPECT_EQ(upper.series[1].points[j], std::make_pair(double(lab.LgN_lug[j]), double(lab.LgSigma_n[j])));
        EXPECT_EQ(lower.series[1].points[j], std::make_pair(double(lab.LgN_lug[j]), double(lab.Sigma_n[j])));
    }
    for (const Chart* c : {&upper, &lower})
        for (const Series& s : c->series)
            for (const auto& [x, y] : s.points) {
                EXPECT_TRUE(x >= c->bottom.min && x <= c->bottom.max) << s.title << " x=" << x;
                EXPECT_TRUE(y >= c->left.min && y <= c->left.max) << s.title << " y=" << y;
            }
    // Nothing accumulates over activations.
    EXPECT_EQ(lab.chartWindow().charts[1].series[1].points, lower.series[1].points);
}

TEST(Lab4, BatchRunnerDrivesTheDialog)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"4", "Edit1=7", "Edit3=0.25x"}, &out, &err), 1); // written, but the input was not whole
    EXPECT_EQ(out, "Результаты в файле: Lab4_7.res\n");
    EXPECT_EQ(err, "Edit3: Error at position: 5\n");
    // The partial text [0.25x] stores its digits as one whole number, 25.
    EXPECT_EQ(ReportLines("Lab4_7.res")[Body(6)], "          k=Рповт/Рразр=25.00, 0.32, 0.42");

    EXPECT_EQ(RunBatchProgram({"4", "Edit2=0"}, &out, &err), 1);
    EXPECT_NE(err.find("Invalid floating point operation"), std::string::npos);
}

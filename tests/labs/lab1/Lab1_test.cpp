// Lab 1: holes and fillet transitions. The worked values are the assertions; a
// golden report at the defaults guards every other byte.
#include "labs/lab1/Lab1.h"
#include "support/LabCases.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace fatigue;
using testing_support::LabFault;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunReport;
using testing_support::RunTyped;
using testing_support::TempDir;

namespace {

// Report lines are numbered from the first line below the header.
const testing_support::ReportBody Body(1);

} // namespace

TEST(Lab1, TypingAFractionIntoTheStrengthKeepsItsWholePart)
{
    Lab1 lab;
    EXPECT_EQ(lab.form().setText("Edit3", "510.5").errorPos, 4);
    EXPECT_EQ(lab.Sigma_b, 510);
    EXPECT_EQ(lab.form().setText("Edit4", "").errorPos, 1);
    EXPECT_EQ(lab.Sigma_a1, 0);
}

TEST(Lab1, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab1 lab;
    const auto lines = RunReport(lab);
    ASSERT_EQ(lines.size(), 67u);
    EXPECT_EQ(lines[8], "          Исходные данные для расчета:");
    EXPECT_EQ(Body.line(lines, 1), "          Материал конструктивного элемента: Д16Т - прессованная панель");
    EXPECT_EQ(Body.line(lines, 6), "          |  510      200      200     0.16  0.1   1.1    5   |");
    EXPECT_EQ(Body.line(lines, 7), "          |           150      150     0.3                    |");
    // The smooth curve: Lg N and the lives rounded down to hundreds (10^4.7275 = 53394).
    EXPECT_EQ(Body.line(lines, 15), "          |    200              2.3010        4.7275          53300   |");
    EXPECT_EQ(Body.line(lines, 16), "          |    175              2.2430        5.3576         227800   |");
    EXPECT_EQ(Body.line(lines, 17), "          |    150              2.1761        6.2302        1699200   |");
    EXPECT_EQ(Body.line(lines, 18), "          |    140              2.1461        6.6926        4926700   |");
    EXPECT_EQ(Body.line(lines, 21), "             для случая определения Kg расчетным методом при d/b=0.16");
    EXPECT_EQ(Body.line(lines, 26),
              "          |     10000     233.3     3.0   0.81     2.62      89.06     1.9497    |");
    EXPECT_EQ(Body.line(lines, 31), "              для случая определения Kg расчетным методом при d/b=0.30");
    EXPECT_EQ(Body.line(lines, 57), "          |    500000     57.3     0.16     5.00     31.25      5.02     |");

    EXPECT_EQ(lab.Alfa_sigma1, Real(3.0L));
    EXPECT_EQ(lab.Alfa_sigma2, Real(3.3L));
    EXPECT_EQ(lab.Alfa_sigmaF, Real(1.63L)); // 1.1 is the upper bound of the first interval
    EXPECT_EQ(lab.q[0], Real(0.81L));
    EXPECT_EQ(lab.q[1], Real(0.92L));
    EXPECT_EQ(lab.q[2], Real(0.94L));
    EXPECT_NEAR(static_cast<double>(lab.b), static_cast<double>(31.25L),
                1e-9); // 5 / 0.16, the ratio held as a 6-byte real
    EXPECT_EQ(lab.SmoothN[0], Real(53300));
    EXPECT_EQ(lab.BaseLgN[0], Real(4));
    EXPECT_EQ(lab.BaseLgN[2], Real(6));
    EXPECT_EQ(ReadFile("Lab1_1.res"), ReadFile(testing_support::TestData("labs/lab1/golden/Lab1_1.res")));
}

TEST(Lab1, FilletFactorTakesTheLastBoundExceeded)
{
    struct Case {
        const char* B_b;
        long double Alfa_sigmaF;
        // Alfa_sigmaF 5:1 in the first fillet row: 2.55 held as a 6-byte real lies just
        // below 2.55 and so is written 2.5.
        const char* printed;
    };
    const Case cases[] = {
        {"1.1", 1.63L, "  1.6"}, {"1.15", 2.3L, "  2.3"}, {"1.2", 2.3L, "  2.3"},  {"1.5", 2.55L, "  2.5"},
        {"2.0", 2.59L, "  2.6"}, {"3", 2.59L, "  2.6"},   {"0.5", 1.63L, "  1.6"}, {"0", 0, "  0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.B_b);
        TempDir dir;
        Lab1 lab;
        const auto lines = RunTyped(lab, {{"Edit11", c.B_b}});
        EXPECT_EQ(lab.Alfa_sigmaF, Real(c.Alfa_sigmaF));
        EXPECT_EQ(Body.line(lines, 46).substr(34, 5), c.printed);
        for (int k = 0; k < 3; ++k) {
            const Real K_sigma = (lab.Alfa_sigmaF - 1) * lab.q[k] + 1;
            EXPECT_EQ(lab.Sigma_anF[k], Real(lab.Sigma_agl[k] / K_sigma));
        }
    }
}

TEST(Lab1, EveryHoleRatioOfTheTableMatchesAsTyped)
{
    const std::pair<const char*, long double> table[] = {
        {"0.16", 3.0L}, {"0.17", 3.0L}, {"0.18", 3.1L}, {"0.19", 3.1L}, {"0.2", 3.2L},
        {"0.3", 3.3L},  {"0.32", 3.4L}, {"0.34", 3.5L}, {"0.36", 3.6L}, {"0.4", 3.7L},
    };
    for (const auto& [ratio, alfa] : table) {
        SCOPED_TRACE(ratio);
        TempDir dir;
        Lab1 lab;
        RunTyped(lab, {{"Edit8", ratio}, {"Edit9", ratio}});
        EXPECT_EQ(lab.Alfa_sigma1, Real(alfa));
        EXPECT_EQ(lab.Alfa_sigma2, Real(alfa));
    }
}

TEST(Lab1, HoleRatioNotInTheTableLeavesOnlyTheSensitivity)
{
    TempDir dir;
    Lab1 lab;
    const auto lines = RunTyped(lab, {{"Edit8", "0.25"}});
    EXPECT_EQ(lab.Alfa_sigma1, Real(0));
    // K_sigma = 1 - q
    EXPECT_EQ(Body.line(lines, 26).substr(0, 55), "          |     10000     233.3     0.0   0.81     0.19");
    EXPECT_EQ(Body.line(lines, 27).substr(0, 55), "          |    100000     188.8     0.0   0.92     0.08");
    EXPECT_EQ(Body.line(lines, 28).substr(0, 55), "          |   1000000     152.7     0.0   0.94     0.06");
    EXPECT_EQ(Body.line(lines, 21), "             для случая определения Kg расчетным методом при d/b=0.25");
}

TEST(Lab1, V95MaterialsAndUnlistedTextsTakeTheSecondGroup)
{
    struct Case {
        int item; // -1: a text typed into the box
        const char* typed;
    };
    const Case cases[] = {{3, nullptr}, {4, nullptr}, {-1, "Д16"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TempDir dir;
        Lab1 lab;
        if (c.typed)
            lab.form().setText("ComboBox1", c.typed);
        else
            lab.form().select(lab.form().at("ComboBox1"), c.item);
        const auto lines = RunReport(lab);
        EXPECT_EQ(lab.q[0], Real(0.95L));
        EXPECT_EQ(lab.q[1], Real(1));
        EXPECT_EQ(lab.q[2], Real(1));
        EXPECT_EQ(Body.line(lines, 1),
                  "          Материал конструктивного элемента: " + lab.form().textOf("ComboBox1"));
        // With q = 1 the effective factor is the theoretical one.
        EXPECT_EQ(Body.line(lines, 27).substr(0, 55), "          |    100000     188.8     3.0   1.00     3.00");
        EXPECT_EQ(Body.line(lines, 38).substr(0, 55), "          |   1000000     152.7     3.3   1.00     3.30");
    }
    TempDir dir;
    Lab1 lab;
    lab.form().select(lab.form().at("ComboBox1"), 2);
    RunReport(lab);
    EXPECT_EQ(lab.q[1], Real(0.92L)); // item 2 is still a Д16 alloy
}

TEST(Lab1, SmoothRowsKeepTheirOrderWhateverTheAmplitudes)
{
    TempDir dir;
    Lab1 standard, lab;
    RunReport(standard);
    const auto lines = RunTyped(lab, {{"Edit4", "150"}, {"Edit5", "200"}});
    EXPECT_EQ(Body.line(lines, 15).substr(0, 18), "          |    150");
    EXPECT_EQ(Body.line(lines, 16).substr(0, 18), "          |    175");
    EXPECT_EQ(Body.line(lines, 17).substr(0, 18), "          |    200");
    EXPECT_EQ(Body.line(lines, 18).substr(0, 18), "          |    140");
    EXPECT_EQ(lab.SmoothLgN[0], standard.SmoothLgN[2]) << "the life at 150 MPa does not depend on its row";
    EXPECT_EQ(lab.SmoothLgN[2], standard.SmoothLgN[0]);
}

// Each fault ends the run after the lines written so far.
const testing_support::FaultCase kFaults[] = {
    {1, {{"Edit3", "200"}}, "Floating point division by zero", 18}, // Sigma_b - Sigma_a1 = 0
    {1, {{"Edit3", "190"}}, "Invalid floating point operation", 18}, // Sigma_a1 above Sigma_b
    {1, {{"Edit3", "175"}, {"Edit4", "150"}}, "Floating point division by zero", 18}, // at the fixed 175 MPa
    {1, {{"Edit5", "600"}}, "Invalid floating point operation", 18}, // Sigma_a2 above Sigma_b
    {1, {{"Edit4", "0"}}, "Floating point division by zero", 18}, // Lg of a zero amplitude
    {1, {{"Edit4", "1"}}, "Invalid floating point operation", 18}, // a negative smooth-curve base
    // Sigma_a1 = 175: both smooth points coincide, 0/0 in the line through them.
    {1, {{"Edit4", "175"}}, "Invalid floating point operation", 34},
    // A ratio not in the table with q = 1.0: K_sigma = 0 at 10^5 cycles.
    {1, {{"Edit8", "0.25"}, {"ComboBox1", "В95пчТ2 - катаная пластина"}}, "Floating point division by zero", 35},
    {1, {{"Edit9", "0.25"}, {"ComboBox1", "В95пчТ2 - катаная пластина"}}, "Floating point division by zero", 45},
    {1, {{"Edit11", "0"}, {"ComboBox1", "В95пчТ2 - катаная пластина"}}, "Floating point division by zero", 55},
    {1, {{"Edit8", "0"}}, "Floating point division by zero", 58}, // the width d / d_b1
    {1, {{"Edit12", "0"}}, "Floating point division by zero", 58}, // a zero width
};
INSTANTIATE_TEST_SUITE_P(Lab1, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

TEST(Lab1, ChartsDrawTheKeptCurvesWithTheFieldsTextsOfNow)
{
    TempDir dir;
    Lab1 lab;
    RunReport(lab);
    const ChartWindow atRun = lab.chartWindow();
    // After the run (and a Cancel) the fields show other texts: the titles follow them,
    // the points do not.
    lab.form().setText("Edit8", "0.17");
    lab.form().setText("Edit10", "0.25");
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.charts.size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
        ASSERT_EQ(w.charts[c].series.size(), 4u);
        EXPECT_EQ(w.charts[c].series[1].title, "N=f(Gaн) при d/b=0.17");
        EXPECT_EQ(w.charts[c].series[2].title, "N=f(Gaн) при d/b=0.3");
        EXPECT_EQ(w.charts[c].series[3].title, "N=f(Gaн) при r/b=0.25");
        for (size_t s = 0; s < 4; ++s)
            EXPECT_EQ(w.charts[c].series[s].points, atRun.charts[c].series[s].points);
    }
    // The smooth curve from about 4.7 to 6.7 in Lg N, in the order of its points; the
    // plate with the hole at 10^4 cycles.
    const Chart& logs = w.charts[0];
    const Chart& linear = w.charts[1];
    ASSERT_EQ(logs.series[0].points.size(), 4u);
    EXPECT_NEAR(logs.series[0].points[0].first, 4.7275, 1e-4);
    EXPECT_NEAR(logs.series[0].points[3].first, 6.6926, 1e-4);
    EXPECT_EQ(linear.series[0].points[0].second, 200);
    ASSERT_FALSE(linear.series[1].points.empty());
    EXPECT_NEAR(linear.series[1].points[0].second, 89.06, 0.005);
    // Activating again shows the same points, never more.
    EXPECT_EQ(lab.chartWindow().charts[1].series[3].points, linear.series[3].points);
}

TEST(Lab1, BatchRunWritesTheReport)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(
        testing_support::RunBatchProgram({"1", "FioEdit=Иванов", "GrEdit=3-41", "Edit1=7", "Edit11=1.5"}, &out, &err),
        0)
        << err;
    EXPECT_EQ(out, "Результаты в файле: Lab1_7.res\n");
    const auto lines = ReportLines("Lab1_7.res");
    ASSERT_EQ(lines.size(), 67u);
    EXPECT_EQ(Body.line(lines, 6), "          |  510      200      200     0.16  0.1   1.5    5   |");
    EXPECT_EQ(Body.line(lines, 46).substr(34, 5), "  2.5");

    EXPECT_EQ(testing_support::RunBatchProgram({"1", "Edit3=200"}, &out, &err), 1);
    EXPECT_EQ(err, "Floating point division by zero\n");
    EXPECT_EQ(ReportLines("Lab1_1.res").size(), 18u);
}

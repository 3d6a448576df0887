// Lab 3: radial interference. The worked values are the assertions; a golden report
// at the defaults guards every other byte.
#include "labs/lab3/Lab3.h"
#include "numeric/CheckedMath.h"
#include "numeric/Faults.h"
#include "report/Format.h"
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
const testing_support::ReportBody Body(3);

} // namespace

TEST(Lab3, PowerLawLifeOfTheOpenHoleCurve)
{
    // 244650000000 / Sigma^3.1705 at the three default stresses.
    const std::pair<long double, long double> cases[] = {{184, 16141.37L}, {130, 48561.02L}, {90, 155818.62L}};
    for (const auto& [sigma, life] : cases)
        EXPECT_NEAR(static_cast<double>(PowerLawLife(sigma, 3.1705L, 244650000000.0L)), static_cast<double>(life),
                    0.01L)
            << sigma;
}

TEST(Lab3, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab3 lab;
    const auto lines = RunReport(lab);
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines[9], "        Исходные данные для расчета:");
    EXPECT_EQ(Body.line(lines, 1), "         Sigma_0=184МПа ");
    EXPECT_EQ(Body.line(lines, 2), "         Sigma_0=130МПа ");
    EXPECT_EQ(Body.line(lines, 9),
              "        |          |        |      |нении, % |         184         |        130         |");
    // 16141 and 48561 cycles truncate to hundreds; LgN is Lg of the rounded life.
    EXPECT_EQ(Body.line(lines, 13), "        |с отверст.  Д16чТ     4        -         16100     " +
                                        FormatFixed(Lg(16100), 5, 4) + "      48500    " +
                                        FormatFixed(Lg(48500), 5, 4) + " |");
    EXPECT_EQ(Body.line(lines, 13),
              "        |с отверст.  Д16чТ     4        -         16100     4.2068      48500    4.6857 |");
    EXPECT_EQ(Body.line(lines, 23), "        |  155800     5.1926  |");
    EXPECT_EQ(Body.line(lines, 71), "");
    EXPECT_EQ(Body.line(lines, 94), "        |—————————————————————|");
    EXPECT_EQ(lab.NSleeve1[0], Real(16100));
    EXPECT_EQ(lab.NSleeve2[0], Real(48500));
    EXPECT_EQ(lab.NSleeve90[0], Real(155800));
    EXPECT_EQ(lab.Sigma_03, Real(90));
    EXPECT_EQ(ReadFile("Lab3_1.res"), ReadFile(testing_support::TestData("labs/lab3/golden/Lab3_1.res")));
}

TEST(Lab3, StressesAreUsedAsEnteredInEitherOrderAndMayBeEqual)
{
    TempDir dir;
    Lab3 standard, swapped, equal;
    RunReport(standard);
    const auto lines = RunTyped(swapped, {{"Edit2", "130"}, {"Edit3", "184"}});
    RunTyped(equal, {{"Edit3", "184"}});
    EXPECT_EQ(Body.line(lines, 1), "         Sigma_0=130МПа ");
    EXPECT_EQ(Body.line(lines, 9),
              "        |          |        |      |нении, % |         130         |        184         |");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(swapped.NSleeve1[k], standard.NSleeve2[k]);
        EXPECT_EQ(swapped.NBolt2[k], standard.NBolt1[k]);
        EXPECT_EQ(equal.NSleeve1[k], equal.NSleeve2[k]);
        EXPECT_EQ(equal.NBolt1[k], equal.NBolt2[k]);
        EXPECT_EQ(equal.NSleeve90[k], standard.NSleeve90[k]);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(equal.NRivet1[k], equal.NRivet2[k]);
}

TEST(Lab3, ColumnHeadsShowTheStressesAsTyped)
{
    TempDir dir;
    Lab3 lab;
    const auto lines = RunTyped(lab, {{"Edit2", "184.0"}, {"Edit3", "1.3e2"}});
    EXPECT_EQ(Body.line(lines, 1), "         Sigma_0=184.0МПа ");
    EXPECT_EQ(Body.line(lines, 35),
              "        |нении, % |щему моменту,  |         184.0         |        1.3e2         |");
    EXPECT_EQ(Body.line(lines, 78),
              "        |          |(втулки)         |мм  |соеди- |        184.0        |        1.3e2         |");
    EXPECT_EQ(lab.NSleeve2[0], Real(48500));
}

// Each fault ends the run; the report keeps what was written, to the middle of a row
// when a life rounds to 0 there.
const testing_support::FaultCase kFaults[] = {
    {3, {{"Edit2", "0"}}, "Floating point division by zero", 12, "         Sigma_0=130МПа "},
    {3, {{"Edit3", "-5"}}, "Invalid floating point operation", 12, "         Sigma_0=-5МПа "},
    // 10000 MPa: the open-hole life is below 100 cycles and rounds to 0, whose Lg fails.
    {3,
     {{"Edit2", "10000"}},
     "Floating point division by zero",
     23,
     "        |с отверст.  Д16чТ     4        -             0     <no CR LF>"},
    {3,
     {{"Edit3", "10000"}},
     "Floating point division by zero",
     23,
     "        |с отверст.  Д16чТ     4        -         16100     4.2068          0    <no CR LF>"},
};
INSTANTIATE_TEST_SUITE_P(Lab3, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

TEST(Lab3, ChartsDrawTheKeptLivesAtTheDialogsStressesOfNow)
{
    TempDir dir;
    Lab3 lab;
    RunReport(lab);
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.charts.size(), 3u);
    for (const Chart& chart : w.charts)
        for (const Series& series : chart.series)
            ASSERT_EQ(series.points.size(), 3u) << series.title;
    ASSERT_EQ(w.charts[0].series.size(), 4u);
    ASSERT_EQ(w.charts[1].series.size(), 4u);
    ASSERT_EQ(w.charts[2].series.size(), 3u);
    // The open-hole Д16чТ curve: Lg 16100 at 184 MPa, then 130 MPa, then 90 MPa on the
    // lower edge of the axis.
    const auto& open = w.charts[0].series[0].points;
    EXPECT_EQ(open[0], std::make_pair(double(Lg(16100)), 184.0));
    EXPECT_NEAR(open[0].first, 4.207, 0.0005);
    EXPECT_EQ(open[1], std::make_pair(double(Lg(48500)), 130.0));
    EXPECT_EQ(open[2], std::make_pair(double(Lg(155800)), 90.0));
    EXPECT_EQ(w.charts[1].series[3].points[2].first, double(Lg(lab.NBolt90[3])));
    EXPECT_EQ(w.charts[2].series[2].points[1].first, double(Lg(lab.NRivet2[2])));

    // A stress changed in the dialog after the run (then Cancel) moves the points
    // vertically only; activating again shows three points per curve, never more.
    lab.form().setText("Edit2", "150");
    const ChartWindow moved = lab.chartWindow();
    EXPECT_EQ(moved.charts[0].series[0].points[0], std::make_pair(double(Lg(16100)), 150.0));
    EXPECT_EQ(moved.charts[2].series[0].points.size(), 3u);
}

TEST(Lab3, ChartOfALifeThatRoundedToZeroIsAFaultNotAPoint)
{
    // A run broken off by a life of 0 has already overwritten the kept lives.
    TempDir dir;
    Lab3 lab;
    EXPECT_THROW(RunTyped(lab, {{"Edit2", "10000"}}), FloatFault);
    EXPECT_THROW(lab.chartWindow(), FloatFault);
}

TEST(Lab3, BatchRunWritesTheReport)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(
        testing_support::RunBatchProgram({"3", "FioEdit=Иванов", "GrEdit=3-41", "Edit1=2", "Edit3=184"}, &out, &err), 0)
        << err;
    EXPECT_EQ(out, "Результаты в файле: Lab3_2.res\n");
    const auto lines = ReportLines("Lab3_2.res");
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(Body.line(lines, 13),
              "        |с отверст.  Д16чТ     4        -         16100     4.2068      16100    4.2068 |");

    EXPECT_EQ(testing_support::RunBatchProgram({"3", "Edit2=0"}, &out, &err), 1);
    EXPECT_EQ(err, "Floating point division by zero\n");
    EXPECT_EQ(ReportLines("Lab3_1.res").size(), 12u);
}

// Lab 5: riveted lap joints. The worked values are the assertions; a golden report at
// the defaults guards every other byte.
#include "labs/lab5/Lab5.h"
#include "numeric/CheckedMath.h"
#include "report/Format.h"
#include "support/LabCases.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fatigue;
using testing_support::LabFault;
using testing_support::ReadFile;
using testing_support::RunReport;
using testing_support::TempDir;

namespace {

// The header of a Lab 5 report has 12 lines; body line k is entry 11 + k.
// Report lines are numbered from the first line below the header.
const testing_support::ReportBody Body(5);

// The values of a joint-table row after its 28-character label.
std::vector<std::string> RowValues(const std::string& line)
{
    std::vector<std::string> values;
    std::string value;
    for (char ch : line.substr(line.find('|', 11) + 1)) {
        if (ch == ' ' || ch == '|') {
            if (!value.empty())
                values.push_back(value);
            value.clear();
        } else {
            value += ch;
        }
    }
    return values;
}

} // namespace

TEST(Lab5, DefaultReportMatchesTheWorkedLinesAndTheGoldenFile)
{
    TempDir dir;
    Lab5 lab;
    const auto lines = RunReport(lab);
    ASSERT_EQ(lines.size(), Body.header() + 51);
    EXPECT_EQ(Body.line(lines, 1), "          Sigma_брр01=134МПа     Sigma_брр02=95МПа     d=4мм  В=25мм");
    EXPECT_EQ(Body.line(lines, 2), "          Количество рядов заклепок: 1 и 3");
    EXPECT_EQ(Body.line(lines, 19), "               Результаты расчета 1- и 3рядных соединений ");
    EXPECT_EQ(Body.line(lines, 22).rfind("          | Рассчитываемые|      Соединение 1рядное       |", 0), 0u);
    EXPECT_EQ(Body.line(lines, 27),
              "          |Gбрр0, МПа     |  134      95     134      95     134      95     134      95  |");
    EXPECT_EQ(Body.line(lines, 39),
              "          |N, цикл        |  12300   31100   30800   73500   51600  167900  129900  384800|");
    EXPECT_EQ(ReadFile("Lab5_1.res"), ReadFile(testing_support::TestData("labs/lab5/golden/Lab5_1.res")));
}

TEST(Lab5, BaseCurveRowsDependOnNoInput)
{
    const char* const rows[5] = {
        "          |   10000            343.0     2.5352       462.4     2.6650 |",
        "          |   40000            257.4     2.4107       337.8     2.5286 |",
        "          |  100000            213.0     2.3283       274.5     2.4385 |",
        "          |  500000            152.7     2.1837       190.6     2.2802 |",
        "          | 1000000            132.3     2.1214       162.9     2.2120 |",
    };
    for (const char* rivets : {"1", "7"}) {
        TempDir dir;
        Lab5 lab;
        lab.form().setText("Edit4", "5");
        lab.form().setText("Edit6", rivets);
        lab.form().setText("Edit2", "200");
        const auto lines = RunReport(lab);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Body.line(lines, 13 + i), rows[i]);
    }
}

TEST(Lab5, JointQuantitiesAtTheDefaults)
{
    using Quantity = Ext (Lab5::*)(const Lab5::Column&) const;
    struct Case {
        const char* name;
        Quantity quantity;
        int k; // column: 1 is the one-row joint at 134 MPa, 5 the three-row joint
        int width, decimals;
        const char* expected;
    };
    const Case cases[] = {
        {"F_br", &Lab5::F_br, 1, 2, 0, "50"},
        {"F_sm", &Lab5::F_sm, 1, 2, 0, " 8"},
        {"P", &Lab5::P, 1, 4, 1, "670.0"},
        {"P_sr", &Lab5::P_sr, 1, 4, 1, "670.0"},
        {"P_ke1", &Lab5::P_ke1, 1, 4, 1, "603.0"},
        // 753.75 exactly, but Kn1 = 0.9 held as a 6-byte real is slightly below 0.9.
        {"Sigma_sm", &Lab5::Sigma_sm, 1, 4, 1, "753.7"},
        {"P_l", &Lab5::P_l, 1, 5, 1, " 67.0"},
        {"Sigma_l", &Lab5::Sigma_l, 1, 5, 1, " 13.4"},
        {"Sigma_i", &Lab5::Sigma_i, 1, 5, 1, "227.9"},
        {"P_sr", &Lab5::P_sr, 5, 4, 1, "223.3"},
        {"P_ke1", &Lab5::P_ke1, 5, 4, 1, "230.0"},
        {"Sigma_sm", &Lab5::Sigma_sm, 5, 4, 1, "287.5"},
        {"P_l", &Lab5::P_l, 5, 5, 1, "440.0"},
        {"Sigma_l", &Lab5::Sigma_l, 5, 5, 1, " 88.0"},
        {"Sigma_i", &Lab5::Sigma_i, 5, 5, 1, "121.8"},
    };
    Lab5 lab;
    EXPECT_EQ(FormatFixed(lab.Kn1(lab.column(1)), 4, 2), "0.90");
    EXPECT_LT(Ext(lab.Kn1(lab.column(1))), 0.9L);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of column " + std::to_string(c.k));
        EXPECT_EQ(FormatFixed((lab.*c.quantity)(lab.column(c.k)), c.width, c.decimals), c.expected);
    }
}

TEST(Lab5, LivesAndExperimentalLivesAtTheDefaults)
{
    TempDir dir;
    Lab5 lab;
    const auto lines = RunReport(lab);
    // Curve 3 of the chart: the unrounded lives of columns 1 and 2.
    EXPECT_NEAR(static_cast<double>(Ext(lab.JointN[0])), static_cast<double>(12380.3L), 0.05L);
    EXPECT_NEAR(static_cast<double>(Ext(lab.JointN[1])), static_cast<double>(31116.9L), 0.05L);
    EXPECT_EQ(Ext(lab.ExpN[0]), 49600);
    EXPECT_EQ(Ext(lab.ExpN[1]), 163200);
    EXPECT_EQ(lab.ExpLgN[0], Lg(49600));
    EXPECT_EQ(Body.line(lines, 40),
              "          |LgN            | 4.0927  4.4930  4.4893  4.8667  4.7130  5.2251  5.1139  5.5853|");
    EXPECT_EQ(Body.line(lines, 49), "                   |   134      2.1271       49600      4.6955 |");
    EXPECT_EQ(Body.line(lines, 50), "                   |    95      1.9777      163200      5.2127 |");
}

TEST(Lab5, FourOrSixRowsGiveTheBareBaseCurveLife)
{
    TempDir dir;
    Lab5 lab;
    lab.form().setText("Edit6", "4");
    lab.form().setText("Edit7", "6");
    RunReport(lab);
    // The base curves with their constants as the table holds them.
    const Ext A[2] = {Real(2305.9L), Real(3724)};
    const Ext m[2] = {Real(-0.2069L), Real(-0.2265L)};
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE("column " + std::to_string(k));
        const Lab5::Column c = lab.column(k);
        EXPECT_EQ(lab.Kn1(c), 0);
        EXPECT_EQ(lab.Sigma_i(c), 0);
        EXPECT_EQ(lab.P_ke1(c), 0);
        EXPECT_EQ(lab.Sigma_sm(c), 0);
        EXPECT_EQ(lab.Sigma_l(c), c.G);
        const Ext root = std::pow((A[c.rivet] / Ext(c.G)).toLongDouble(), (-1 / m[c.rivet]).toLongDouble());
        EXPECT_GT(Ext(lab.JointN[k - 1]), root);
        EXPECT_LT(Ext(lab.JointN[k - 1]) - root, 1);
    }
    EXPECT_NEAR(static_cast<double>(Ext(lab.JointN[0])), static_cast<double>(938907.63L), 0.01L);
}

// The tables know 1 to 7 rows; any other number has neither a load-distribution
// factor nor a bending stress, like four and six rows.
TEST(Lab5, RowsOutsideTheTablesAreTreatedLikeFourRows)
{
    TempDir dir;
    Lab5 four, eight, most;
    four.form().setText("Edit6", "4");
    eight.form().setText("Edit6", "8");
    most.form().setText("Edit6", "255");
    RunReport(four);
    RunReport(eight);
    RunReport(most);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(eight.JointN[k - 1], four.JointN[k - 1]);
        EXPECT_EQ(most.JointN[k - 1], four.JointN[k - 1]);
    }
    EXPECT_EQ(FormatFixed(eight.P_sr(eight.column(1)), 4, 1), "83.8");
}

TEST(Lab5, SameRowsTwiceGiveTwoIdenticalHalves)
{
    TempDir dir;
    Lab5 lab;
    lab.form().setText("Edit6", "3");
    const auto lines = RunReport(lab);
    for (size_t k = 27; k <= 40; ++k) {
        SCOPED_TRACE("body line " + std::to_string(k));
        const auto v = RowValues(Body.line(lines, k));
        ASSERT_EQ(v.size(), 8u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i], v[i + 4]);
    }
}

TEST(Lab5, RowTextsArePrintedAsTypedAndStoredInTheLowByte)
{
    TempDir dir;
    Lab5 typed, plain;
    typed.form().setText("Edit6", "03");
    typed.form().setText("Edit7", "259");
    plain.form().setText("Edit6", "3");
    EXPECT_EQ(typed.Rows1, 3);
    EXPECT_EQ(typed.Rows2, 3);
    Lab5 negative;
    negative.form().setText("Edit7", "-1");
    EXPECT_EQ(negative.Rows2, 255);
    const auto lines = RunReport(typed);
    RunReport(plain);
    EXPECT_EQ(Body.line(lines, 2), std::string("          Количество рядов заклепок: ") + "03" + " и " + "259");
    EXPECT_EQ(Body.line(lines, 19),
              std::string("               Результаты расчета ") + "03" + "- и " + "259" + "рядных соединений ");
    // The longer texts widen the joint table's heading; nothing is cut or re-aligned.
    EXPECT_EQ(Body.line(lines, 22), std::string("          | Рассчитываемые|      Соединение ") + "03" +
                                        "рядное       |     Соединение " + "259" + "рядное        |");
    EXPECT_EQ(typed.JointN, plain.JointN);
    const ChartWindow w = typed.chartWindow();
    EXPECT_EQ(w.notes[2].text,
              std::string("3 - расчетная кривая усталости ") + "03" + "рядного соединения заклепками (ОСТ1 34052-85)");
    EXPECT_EQ(w.notes[3].text,
              std::string("4 - расчетная кривая усталости ") + "259" + "рядного соединения заклепками (ОСТ1 34052-85)");
}

// Each fault ends the run; the failing line is not begun (every line kept is whole:
// ReportLines marks one without its CR LF).
const testing_support::FaultCase kFaults[] = {
    {5, {{"Edit6", "0"}}, "Floating point division by zero", Body.header() + 31}, // "Рср": 10 * n = 0
    {5, {{"Edit7", "0"}}, "Floating point division by zero", Body.header() + 31}, // the second joint's columns
    {5, {{"Edit6", "256"}}, "Floating point division by zero", Body.header() + 31}, // 256 rows keep 0 in a byte
    {5, {{"Edit4", "0"}}, "Floating point division by zero", Body.header() + 34}, // "Gсм": d = 0
    {5, {{"Edit2", "0"}}, "Floating point division by zero", Body.header() + 27}, // Lg of a zero stress
    {5, {{"Edit3", "-5"}}, "Invalid floating point operation", Body.header() + 27}, // Lg of a negative one
    // A strip so wide that the bearing term of a life equation leaves the 6-byte
    // range: the table is written up to "Gи", the lives are solved after it.
    {5, {{"Edit5", "1e36"}}, "Floating point overflow", Body.header() + 38},
    // A stress so small that G^3.4623 becomes 0 in the experimental expression,
    // computed after the joint table is closed.
    {5, {{"Edit3", "1e-30"}}, "Floating point division by zero", Body.header() + 41},
};
INSTANTIATE_TEST_SUITE_P(Lab5, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

TEST(Lab5, ChartShowsTheCurvesOfTheLastRun)
{
    TempDir dir;
    Lab5 lab;
    RunReport(lab);
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.charts.size(), 1u);
    const Chart& c = w.charts[0];
    ASSERT_EQ(c.series.size(), 7u);
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(c.series[i].points.size(), i < 2 ? 5u : 2u) << c.series[i].title;
    // The base curves from 10^4 to 10^6 cycles, with the stresses of their report rows.
    const auto& base1 = c.series[0].points;
    const auto& base2 = c.series[1].points;
    EXPECT_EQ(base1.front().first, 4);
    EXPECT_NEAR(base1.front().second, 343.0, 0.05);
    EXPECT_NEAR(base1.back().first, 6, 1e-9);
    EXPECT_NEAR(base1.back().second, 132.3, 0.05);
    EXPECT_NEAR(base2.front().second, 462.4, 0.05);
    EXPECT_NEAR(base2.back().second, 162.9, 0.05);
    // Curve 3: the unrounded lives of columns 1 and 2 at their stresses.
    const auto& curve3 = c.series[2].points;
    EXPECT_NEAR(curve3[0].first, std::log10(12380.3), 1e-5);
    EXPECT_NEAR(curve3[1].first, std::log10(31116.9), 1e-5);
    EXPECT_EQ(curve3[0].second, 134);
    EXPECT_EQ(curve3[1].second, 95);
    // Curves 4 to 6 take columns 5 and 6, 3 and 4, 7 and 8.
    EXPECT_EQ(c.series[3].points[0].first, double(lab.JointLgN[4]));
    EXPECT_EQ(c.series[4].points[1].first, double(lab.JointLgN[3]));
    EXPECT_EQ(c.series[5].points[1].first, double(lab.JointLgN[7]));
    // Curve 7: the experimental lives.
    const auto& curve7 = c.series[6].points;
    EXPECT_NEAR(curve7[0].first, 4.695, 0.0005);
    EXPECT_NEAR(curve7[1].first, 5.213, 0.0005);
}

TEST(Lab5, ChartReadsTheDialogAsItStandsWhenShown)
{
    TempDir dir;
    Lab5 lab;
    RunReport(lab);
    const ChartWindow before = lab.chartWindow();
    // Changed after the run (a new run cancelled): the points move vertically, the
    // legend texts follow, the lives stay.
    lab.form().setText("Edit2", "150");
    lab.form().setText("Edit7", "5");
    const ChartWindow after = lab.chartWindow();
    for (int i = 2; i < 7; ++i) {
        EXPECT_EQ(after.charts[0].series[i].points[0].second, 150);
        EXPECT_EQ(after.charts[0].series[i].points[0].first, before.charts[0].series[i].points[0].first);
        EXPECT_EQ(after.charts[0].series[i].points[1], before.charts[0].series[i].points[1]);
    }
    EXPECT_EQ(after.charts[0].series[0].points, before.charts[0].series[0].points);
    EXPECT_EQ(after.notes[3].text, "4 - расчетная кривая усталости 5рядного соединения заклепками (ОСТ1 34052-85)");
    EXPECT_EQ(after.notes[2].text, before.notes[2].text);
}

TEST(Lab5, BatchRunWritesTheSameReport)
{
    TempDir dir;
    std::string out;
    ASSERT_EQ(testing_support::RunBatchProgram({"5", "FioEdit=Иванов", "GrEdit=3-41"}, &out), 0);
    EXPECT_EQ(out, std::string("Результаты в файле: ") + "Lab5_1.res\n");
    EXPECT_EQ(ReadFile("Lab5_1.res"), ReadFile(testing_support::TestData("labs/lab5/golden/Lab5_1.res")));
}

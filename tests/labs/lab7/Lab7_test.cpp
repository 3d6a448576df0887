// Lab 7: longitudinal joints of spar webs. The worked values are the assertions; a
// golden report at the defaults guards every other byte.
#include "labs/lab7/Lab7.h"
#include "report/Format.h"
#include "report/ShownText.h"
#include "support/LabCases.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace fatigue;
using testing_support::LabFault;
using testing_support::LabGoldenReport;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunReport;
using testing_support::TempDir;

namespace {

// The header of a Lab 7 report has 12 lines; body line k is entry 11 + k.
// Report lines are numbered from the first line below the header.
const testing_support::ReportBody Body(7);

// What a design line holds after its parameters: life:8:0, 6 blanks, mass:5:4.
std::string LifeAndMass(const std::string& line) { return line.substr(line.find('|', 11) + 1); }

} // namespace

TEST(Lab7, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab7 lab;
    const auto lines = RunReport(lab);
    ASSERT_EQ(lines.size(), Body.header() + 23);
    EXPECT_EQ(Body.line(lines, 9), "          |Базовый вариант:       |      3900      0.0807  |");
    EXPECT_EQ(Body.line(lines, 10), "          |d=5мм, b=35мм, S=2.0мм |                        |");
    EXPECT_EQ(Body.line(lines, 13), "          |d=5мм, b=35мм, S=2.5мм |     11200      0.0857  |");
    struct Design {
        size_t line;
        const char* lifeAndMass;
    };
    const Design designs[] = {
        {14, "     50600      0.0957  |"}, // web 3.5 mm
        {17, "      7100      0.0831  |"}, // pitch 30 mm
        {18, "     14000      0.0865  |"}, // pitch 25 mm
        {21, "      7700      0.1033  |"}, // diameter 6 mm
        {22, "     13400      0.1293  |"}, // diameter 7 mm
    };
    for (const Design& d : designs) {
        SCOPED_TRACE("body line " + std::to_string(d.line));
        EXPECT_EQ(LifeAndMass(Body.line(lines, d.line)), d.lifeAndMass);
    }
    for (size_t k = 9; k <= 23; ++k)
        EXPECT_EQ(Characters(Body.line(lines, k)), 60u);
    EXPECT_EQ(ReadFile("Lab7_1.res"), ReadFile(testing_support::TestData("labs/lab7/golden/Lab7_1.res")));
}

TEST(Lab7, BaseDesignBearingStressAndMass)
{
    Lab7 lab;
    const Lab7::JointResult base = lab.JointStressAndMass(Lab7::D_var[0], Lab7::b_var[0], Lab7::S_var[0]);
    EXPECT_EQ(FormatFixed(base.Sigma_br, 6, 2), "386.15");
    EXPECT_EQ(FormatFixed(base.M_joint, 5, 4), "0.0807");
}

TEST(Lab7, BoltTypesShareTheirMass)
{
    struct Case {
        int type;
        const char* lifeAndMass; // after the opening literal of the base design's line
    };
    const Case cases[] = {
        {1, "   16900      0.0698  |"},
        {2, "   27200      0.0698  |"},
    };
    std::vector<std::string> masses;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        TempDir dir;
        Lab7 lab;
        lab.form().select(lab.form().at("ComboBox1"), c.type);
        const auto lines = RunReport(lab);
        EXPECT_EQ(Body.line(lines, 1),
                  "          Тип крепежного элемента: " + lab.form().at("ComboBox1").items[c.type]);
        EXPECT_EQ(Body.line(lines, 9), std::string("          |Базовый вариант:       |  ") + c.lifeAndMass);
        std::string m;
        for (size_t k : {13, 14, 17, 18, 21, 22})
            m += LifeAndMass(Body.line(lines, k)).substr(14);
        masses.push_back(m);
    }
    EXPECT_EQ(masses[0], masses[1]);
}

TEST(Lab7, JointHeightChangesOnlyItsEcho)
{
    TempDir dir;
    Lab7 plain, other;
    other.form().setText("Edit4", "450");
    const auto a = RunReport(plain);
    const auto b = RunReport(other);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 1; k <= 23; ++k) {
        if (k == 2)
            EXPECT_EQ(Body.line(b, 2), std::string("          Tau_xy=") + "100" + "МПа    Sigma_z=" + "50" +
                                           "МПа    hj=" + "450" + "мм");
        else
            EXPECT_EQ(Body.line(a, k), Body.line(b, k));
    }
}

TEST(Lab7, ChartDrawsTheThreeFamilies)
{
    TempDir dir;
    Lab7 lab;
    RunReport(lab);
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.charts.size(), 1u);
    const Chart& c = w.charts[0];
    ASSERT_EQ(c.series.size(), 3u);
    // Lg N against the diameter in mm, the web thickness in mm and (on the right-hand
    // axis) the pitch in mm.
    const double x[3][3] = {
        {3.595, 3.888, 4.129},
        // The life of the 2.5 mm web is 11232.04 cycles (printed 11200): its Lg is
        // 4.05046, which rounds to 4.050, not to the 4.051 given with the worked values.
        {3.595, 4.0505, 4.705},
        {3.595, 3.851, 4.147},
    };
    const double y[3][3] = {{5, 6, 7}, {2, 2.5, 3.5}, {35, 30, 25}};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(c.series[s].title);
        const Series& series = c.series[s];
        ASSERT_EQ(series.points.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(series.points[i].first, x[s][i], 0.0005);
            EXPECT_NEAR(series.points[i].second, y[s][i], 1e-9);
        }
    }
    // The base design is the first design of every family.
    EXPECT_EQ(c.series[0].points[0].first, c.series[1].points[0].first);
    EXPECT_EQ(c.series[0].points[0].first, c.series[2].points[0].first);
}

TEST(Lab7, NoRootPrintsTheUpperEndOfTheSearch)
{
    // A normal stress above what the rivets' curve allows at 10 cycles.
    TempDir dir;
    Lab7 lab;
    lab.form().setText("Edit3", "600");
    const auto lines = RunReport(lab);
    EXPECT_EQ(Body.line(lines, 9),
              std::string("          |Базовый вариант:       |  ") + "1000000000000      0.0807  |");
    EXPECT_EQ(Ext(lab.N_b[2]), 1e12L);
    EXPECT_NEAR(lab.chartWindow().charts[0].series[0].points[0].first, 12, 1e-9);
}

TEST(Lab7, NoShearGivesTheBareBaseCurveLife)
{
    TempDir dir;
    Lab7 lab;
    lab.form().setText("Edit2", "0");
    RunReport(lab);
    EXPECT_EQ(lab.JointStressAndMass(Lab7::D_var[1], Lab7::b_var[0], Lab7::S_var[0]).Sigma_br, 0);
    // The rivets' curve with its constants as the table holds them.
    const Ext root = std::pow((Ext(Real(589.1L)) / 50).toLongDouble(), (-1 / Ext(Real(-0.13L))).toLongDouble());
    for (const auto* lives : {&lab.N_d, &lab.N_b, &lab.N_S})
        for (const Real& N : *lives) {
            EXPECT_GT(Ext(N), root);
            EXPECT_LT(Ext(N) - root, 1);
        }
}

// The only fault the calculation can meet: an input so large that an intermediate
// leaves the range of a 6-byte real. The bearing stress of the base design exceeds
// 1.7e38 MPa: nothing of the body is written.
const testing_support::FaultCase kFaults[] = {
    {7, {{"Edit2", "1e38"}}, "Floating point overflow", Body.header()},
};
INSTANTIATE_TEST_SUITE_P(Lab7, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

// The fastener types the defaults miss, named by item index (the FastenerType):
// the two kinds of bolt.
const testing_support::GoldenCase kGoldenReports[] = {
    {7, "labs/lab7/golden/fastener-type-1.res", {{"ComboBox1", 1}}},
    {7, "labs/lab7/golden/fastener-type-2.res", {{"ComboBox1", 2}}},
};
INSTANTIATE_TEST_SUITE_P(Lab7, LabGoldenReport, ::testing::ValuesIn(kGoldenReports), testing_support::LabGoldenName);

// The fastener box is a list: a text that is none of its items is refused and leaves
// the selection as it was; an item's text selects it.
TEST(Lab7, FastenerBoxTakesOnlyItsItems)
{
    Lab7 lab;
    Form& f = lab.form();
    EXPECT_THROW(f.setText("ComboBox1", "Заклепки"), std::invalid_argument);
    EXPECT_EQ(lab.FastenerType(), 0);
    f.setText("ComboBox1", "Болты ОСТ1 31130-80 (Н7/р6)");
    EXPECT_EQ(lab.FastenerType(), 2);
}

TEST(Lab7, BatchRunWritesTheSameReportAndRefusesAStrangeFastener)
{
    TempDir dir;
    std::string out;
    ASSERT_EQ(testing_support::RunBatchProgram({"7", "FioEdit=Иванов", "GrEdit=3-41"}, &out), 0);
    EXPECT_EQ(out, std::string("Результаты в файле: ") + "Lab7_1.res\n");
    EXPECT_EQ(ReadFile("Lab7_1.res"), ReadFile(testing_support::TestData("labs/lab7/golden/Lab7_1.res")));
    EXPECT_EQ(testing_support::RunBatchProgram({"7", "ComboBox1=Rivets"}), 2);
}

// Lab 6: bolted shear joints. The worked values are the assertions; a golden report
// at the defaults guards every other byte.
#include "labs/lab6/Lab6.h"
#include "support/LabCases.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace fatigue;
using testing_support::LabFault;
using testing_support::LabGoldenReport;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunBatchProgram;
using testing_support::RunReport;
using testing_support::TempDir;

namespace {

// Body line n (1-based, as the report layout counts them) sits below the header.
const testing_support::ReportBody Body(6);
// The variant blocks: the thickness line, then five lines per stress level k (0 to 2).
const size_t kBasic = Body(8);
const size_t kModified = Body(8) + 16 + 2;
constexpr size_t Level(size_t block, int k, size_t i) { return block + 1 + 5 * k + i - 1; }

// The number that follows `key` on a report line.
double After(const std::string& line, const std::string& key)
{
    const size_t at = line.find(key);
    EXPECT_NE(at, std::string::npos) << line;
    return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + key.size(), nullptr);
}

} // namespace

TEST(Lab6, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab6 lab;
    const auto lines = RunReport(lab);
    ASSERT_EQ(lines.size(), Body.header() + 7 + 16 + 2 + 16);
    EXPECT_EQ(lines[Body(1)], "          Sigma_дир=320.0МПа    Delt_рег=4.0мм   Bc=30мм    Delt_н=0%");
    EXPECT_EQ(lines[Body(2)], "          Sigma_э= 60,  80, 100МПа");
    EXPECT_EQ(lines[Body(3)], "          Материал деталей: Д16Т");
    EXPECT_EQ(lines[Body(4)], "          Материал болтов: 30ХГСА");
    EXPECT_NEAR(static_cast<double>(lab.d), static_cast<double>(4.15), 0.005);
    EXPECT_EQ(lines[Body(7)], "          Диаметр крепежных элементов d= 4мм");
    EXPECT_EQ(lines[kBasic], "          Толщина листа по месту расположения болта Delt_l=4мм");
    EXPECT_EQ(lines[Level(kBasic, 0, 1)], "                  для Sigma_э= 60");
    EXPECT_NEAR(After(lines[Level(kBasic, 0, 2)], "N="), 560600, 100);
    EXPECT_EQ(lines[Level(kBasic, 0, 3)], "          Для заданной циклической долговечности Nз=  190000");
    EXPECT_EQ(After(lines[Level(kBasic, 0, 4)], "Delt1="), 3.4);
    EXPECT_EQ(lines[Level(kBasic, 0, 5)], "          Массовая эффективность mэф=0.132");
    EXPECT_EQ(lines[kModified - 1], "          Расчет модифицированного варианта для d= 3мм");
    EXPECT_EQ(lines[kModified], "          Толщина листа по месту расположения болта Delt_l=6мм");
    EXPECT_EQ(lines.back(), lines[Level(kModified, 2, 5)]);
    EXPECT_EQ(ReadFile("Lab6_1.res"), ReadFile(testing_support::TestData("labs/lab6/golden/Lab6_1.res")));
}

TEST(Lab6, HigherStressesGiveShorterLivesAndThickerSheets)
{
    TempDir dir;
    Lab6 lab;
    const auto lines = RunReport(lab);
    for (size_t block : {kBasic, kModified})
        for (int k = 1; k < 3; ++k) {
            EXPECT_LT(After(lines[Level(block, k, 2)], "N="), After(lines[Level(block, k - 1, 2)], "N="));
            EXPECT_GT(After(lines[Level(block, k, 4)], "Delt1="), After(lines[Level(block, k - 1, 4)], "Delt1="));
        }
}

TEST(Lab6, RequiredLifeFieldScalesByOneHundredThousand)
{
    struct Case {
        const char* text;
        int errorPos;
        Ext cycles;
    };
    const Case cases[] = {
        {"1.9", 0, 190000}, {"2.5", 0, 250000}, {"2.5x", 4, 2500000}, {"", 1, 0}, {"1e-5", 0, 1},
    };
    Lab6 lab;
    EXPECT_EQ(lab.Nz, Real(190000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lab.form().setText("Edit5", c.text).errorPos, c.errorPos);
        EXPECT_EQ(lab.Nz, Real(c.cycles));
    }
}

TEST(Lab6, InterferenceIsAByteAndAnyNonZeroValueTakesTheSecondSet)
{
    TempDir dir;
    Lab6 none, five, wrapped;
    five.form().setText("Edit7", "5");
    EXPECT_EQ(wrapped.form().setText("Edit7", "300").errorPos, 0);
    EXPECT_EQ(wrapped.Delt_n, 44);
    const auto base = RunReport(none);
    const auto withFive = RunReport(five);
    const auto withFortyFour = RunReport(wrapped);
    EXPECT_EQ(withFive[Body(1)], "          Sigma_дир=320.0МПа    Delt_рег=4.0мм   Bc=30мм    Delt_н=5%");
    EXPECT_EQ(withFortyFour[Body(1)], "          Sigma_дир=320.0МПа    Delt_рег=4.0мм   Bc=30мм    Delt_н=44%");
    for (int k = 0; k < 3; ++k) {
        EXPECT_NE(five.LgN6a[k], none.LgN6a[k]);
        EXPECT_NE(five.LgN6b[k], none.LgN6b[k]);
        EXPECT_EQ(wrapped.LgN6a[k], five.LgN6a[k]);
        EXPECT_EQ(wrapped.LgN6b[k], five.LgN6b[k]);
    }
    for (size_t i = Body(2); i < withFive.size(); ++i)
        EXPECT_EQ(withFortyFour[i], withFive[i]);
}

TEST(Lab6, TitaniumBoltsAreThickerAndLighter)
{
    TempDir dir;
    Lab6 steel, titanium;
    titanium.form().setText("ComboBox2", "ВТ-16");
    EXPECT_EQ(titanium.form().indexOf("ComboBox2"), 1);
    const auto a = RunReport(steel);
    const auto b = RunReport(titanium);
    EXPECT_EQ(b[Body(4)], "          Материал болтов: ВТ-16");
    EXPECT_GT(titanium.d, steel.d); // Tb 1110 against 1200
    // The lighter bolts (Cx 0.0000041) make the joint more efficient at every level.
    for (size_t block : {kBasic, kModified})
        for (int k = 0; k < 3; ++k)
            EXPECT_LT(After(b[Level(block, k, 5)], "mэф="), After(a[Level(block, k, 5)], "mэф="));
}

TEST(Lab6, TypedMaterialNamesTakeTheSecondMaterialAndAreReportedAsTyped)
{
    TempDir dir;
    Lab6 listed, typed;
    listed.form().setText("ComboBox1", "В95");
    listed.form().setText("ComboBox2", "ВТ-16");
    typed.form().setText("ComboBox1", "Сплав 1");
    typed.form().setText("ComboBox2", "Титан");
    EXPECT_EQ(typed.form().indexOf("ComboBox1"), -1);
    EXPECT_EQ(typed.form().indexOf("ComboBox2"), -1);
    const auto a = RunReport(listed);
    const auto b = RunReport(typed);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(b[Body(3)], "          Материал деталей: Сплав 1");
    EXPECT_EQ(b[Body(4)], "          Материал болтов: Титан");
    for (size_t i = 0; i < a.size(); ++i) {
        if (i == Body(3) || i == Body(4))
            continue;
        EXPECT_EQ(b[i], a[i]) << "line " << i + 1;
    }
}

TEST(Lab6, BoltComplianceOnARangeLimitTakesTheRangeAbove)
{
    struct Case {
        Ext d;
        Ext steel, other;
    };
    const Case cases[] = {
        {0, 0.0000365L, 0.0000635L},  {4.99L, 0.0000365L, 0.0000635L}, {5, 0.000033L, 0.000058L},
        {5.5L, 0.000033L, 0.000058L}, {6, 0.000027L, 0.000052L},       {8, 0.0000225L, 0.0000435L},
        {10, 0.000016L, 0.000029L},   {11.99L, 0.000016L, 0.000029L},  {12, 0.0000115L, 0.000023L},
        {14, 0.0000115L, 0.000023L},  {30, 0.0000115L, 0.000023L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.d));
        EXPECT_EQ(Lab6::BoltCompliance(c.d, 0), Real(c.steel));
        EXPECT_EQ(Lab6::BoltCompliance(c.d, 1), Real(c.other));
        EXPECT_EQ(Lab6::BoltCompliance(c.d, -1), Real(c.other));
    }
}

// Each fault ends the run after the lines written so far.
const testing_support::FaultCase kFaults[] = {
    // No load: d is 0 and the sheet thickness at the bolt is 0 / 0.
    {6, {{"Edit2", "0"}}, "Invalid floating point operation", kBasic},
    {6, {{"Edit4", "0"}}, "Invalid floating point operation", kBasic},
    {6, {{"Edit6", "0"}}, "Invalid floating point operation", kBasic},
    // No required life: the powers of Nz take the logarithm of zero.
    {6, {{"Edit5", "0"}}, "Floating point division by zero", kBasic + 1},
    // A negative load has no bolt diameter.
    {6, {{"Edit2", "-320"}}, "Invalid floating point operation", Body(6)},
};
INSTANTIATE_TEST_SUITE_P(Lab6, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

// The material items the defaults miss, named by item index: the second sheet
// material (Sb 490) and the second bolt material (Tb 1110, Cx 0.0000041).
const testing_support::GoldenCase kGoldenReports[] = {
    {6, "labs/lab6/golden/sheet-material-1.res", {{"ComboBox1", 1}}},
    {6, "labs/lab6/golden/bolt-material-1.res", {{"ComboBox2", 1}}},
};
INSTANTIATE_TEST_SUITE_P(Lab6, LabGoldenReport, ::testing::ValuesIn(kGoldenReports), testing_support::LabGoldenName);

TEST(Lab6, LifeEquationWithoutSignChangeGivesTenToTheTwelfth)
{
    // A design stress so high that the acting stresses stay below the allowed ones
    // over the whole scanned range: the solver returns its upper end, silently.
    TempDir dir;
    Lab6 lab;
    lab.form().setText("Edit2", "1e6");
    const auto lines = RunReport(lab);
    EXPECT_EQ(lines[Level(kBasic, 0, 2)], "          Результаты определения циклической долговечности N=1000000000000");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(lab.LgN6a[k], Real(12));
        EXPECT_EQ(lab.LgN6b[k], Real(12));
    }
}

TEST(Lab6, ChartWindowDrawsTheBasicAndTheModifiedCurve)
{
    TempDir dir;
    Lab6 lab;
    RunReport(lab);
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.charts.size(), 1u);
    const Chart& c = w.charts[0];
    ASSERT_EQ(c.series.size(), 2u);
    const double stress[] = {60, 80, 100};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.series[0].points.at(k), std::make_pair(double(lab.LgN6a[k]), stress[k]));
        EXPECT_EQ(c.series[1].points.at(k), std::make_pair(double(lab.LgN6b[k]), stress[k]));
        EXPECT_GT(lab.LgN6b[k], lab.LgN6a[k]); // the thinner bolt lives longer
    }
    // The basic curve runs from about 10^5.75 at 60 MPa to 10^4.85 at 100 MPa; the
    // modified one reaches about 10^5.99 at 60 MPa.
    EXPECT_NEAR(static_cast<double>(lab.LgN6a[0]), static_cast<double>(5.75), 0.005);
    EXPECT_NEAR(static_cast<double>(lab.LgN6a[2]), static_cast<double>(4.85), 0.005);
    EXPECT_NEAR(static_cast<double>(lab.LgN6b[0]), static_cast<double>(5.99), 0.005);
}

TEST(Lab6, BatchRunnerDrivesTheDialog)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"6", "Edit5=2.5x", "ComboBox2=Титан", "Edit7=300"}, &out, &err),
              1); // written, the input not whole
    EXPECT_EQ(out, "Результаты в файле: Lab6_1.res\n");
    EXPECT_EQ(err, "Edit5: Error at position: 4\n");
    const auto lines = ReportLines("Lab6_1.res");
    EXPECT_EQ(lines[Body(1)], "          Sigma_дир=320.0МПа    Delt_рег=4.0мм   Bc=30мм    Delt_н=44%");
    EXPECT_EQ(lines[Body(4)], "          Материал болтов: Титан");
    EXPECT_EQ(lines[Level(kBasic, 0, 3)], "          Для заданной циклической долговечности Nз= 2500000");

    EXPECT_EQ(RunBatchProgram({"6", "Edit6=0"}, &out, &err), 1);
    EXPECT_NE(err.find("Invalid floating point operation"), std::string::npos);
}

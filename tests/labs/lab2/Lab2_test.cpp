// Lab 2: fretting corrosion. The worked values are the assertions; a golden report
// at the defaults guards every other byte.
#include "labs/lab2/Lab2.h"
#include "support/LabCases.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fatigue;
using testing_support::LabFault;
using testing_support::LabGoldenReport;
using testing_support::ReadFile;
using testing_support::RunReport;
using testing_support::TempDir;

TEST(Lab2, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab2 lab;
    const auto lines = RunReport(lab);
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
    EXPECT_EQ(RunReport(lab).back(), "          для обспечения N=  100000циклов");
}

TEST(Lab2, PlateKindTwoLengthensOnlyTheFrettingLives)
{
    TempDir dir;
    Lab2 flat, strengthened;
    strengthened.form().select(strengthened.form().at("ComboBox1"), 2);
    RunReport(flat);
    RunReport(strengthened);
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
    const auto lines = RunReport(lab);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lines[16 + 5 * i], lines[17 + 5 * i]);
}

// Each fault ends the run after the lines written so far.
const testing_support::FaultCase kFaults[] = {
    {2, {{"Edit3", "0"}}, "Floating point division by zero", 16}, // ln of a zero contact stress
    {2, {{"Edit3", "-5"}}, "Invalid floating point operation", 16}, // ln of a negative one
    {2, {{"Edit2", "200"}}, "Floating point division by zero", 16}, // Sigma_b - A = 0 at 200 MPa
    {2, {{"Edit2", "150"}}, "Invalid floating point operation", 16},
    // A long required life under a weak material: the amplitude scan steps past Sigma_b.
    {2, {{"Edit2", "205"}, {"Edit5", "1.2"}}, "Invalid floating point operation", 62},
};
INSTANTIATE_TEST_SUITE_P(Lab2, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

// The plate kinds the defaults miss, named by item index: kind 1 takes the
// coefficients of kind 0 (only its text differs), kind 2 Ktype 0.9.
const testing_support::GoldenCase kGoldenReports[] = {
    {2, "labs/lab2/golden/plate-kind-1.res", {{"ComboBox1", 1}}},
    {2, "labs/lab2/golden/plate-kind-2.res", {{"ComboBox1", 2}}},
};
INSTANTIATE_TEST_SUITE_P(Lab2, LabGoldenReport, ::testing::ValuesIn(kGoldenReports), testing_support::LabGoldenName);

TEST(Lab2, EveryCloseTakesTheCoefficientsOfTheSelectedPlateKind)
{
    Lab2 lab;
    Form& form = lab.form();
    // The coefficients of the plate kind are 0 until the dialog first closes.
    EXPECT_EQ(lab.Ktype, Real(0));
    EXPECT_EQ(lab.km, Real(0));
    const struct {
        int index;
        double Ktype, km;
    } kinds[] = {{2, 0.9, 1.36}, {0, 1.0, 1.36}, {1, 1.0, 1.36}, {2, 0.9, 1.36}};
    // OK or Cancel alike: the close event sets them from the selection each time.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.index);
        form.activate();
        form.select(form.at("ComboBox1"), k.index);
        form.close();
        EXPECT_EQ(lab.Ktype, Real(k.Ktype));
        EXPECT_EQ(lab.km, Real(k.km));
    }
    // The dialog is reused: what was typed is there when it is shown again.
    form.setText("Edit3", "80");
    form.close();
    form.activate();
    EXPECT_EQ(form.textOf("Edit3"), "80");
    EXPECT_EQ(lab.Sigma_k, Real(80));
    EXPECT_EQ(form.indexOf("ComboBox1"), 2);
}

TEST(Lab2, KnOfZeroMakesTheFrettingTermIndependentOfTheLife)
{
    Lab2 lab;
    lab.form().setText("Edit4", "0");
    lab.form().close();
    // The fretting term is what fretting adds to the balance at the same X and A.
    const auto term = [&](Ext X) { return Ext(lab.balance(X, 150, 60, lab.km)) - lab.balance(X, 150, 60, 0); };
    EXPECT_NEAR(static_cast<double>(term(2)), static_cast<double>(term(8)), 1e-8);
    EXPECT_NEAR(static_cast<double>(term(2)), static_cast<double>(4.068 * 1.36 * std::pow(60.0, 0.32)), 1e-7);
    lab.form().setText("Edit4", "1");
    EXPECT_GT(term(8) - term(2), 1);
}

TEST(Lab2, ChartShowsTheContactStressOfTheLatestRun)
{
    TempDir dir;
    Lab2 lab;
    RunReport(lab);
    const ChartWindow first = lab.chartWindow();
    ASSERT_EQ(first.charts.size(), 1u);
    ASSERT_EQ(first.charts[0].series.size(), 4u);
    // Activating again refills the series: the same points, never more.
    EXPECT_EQ(lab.chartWindow().charts[0].series[0].points, first.charts[0].series[0].points);
    // Inputs changed after a run don't show until the next run.
    lab.form().setText("Edit3", "80");
    const std::string withFretting = "N=f(Sigma_aгл) при Sigma_k=";
    EXPECT_EQ(lab.chartWindow().charts[0].series[0].title, withFretting + "60.0");
    EXPECT_EQ(lab.chartWindow().charts[0].series[0].points, first.charts[0].series[0].points);
    RunReport(lab);
    EXPECT_EQ(lab.chartWindow().charts[0].series[0].title, withFretting + "80.0");
    EXPECT_NE(lab.chartWindow().charts[0].series[0].points, first.charts[0].series[0].points);
}

// Lab 2: fretting corrosion. The worked values are the assertions; a golden report
// at the defaults guards every other byte.
#include "labs/lab2/Lab2.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "support/LabRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>

using namespace fatigue;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunExpectingFault;
using testing_support::RunReport;
using testing_support::TempDir;

namespace {

} // namespace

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
    RunReport(lab);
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

TEST(Lab2, DialogModelHoldsTheFieldsAndTheirInitialValues)
{
    Lab2 lab;
    const Form& form = lab.form();
    EXPECT_EQ(form.caption, "Исходные данные");
    EXPECT_EQ(form.width, 468);
    EXPECT_EQ(form.height, 229);
    struct Field {
        const char* name;
        const char* label;
        ControlKind kind;
        const char* text;
        const Real* var;
    };
    const Field fields[] = {
        {"Edit1", "№ п/п", ControlKind::Text, "1", nullptr},
        {"Edit2", "Gb, МПа", ControlKind::Real, "480", &lab.Sigma_b},
        {"Edit3", "Gk, МПа", ControlKind::Real, "60", &lab.Sigma_k},
        {"Edit4", "Kn", ControlKind::Real, "1", &lab.Kn},
        {"Edit5", "LgNзад", ControlKind::Real, "4.6", &lab.LgNzad},
    };
    ASSERT_EQ(form.controls().size(), 6u);
    for (size_t k = 0; k < std::size(fields); ++k) {
        const Field& f = fields[k];
        SCOPED_TRACE(f.name);
        const Control& c = form.controls()[k]; // in tab order
        EXPECT_EQ(c.name, f.name);
        EXPECT_EQ(c.label, f.label);
        EXPECT_EQ(c.kind, f.kind);
        EXPECT_EQ(c.text, f.text);
        EXPECT_EQ(c.real, f.var);
    }
    EXPECT_EQ(lab.Sigma_b, Real(480));
    EXPECT_EQ(lab.Sigma_k, Real(60));
    EXPECT_EQ(lab.Kn, Real(1));
    EXPECT_EQ(lab.LgNzad, Real(4.6));
    const Control& kind = form.controls()[5];
    EXPECT_EQ(kind.name, "ComboBox1");
    EXPECT_EQ(kind.label, "Вид пластины");
    EXPECT_EQ(kind.kind, ControlKind::Combo);
    EXPECT_FALSE(kind.editable);
    EXPECT_EQ(kind.items, (std::vector<std::string>{
                              "Плоская пластина", "Пластина с отв., заполненным болтом 10 мм с затяжкой",
                              "Пластина с отв., заполненным болтом 10 мм с затяжкой с рад.натягом 1%dб и затяжкой"}));
    EXPECT_EQ(kind.index, 0);
    EXPECT_EQ(kind.text, "Плоская пластина");
    // The coefficients of the plate kind are 0 until the dialog first closes.
    EXPECT_EQ(lab.Ktype, Real(0));
    EXPECT_EQ(lab.km, Real(0));
}

TEST(Lab2, EveryCloseTakesTheCoefficientsOfTheSelectedPlateKind)
{
    Lab2 lab;
    Form& form = lab.form();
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
    EXPECT_NEAR(term(2), term(8), 1e-8);
    EXPECT_NEAR(term(2), 4.068 * 1.36 * std::pow(60.0, 0.32), 1e-7);
    lab.form().setText("Edit4", "1");
    EXPECT_GT(term(8) - term(2), 1);
}

TEST(Lab2, ChartWindowLayoutAndTheContactStressOfTheLatestRun)
{
    TempDir dir;
    Lab2 lab;
    RunReport(lab);
    {
        const ChartWindow w = lab.chartWindow();
        EXPECT_EQ(w.width, 514);
        EXPECT_EQ(w.height, 475);
        ASSERT_EQ(w.charts.size(), 1u);
        const Chart& c = w.charts[0];
        EXPECT_EQ(c.title, "Кривые выносливости пластин");
        EXPECT_EQ(c.titleFont.family, "Times New Roman");
        EXPECT_EQ(c.titleFont.pointSize, 8);
        EXPECT_EQ(c.titleFont.rgb, 0x0000FFu);
        EXPECT_EQ(c.leftWallRgb, 0xFFFF80u); // 8454143
        EXPECT_EQ(c.y, 32);
        EXPECT_EQ(c.width, 513);
        EXPECT_EQ(c.height, 401);
        EXPECT_EQ(c.bottom.title, "LgN");
        EXPECT_EQ(c.bottom.min, 3);
        EXPECT_EQ(c.bottom.max, 12);
        EXPECT_EQ(c.left.title, "Sigma_абр, МПа");
        EXPECT_EQ(c.left.min, 60);
        EXPECT_EQ(c.left.max, 210);
        for (const Font& f : {c.left.labelFont, c.left.titleFont, c.legendFont}) {
            EXPECT_EQ(f.family, "Times New Roman");
            EXPECT_EQ(f.pointSize, 8);
            EXPECT_EQ(f.rgb, 0x000000u);
        }
        ASSERT_EQ(c.series.size(), 4u);
        const Marker markers[4] = {Marker::Rectangle, Marker::TriangleDown, Marker::TriangleUp, Marker::Circle};
        const std::array<Real, 9>* data[4] = {&lab.LgN1, &lab.LgN0, &lab.LgN2, &lab.LgN3};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(c.series[k].marker, markers[k]);
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(c.series[k].points[i].first, static_cast<double>((*data[k])[i]));
                EXPECT_EQ(c.series[k].points[i].second, static_cast<double>(Lab2::Sigma_abr[i]));
            }
        }
        EXPECT_EQ(c.series[0].markerSize, 3);
        EXPECT_EQ(c.series[2].markerSize, 3);
    }
    // Inputs changed after a run don't show until the next run.
    lab.form().setText("Edit3", "80");
    const std::string withFretting = "N=f(Sigma_aгл) при Sigma_k=";
    EXPECT_EQ(lab.chartWindow().charts[0].series[0].title, withFretting + "60.0");
    RunReport(lab);
    EXPECT_EQ(lab.chartWindow().charts[0].series[0].title, withFretting + "80.0");
}

// Lab 8: cut-outs in wing panels. The worked values are the assertions; a golden
// report at the defaults guards every other byte.
#include "labs/LabRun.h"
#include "labs/lab8/Lab8.h"
#include "numeric/Faults.h"
#include "report/Format.h"
#include "report/ShownText.h"
#include "support/LabCases.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fatigue;
using testing_support::LabFault;
using testing_support::LabGoldenReport;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::TempDir;

namespace {

using Lines = std::vector<std::string>;
using Settings = std::vector<std::pair<std::string, std::string>>;

const LabSession kSession{"Иванов", "3-41"};

// A run as the sequence makes it: the dialog is shown, the texts are typed, OK
// closes it and the report is written.
Lines RunLab8(Lab8& lab, const Settings& typed = {}, int material = 0)
{
    lab.form().activate();
    for (const auto& [name, text] : typed)
        lab.form().setText(name, text);
    lab.form().select(lab.form().at("ComboBox1"), material);
    lab.form().close();
    return ReportLines(RunLab(lab, kSession));
}

// Row r (0 = the empty line, 6 = durability) of the block of cut-out type t at load
// level i: nine header lines, then seven lines per block, by level and then by type.
size_t At(int level, int type, int row) { return 9 + 7 * (7 * (level - 1) + (type - 1)) + row; }

std::string Durability(long cycles)
{
    return "          Долговечность зоны выреза (циклы нагружения):" + FormatFixed(cycles, 17, 0);
}

// A label of lines 3 to 6 of a block, one blank and the number written 17:2.
std::string Numbered(const std::string& label, const std::string& number)
{
    return label + std::string(18 - number.size(), ' ') + number;
}

// The lines of one type's three blocks.
Lines BlocksOf(const Lines& report, int type)
{
    Lines kept;
    for (int i = 1; i <= 3; ++i)
        for (int r = 0; r < 7; ++r)
            kept.push_back(report.at(At(i, type, r)));
    return kept;
}

} // namespace

TEST(Lab8, DefaultReportMatchesTheWorkedValuesAndTheGoldenFile)
{
    TempDir dir;
    Lab8 lab;
    const Lines lines = RunLab8(lab);
    ASSERT_EQ(lines.size(), 156u);
    EXPECT_EQ(lines[5], std::string(10, ' ') + "Исполнитель:" + "Иванов" + "       Группа:" + "3-41");
    EXPECT_EQ(lines[6], "                           РАСЧЕТ ДОЛГОВЕЧНОСТИ ЗОНЫ ВЫРЕЗА");
    EXPECT_EQ(lines[7], "              Панель                              ");
    EXPECT_EQ(lines[8], "             Материал: "
                        "В95очТ2");

    const char* const kt[7] = {"3.09", "2.36", "2.83", "1.86", "2.23", "2.53", "3.03"};
    const char* const stress[3] = {"67.50", "90.00", "103.50"};
    const long cycles[3][7] = {{26900, 82700, 38800, 222600, 104400, 62200, 29200},
                               {8100, 25000, 11700, 67300, 31600, 18800, 8800},
                               {4500, 14000, 6500, 37700, 17600, 10500, 4900}};
    for (int i = 1; i <= 3; ++i)
        for (int t = 1; t <= 7; ++t) {
            SCOPED_TRACE("level " + std::to_string(i) + ", type " + std::to_string(t));
            EXPECT_EQ(lines[At(i, t, 0)], "");
            EXPECT_EQ(lines[At(i, t, 1)], (t <= 5 ? "          Тип выреза: " : "          Тип: ") + Lab8::Caption(t));
            EXPECT_EQ(lines[At(i, t, 2)],
                      Numbered("          Коэффициент концентрации напряжений        :", kt[t - 1]));
            EXPECT_EQ(lines[At(i, t, 5)],
                      Numbered("          Напряжения:   нормальные  (макс),МПа       :", stress[i - 1]));
            EXPECT_EQ(lines[At(i, t, 6)], Durability(cycles[i - 1][t - 1]));
            for (int row = 2; row <= 6; ++row) // every number ends in column 72
                EXPECT_EQ(Characters(lines[At(i, t, row)]), 72u) << "row " << row;
        }
    EXPECT_EQ(lines[At(1, 1, 3)], Numbered("          Диаметр отверстия,мм                       :", "20.00"));
    EXPECT_EQ(lines[At(1, 4, 3)], Numbered("          Характеристический размер  выреза,мм       :", "20.00"));
    EXPECT_EQ(lines[At(1, 1, 4)], Numbered("          Толщина в зоне выреза,мм                   :", "2.00"));
    EXPECT_EQ(lines[At(1, 2, 4)], Numbered("          Толщина в зоне выреза,мм                   :", "4.00"));

    // Durability before rounding at level 1, the logarithms of type 1, Sigma_бр.
    const char* const n1[7] = {"26908.97", "82733.63", "38828.62", "222625.16", "104482.64", "62222.69", "29202.41"};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(FormatFixed(lab.Results.N[t][0], 0, 2), n1[t]) << "type " << t + 1;
    EXPECT_EQ(FormatFixed(lab.Results.LgN[0][0], 0, 4), "4.4299");
    EXPECT_EQ(FormatFixed(lab.Results.LgN[0][1], 0, 4), "3.9109");
    EXPECT_EQ(FormatFixed(lab.Results.LgN[0][2], 0, 4), "3.6588");
    EXPECT_EQ(lab.Results.Sigma_бр[0], Real(67.5));
    EXPECT_EQ(lab.Results.Sigma_бр[1], Real(90));
    EXPECT_EQ(lab.Results.Sigma_бр[2], Real(103.5));

    EXPECT_EQ(ReadFile("Lab8_1.res"), ReadFile(testing_support::TestData("labs/lab8/golden/Lab8_1.res")));
}

TEST(Lab8, VariantFieldNamesTheFile)
{
    TempDir dir;
    Lab8 lab;
    lab.form().setText("Edit13", "12a");
    EXPECT_EQ(lab.fileName(), "Lab8_12a.res");
    EXPECT_EQ(RunLab8(lab).size(), 156u);
    EXPECT_EQ(ReportLines("Lab8_12a.res").size(), 156u);
}

// Inputs away from the defaults and the report lines the description gives for them.
TEST(Lab8, WorkedVariants)
{
    struct Expect {
        int level, type, row;
        std::string line;
    };
    struct Case {
        const char* what;
        Settings typed;
        std::vector<Expect> lines;
    };
    const std::string kt = "          Коэффициент концентрации напряжений        :";
    const Case cases[] = {
        // R/a exactly 0.3 takes the power law of the corner factor.
        {"R = 6",
         {{"Edit72", "6"}, {"Edit80", "6"}},
         {{1, 6, 2, Numbered(kt, "1.98")},
          {1, 7, 2, Numbered(kt, "2.38")},
          {1, 6, 6, Durability(171300)},
          {1, 7, 6, Durability(80400)},
          {1, 5, 6, Durability(104400)}}},
        // A negative minimum stress swaps the principal stresses of the minimum.
        {"Sigma_min = -30", {{"Edit7", "-30"}}, {{1, 1, 6, Durability(15300)}}},
        // A negative minimum shear stress with S2min above S2max swaps them too.
        {"Tau_min = -20", {{"Edit9", "-20"}}, {{1, 1, 6, Durability(16200)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Lab8 lab;
        const Lines lines = RunLab8(lab, c.typed);
        ASSERT_EQ(lines.size(), 156u);
        for (const Expect& e : c.lines)
            EXPECT_EQ(lines[At(e.level, e.type, e.row)], e.line);
    }
}

TEST(Lab8, ExchangeRuleGivesTheStatedMinimumEquivalentStress)
{
    // At level 1 Sigma_eq_max is 97.5; the elastic amplitude is (97.5 - Sigma_eq_min)
    // times Kf / 2, so against the defaults (Sigma_eq_min = 0) it scales by
    // (97.5 - Sigma_eq_min) / 97.5.
    TempDir dir;
    Lab8 plain, sigma, tau;
    RunLab8(plain);
    RunLab8(sigma, {{"Edit7", "-30"}});
    RunLab8(tau, {{"Edit9", "-20"}});
    for (int t = 0; t < 7; ++t) {
        EXPECT_NEAR(static_cast<double>(sigma.ElasticSigma_a[t][0] / plain.ElasticSigma_a[t][0]),
                    static_cast<double>(120.0 / 97.5), 1e-10); // -22.5
        EXPECT_NEAR(static_cast<double>(tau.ElasticSigma_a[t][0] / plain.ElasticSigma_a[t][0]),
                    static_cast<double>(117.5 / 97.5), 1e-10); // -20
    }
    // Sigma_бр = sqrt(s * (s - s_min)) at level 1: sqrt(67.5 * 90).
    EXPECT_NEAR(static_cast<double>(sigma.Results.Sigma_бр[0]), static_cast<double>(std::sqrt(67.5 * 90)), 1e-9);
}

TEST(Lab8, CornerFactorSwitchesFromThePowerLawAboveThreeTenths)
{
    // Every other factor of Kt stays, so Kt(R) / Kt(2) is K_R(R) / K_R(2).
    TempDir dir;
    Lab8 base, equal, above;
    RunLab8(base);
    RunLab8(equal, {{"Edit72", "6"}, {"Edit80", "6"}});
    RunLab8(above, {{"Edit72", "6.01"}, {"Edit80", "6.01"}});
    const double powerLaw2 = 2.15 * std::pow(0.1, -0.222);
    for (int t : {6, 7}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(static_cast<double>(equal.Kt[t - 1] / base.Kt[t - 1]),
                    static_cast<double>(2.15 * std::pow(0.3, -0.222) / powerLaw2), 1e-9); // 2.8088
        EXPECT_NEAR(static_cast<double>(above.Kt[t - 1] / base.Kt[t - 1]),
                    static_cast<double>((0.3005 + 2.5) / powerLaw2), 1e-9);
    }
}

TEST(Lab8, WideHoleBranchesMeetAtSixTenths)
{
    // d / B = 0.6 takes the first branch; just above it the second gives the same value.
    Lab8 lab;
    lab.form().setText("Edit1", "72");
    const double at = static_cast<double>(lab.StressConcentration(2));
    lab.form().setText("Edit1", "72.000001");
    const double above = static_cast<double>(lab.StressConcentration(2));
    EXPECT_NEAR(at, above, 1e-6);
    EXPECT_NEAR(at, 3 * (1 - (0.344 - 0.24 * 72 / 40)) + 0.2 * 0.6, 1e-10);
}

TEST(Lab8, PlasticCorrectionSettlesOnNeubersRule)
{
    // With "В95пчТ2" and Sigma_max 180, type 1 at level 3 starts at about 363.78 MPa.
    TempDir dir;
    Lab8 lab;
    RunLab8(lab, {{"Edit6", "180"}}, 1);
    EXPECT_EQ(FormatFixed(lab.ElasticSigma_a[0][2], 0, 2), "363.78");
    EXPECT_EQ(FormatFixed(lab.Sigma_a[0][2], 0, 2), "363.38");
    // The settled amplitude satisfies the strain law against the elastic target.
    const Lab8Material& m = Lab8::kMaterials[1];
    const double s = static_cast<double>(lab.Sigma_a[0][2]), e = static_cast<double>(lab.ElasticSigma_a[0][2]);
    const double E = static_cast<double>(m.E), K_c = static_cast<double>(m.K_c), m_c = static_cast<double>(m.m_c);
    EXPECT_NEAR(s * (s / E + std::pow(s / K_c, m_c)), e * e / E, 1e-5);

    // It takes several hundred steps: a cap of ten refuses it.
    const Real W = e * e / m.E;
    try {
        Lab8::PlasticCorrection(lab.ElasticSigma_a[0][2], W, m, 1, 3, 10);
        ADD_FAILURE() << "settled in ten steps";
    } catch (const PlasticCorrectionError& err) {
        EXPECT_EQ(err.reason(), PlasticCorrectionError::NotSettled);
        EXPECT_EQ(std::string(err.what()),
                  "Пластическая поправка местной амплитуды напряжений не сходится за 10000 шагов"
                  " (тип выреза 1, уровень нагрузки 3)");
    }
    EXPECT_EQ(Lab8::PlasticCorrection(lab.ElasticSigma_a[0][2], W, m, 1, 3), lab.Sigma_a[0][2]);
}

TEST(Lab8, DefaultAmplitudesAbove135StayElastic)
{
    TempDir dir;
    Lab8 lab;
    RunLab8(lab);
    const Lab8Material& m = Lab8::kMaterials[0];
    int corrected = 0;
    for (int t = 0; t < 7; ++t)
        for (int i = 0; i < 3; ++i) {
            const Real e = lab.ElasticSigma_a[t][i];
            EXPECT_EQ(lab.Sigma_a[t][i], e);
            if (e > 135) {
                ++corrected;
                // The first residual is already below the tolerance: no step is taken.
                EXPECT_EQ(Lab8::PlasticCorrection(e, e * e / m.E, m, t + 1, i + 1, 0), e);
            }
        }
    EXPECT_GT(corrected, 5);
}

TEST(Lab8, RunawayPlasticCorrectionEndsTheRunWithItsError)
{
    // Sigma_max 400: type 1's amplitude at level 1 is above K_c, so the first step
    // drives it below zero. The run stops there, after the nine header lines.
    TempDir dir;
    Lab8 lab;
    try {
        RunLab8(lab, {{"Edit6", "400"}});
        ADD_FAILURE() << "the run went through";
    } catch (const PlasticCorrectionError& e) {
        EXPECT_EQ(e.reason(), PlasticCorrectionError::LeftPositiveRange);
        EXPECT_EQ(e.type(), 1);
        EXPECT_EQ(e.level(), 1);
        EXPECT_EQ(std::string(e.what()), "Пластическая поправка местной амплитуды напряжений вывела амплитуду"
                                         " из области положительных значений (тип выреза 1, уровень нагрузки 1)");
    }
    EXPECT_EQ(ReportLines("Lab8_1.res").size(), 9u);

    // A narrow elliptical hole of type 5 (b = 3): the four blocks before it are written.
    Lab8 late;
    try {
        RunLab8(late, {{"Edit6", "180"}, {"Edit63", "3"}});
        ADD_FAILURE() << "the run went through";
    } catch (const FloatFault& e) { // reported wherever a floating-point fault is
        const auto* p = dynamic_cast<const PlasticCorrectionError*>(&e);
        ASSERT_NE(p, nullptr) << e.what();
        EXPECT_EQ(p->type(), 5);
        EXPECT_EQ(p->level(), 1);
    }
    EXPECT_EQ(ReportLines("Lab8_1.res").size(), 9u + 4 * 7);
}

TEST(Lab8, BatchRunReportsTheRunawayCorrectionAsAFailure)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(testing_support::RunBatchProgram({"8", "Edit6=400"}, &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("(тип выреза 1, уровень нагрузки 1)"), std::string::npos) << err;
    EXPECT_EQ(ReportLines("Lab8_1.res").size(), 9u);
}

// Each fault ends the run before the first block.
const testing_support::FaultCase kFaults[] = {
    {8, {{"Edit10", "120"}}, "Floating point division by zero", 9}, // type 1 hole as wide as the panel
    {8, {{"Edit10", "130"}}, "Invalid floating point operation", 9}, // ... wider than it
    {8, {{"Edit44", "0"}}, "Floating point division by zero", 9}, // type 2 without panel thickness
    // Both quotients of type 2's thickness factor fault; the taper's is taken first
    // on every platform: 0/0 there, then x/0 in the thickening ...
    {8, {{"Edit1", "0"}, {"Edit2", "0"}, {"Edit44", "0"}}, "Invalid floating point operation", 9},
    // ... and x/0 there, then 0/0.
    {8, {{"Edit2", "0"}, {"Edit44", "0"}, {"Edit45", "0"}}, "Floating point division by zero", 9},
    {8, {{"Edit73", "20"}}, "Floating point division by zero", 9}, // type 7: B = a
    {8, {{"Edit6", "0"}, {"Edit8", "0"}}, "Invalid floating point operation", 9}, // no stress at all
};
INSTANTIATE_TEST_SUITE_P(Lab8, LabFault, ::testing::ValuesIn(kFaults), testing_support::LabFaultName);

// The materials the defaults miss, named by item index.
const testing_support::GoldenCase kGoldenReports[] = {
    {8, "labs/lab8/golden/material-1.res", {{"ComboBox1", 1}}},
    {8, "labs/lab8/golden/material-2.res", {{"ComboBox1", 2}}},
    {8, "labs/lab8/golden/material-3.res", {{"ComboBox1", 3}}},
};
INSTANTIATE_TEST_SUITE_P(Lab8, LabGoldenReport, ::testing::ValuesIn(kGoldenReports), testing_support::LabGoldenName);

TEST(Lab8, TitaniumLivesLieBeyondTheChartAxis)
{
    TempDir dir;
    Lab8 lab;
    const Lines lines = RunLab8(lab, {}, 3);
    EXPECT_EQ(lines[8], "             Материал: "
                        "ВТ3-1");
    double low = 100, high = 0;
    for (const auto& row : lab.Results.LgN)
        for (const Real& x : row) {
            low = std::min(low, static_cast<double>(x));
            high = std::max(high, static_cast<double>(x));
        }
    EXPECT_NEAR(low, 7.98, 0.005);
    EXPECT_NEAR(high, 10.50, 0.005);
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.notes.size(), 7u);
    for (const Series& s : w.charts.at(0).series)
        for (const auto& [x, y] : s.points)
            EXPECT_GT(x, w.charts[0].bottom.max);
}

TEST(Lab8, EachTypeIsComputedFromItsOwnFields)
{
    TempDir dir;
    Lab8 base;
    const Lines reference = RunLab8(base);
    for (const Lab8Field& f : Lab8::kFields) {
        SCOPED_TRACE(f.edit);
        Lab8 lab;
        const std::string changed = FormatFixed(std::stod(f.initial) * 1.1, 0, 2);
        const Lines lines = RunLab8(lab, {{f.edit, changed}});
        if (f.member == &CutoutInput::b1) { // entered and shown, never used
            EXPECT_EQ(lines, reference);
            continue;
        }
        for (int t = 1; t <= 7; ++t) {
            if (t == f.type) {
                EXPECT_NE(BlocksOf(lines, t), BlocksOf(reference, t)) << "type " << t;
            } else {
                EXPECT_EQ(BlocksOf(lines, t), BlocksOf(reference, t)) << "type " << t;
            }
        }
    }
}

TEST(Lab8, StaticStrengthChecks)
{
    Lab8 lab;
    // At the initial values every net area equals the unweakened one: ensured.
    for (int t = 2; t <= 7; ++t) {
        EXPECT_TRUE(lab.CheckStaticStrength(t)) << t;
        EXPECT_EQ(lab.StaticStrengthMessage(t), "Статическая прочность панели в сечении по оси выреза обеспечивается");
    }
    // Without reinforcement (Delt = Delt_0) the hole weakens the section; each check
    // reads only its own type's fields.
    const char* const deltOf[8] = {nullptr, nullptr, "Edit45", "Edit50", "Edit57", "Edit60", "Edit67", "Edit75"};
    for (int t = 2; t <= 7; ++t) {
        SCOPED_TRACE(t);
        Lab8 one;
        one.form().setText(deltOf[t], "2");
        for (int u = 2; u <= 7; ++u)
            EXPECT_EQ(one.CheckStaticStrength(u), u != t) << "type " << u;
        EXPECT_EQ(one.StaticStrengthMessage(t),
                  "Статическая прочность панели в сечении по оси выреза не обеспечивается");
    }
    // A slightly thinner reinforcement already fails; a thicker one passes.
    lab.form().setText("Edit45", "3.99");
    EXPECT_FALSE(lab.CheckStaticStrength(2));
    lab.form().setText("Edit45", "4.01");
    EXPECT_TRUE(lab.CheckStaticStrength(2));
    EXPECT_THROW(lab.CheckStaticStrength(1), std::out_of_range);
    EXPECT_THROW(lab.CheckStaticStrength(8), std::out_of_range);
}

TEST(Lab8, EveryFieldIsBoundIntoItsOwnRecord)
{
    Lab8 lab;
    const Form& form = lab.form();
    const size_t fieldCounts[7] = {3, 5, 5, 7, 7, 8, 8};
    for (int t = 1; t <= 7; ++t) {
        const auto names = Lab8::FieldsOf(t);
        EXPECT_EQ(names.size(), fieldCounts[t - 1]) << t;
        for (const std::string& n : names) {
            const Control& c = form.at(n);
            EXPECT_EQ(c.kind, ControlKind::Real);
            ASSERT_NE(c.real, nullptr);
            EXPECT_GE(c.real, &lab.Cutout[t - 1].d); // bound into the type's own record
            EXPECT_LE(c.real, &lab.Cutout[t - 1].Delt);
        }
    }
    EXPECT_EQ(form.at("Edit32").real, &lab.Cutout[1].B);
    const char* const stressEdits[4] = {"Edit6", "Edit7", "Edit8", "Edit9"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(form.at(stressEdits[k]).real, &lab.Stress[k]);
    EXPECT_EQ(&lab.Tau_max, &lab.Stress[2]);
}

TEST(Lab8, ActivationResetsOnlyTheMaterial)
{
    Lab8 lab;
    Form& form = lab.form();
    form.activate();
    form.setText("ComboBox1", "Д16Т");
    form.setText("Edit10", "25");
    form.setText("Edit13", "4");
    form.close();
    EXPECT_THROW(form.setText("ComboBox1", "Сталь"), std::invalid_argument); // a list only
    form.activate();
    EXPECT_EQ(form.indexOf("ComboBox1"), 0);
    EXPECT_EQ(form.textOf("ComboBox1"), "В95очТ2");
    EXPECT_EQ(form.textOf("Edit10"), "25");
    EXPECT_EQ(lab.Cutout[0].d, Real(25));
    EXPECT_EQ(form.textOf("Edit13"), "4");
}

TEST(Lab8, ChartShowsSevenCurvesOfThreePoints)
{
    TempDir dir;
    Lab8 lab;
    RunLab8(lab);
    const ChartWindow first = lab.chartWindow();
    const ChartWindow w = lab.chartWindow();
    ASSERT_EQ(w.charts.size(), 1u);
    const Chart& c = w.charts[0];
    ASSERT_EQ(c.series.size(), 7u);
    for (int k = 1; k <= 7; ++k) {
        const Series& s = c.series[k - 1];
        ASSERT_EQ(s.points.size(), 3u);
        EXPECT_EQ(s.points, first.charts[0].series[k - 1].points); // refilled, not appended
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.points[i].first, static_cast<double>(lab.Results.LgN[k - 1][i]));
            EXPECT_EQ(s.points[i].second, static_cast<double>(lab.Results.Sigma_бр[i]));
        }
    }

    // Curve 1 drawn by ascending LgN: (3.6588, 103.5), (3.9109, 90), (4.4299, 67.5).
    auto points = c.series[0].points;
    std::sort(points.begin(), points.end());
    const char* const x[3] = {"3.6588", "3.9109", "4.4299"};
    const double y[3] = {103.5, 90, 67.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FormatFixed(points[i].first, 0, 4), x[i]);
        EXPECT_EQ(points[i].second, y[i]);
    }
}

TEST(Lab8, BatchRunWritesTheSameReport)
{
    TempDir dir;
    std::string out;
    ASSERT_EQ(
        testing_support::RunBatchProgram({"8", "FioEdit=Иванов", "GrEdit=3-41", "ComboBox1=#1", "Edit6=180"}, &out), 0);
    EXPECT_EQ(out, std::string("Результаты в файле: ") + "Lab8_1.res\n");
    const std::string batch = ReadFile("Lab8_1.res");
    Lab8 lab;
    const Lines lines = RunLab8(lab, {{"Edit6", "180"}}, 1);
    EXPECT_EQ(lines[8], "             Материал: "
                        "В95пчТ2");
    EXPECT_EQ(ReadFile("Lab8_1.res"), batch);
}

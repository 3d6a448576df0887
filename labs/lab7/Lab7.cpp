#include "labs/lab7/Lab7.h"

#include "numeric/SolveLife.h"
#include "report/Format.h"
#include "numeric/CheckedMath.h"

#include <string>

namespace fatigue {
namespace {

// Per fastener type: the base fatigue curve Sigma_f * N^m_f (MPa), the factor and
// exponent of the bearing term of the equivalent stress, and the fastener's density
// and modulus of elasticity in the joint model.
struct FastenerRow {
    Real Sigma_f, m_f, K_br, p_br, Rho_f, E_f;
};
const FastenerRow FastenerTable[3] = {
    {589.1L, -0.13L, 0.23L, 0.064L, 7800, 2.1e11L},
    {1215, -0.197L, 0.092L, 0.136L, 2700, 7.2e10L},
    {1160, -0.184L, 0.089L, 0.132L, 2700, 7.2e10L},
};

constexpr Ext Pi = 3.14159265358979323846264338327950288L;

// A design line: parameters in millimetres, life and mass. All values are taken
// before the first character is written.
void DesignLine(ResultFile& f, Real d, Real b, Real S, Real N, Real mass)
{
    const Ext dmm = d * 1000;
    const Ext bmm = b * 1000;
    const Ext Smm = S * 1000;
    const Real printedLife = RoundToHundreds(N);
    f.text("          |d=");
    f.number(dmm, 1, 0);
    f.text("мм, b=");
    f.number(bmm, 2, 0);
    f.text("мм, S=");
    f.number(Smm, 3, 1);
    f.text("мм |  ");
    f.number(printedLife, 8, 0);
    f.blanks(6);
    f.number(mass, 5, 4);
    f.line("  |");
}

} // namespace

const std::array<Real, 3> Lab7::D_var = {0.005L, 0.006L, 0.007L};
const std::array<Real, 3> Lab7::S_var = {0.002L, 0.0025L, 0.0035L};
const std::array<Real, 3> Lab7::b_var = {0.035L, 0.030L, 0.025L};

Lab7::Lab7() : Lab(7)
{
    form_.width = 384;
    form_.height = 219;
    form_.addText("Edit1", "№ п/п", "1");
    // The fastener box is a list that can't be typed over: every state of it has
    // one of the three fastener types selected, whose row the calculation reads.
    form_.addCombo("ComboBox1", "Тип крепежного элемента",
                   {"Заклепки ОСТ1 34040-79", "Болты ОСТ1 31132-80 (Н9/h8)", "Болты ОСТ1 31130-80 (Н7/р6)"}, false, 0)
        .labelPlace = LabelPlace::Above;
    form_.addReal("Edit2", "txy, МПа", Tau_xy, "100");
    form_.addReal("Edit3", "Gz, МПа", Sigma_z, "50");
    form_.addReal("Edit4", "hj, мм", hj, "300");
}

int Lab7::FastenerType() const
{
    // A list-only box always has an item selected; its first item stands in should
    // the model ever be left without one.
    const int type = form_.indexOf("ComboBox1");
    return type >= 0 && type < 3 ? type : 0;
}

Lab7::JointResult Lab7::JointStressAndMass(Real d, Real b, Real S) const
{
    // Rivets are steel, both bolt types aluminium alloy.
    const int type = FastenerType();
    const Real E_f = type == 0 ? FastenerTable[0].E_f : FastenerTable[1].E_f;
    const Real Rho_f = type == 0 ? FastenerTable[0].Rho_f : FastenerTable[1].Rho_f;
    // Compliances of the web, the cap and the fastener over the load-transfer length.
    const Real L = 3 * d;
    const Real C_web = L / (b * (S * 2.7e10L));
    const Real C_cap = L / (b * 1.35e8L);
    const Real C_fast = 5 / (d * E_f) + 0.8L * (1 / (S * 7.2e10L) + 2.7777777777777778e-9L);
    const Real K_load = (C_web + C_fast) / (2 * C_fast + (C_cap + C_web));
    const Real P_fast = b * (K_load * (Tau_xy * 0.015L)) * 1.3L;
    const Real Sigma_br = P_fast / ((S * d) * 10);
    // Mass of the strip less the holes, plus the fasteners.
    const Real M_strip = (L + 4 * d) * 1.35L + ((L + 4 * d) * (S * 0.1L)) * 2700;
    const Real H = (d * d) * ((2 * 0.1L) * Pi) / (b * 4);
    const Real M_holes = (S * 2700 + 13.5L) * H;
    const Real M_fast = Rho_f * ((d * 2.4L + (S + 0.005L)) * H);
    const Real M_joint = M_fast + (M_strip - M_holes);
    return {Sigma_br, M_joint};
}

Real Lab7::life(Real Sigma_br) const
{
    const FastenerRow& row = FastenerTable[FastenerType()];
    return SolveLife(row.Sigma_f, row.m_f, row.K_br * Sigma_br, row.p_br, Sigma_z);
}

void Lab7::writeBody(ResultFile& f)
{

    // Three families of designs, each computed completely before the next.
    std::array<JointResult, 3> byDiameter, byPitch, byThickness;
    for (int i = 0; i < 3; ++i)
        byDiameter[i] = JointStressAndMass(D_var[i], b_var[0], S_var[0]);
    for (int i = 0; i < 3; ++i) {
        N_d[i] = life(byDiameter[i].Sigma_br);
        LgN_d[i] = Lg(N_d[i]);
    }
    for (int i = 0; i < 3; ++i)
        byPitch[i] = JointStressAndMass(D_var[0], b_var[i], S_var[0]);
    for (int i = 0; i < 3; ++i) {
        N_b[i] = life(byPitch[i].Sigma_br);
        LgN_b[i] = Lg(N_b[i]);
    }
    for (int i = 0; i < 3; ++i)
        byThickness[i] = JointStressAndMass(D_var[0], b_var[0], S_var[i]);
    for (int i = 0; i < 3; ++i) {
        N_S[i] = life(byThickness[i].Sigma_br);
        LgN_S[i] = Lg(N_S[i]);
    }

    f.text("          Тип крепежного элемента: ");
    f.line(form_.textOf("ComboBox1"));
    f.text("          Tau_xy=");
    f.text(form_.textOf("Edit2"));
    f.text("МПа    Sigma_z=");
    f.text(form_.textOf("Edit3"));
    f.text("МПа    hj=");
    f.text(form_.textOf("Edit4"));
    f.line("мм");
    f.endLine();
    f.line("          Расчеты долговечности варантов продольных соединений");
    f.line("          |————————————————————————————————————————————————|");
    f.line("          |Вариант соединения     |Расчетная    |Масса     |");
    f.line("          |                       |долговечность|соединения|");
    f.line("          |———————————————————————|—————————————|——————————|");
    {
        const Real printedLife = RoundToHundreds(N_d[0]);
        f.text("          |Базовый вариант:       |  ");
        f.number(printedLife, 8, 0);
        f.blanks(6);
        f.number(byDiameter[0].M_joint, 5, 4);
        f.line("  |");
    }
    {
        const Ext dmm = D_var[0] * 1000;
        const Ext bmm = b_var[0] * 1000;
        const Ext Smm = S_var[0] * 1000;
        f.text("          |d=");
        f.number(dmm, 1, 0);
        f.text("мм, b=");
        f.number(bmm, 2, 0);
        f.text("мм, S=");
        f.number(Smm, 3, 1);
        f.line("мм |                        |");
    }
    const char* const familyFrame = "          |———————————————————————|————————————————————————|";
    f.line(familyFrame);
    f.line("          |Утолщение стенки:      |                        |");
    for (int i = 1; i < 3; ++i)
        DesignLine(f, D_var[0], b_var[0], S_var[i], N_S[i], byThickness[i].M_joint);
    f.line(familyFrame);
    f.line("          |Уменьшение шага:       |                        |");
    for (int i = 1; i < 3; ++i)
        DesignLine(f, D_var[0], b_var[i], S_var[0], N_b[i], byPitch[i].M_joint);
    f.line(familyFrame);
    f.line("          |Увеличение диаметра:   |                        |");
    for (int i = 1; i < 3; ++i)
        DesignLine(f, D_var[i], b_var[0], S_var[0], N_d[i], byDiameter[i].M_joint);
    f.line(familyFrame);
}

ChartWindow Lab7::chartWindow() const
{
    ChartWindow w;
    w.width = 517;
    w.height = 396;
    Chart c;
    c.title = "Зависимость долговечности от конструктивных параметров";
    c.x = 6;
    c.y = 8;
    c.width = 505;
    c.height = 305;
    c.bottom = {.title = "LgN", .min = 2, .max = 7, .decimals = 4};
    c.left = {.title = "d и S, мм", .min = 2, .max = 7, .decimals = 1};
    c.hasRightAxis = true;
    c.right = {.title = "b, мм", .min = 25, .max = 35, .decimals = 0};

    // Each family as the parameter in millimetres against the Lg of the life.
    auto fillParameter = [](Series& s, const std::array<Real, 3>& x, const std::array<Real, 3>& y,
                            const char* title) {
        const Ext mm[3] = {1000 * y[0], 1000 * y[1], 1000 * y[2]};
        FillSeries(s, x.data(), mm, 3, title);
    };
    c.series.resize(3);
    // Markers of the chart component's default point size.
    for (Series& s : c.series)
        s.markerSize = 4;
    c.series[0].marker = Marker::Rectangle;
    c.series[0].yDecimals = 0; // the diameters are printed in whole millimetres
    c.series[1].marker = Marker::Circle;
    c.series[2].marker = Marker::TriangleUp;
    c.series[2].onRightAxis = true;
    fillParameter(c.series[0], LgN_d, D_var, "диаметр");
    fillParameter(c.series[1], LgN_S, S_var, "толщина стенки");
    fillParameter(c.series[2], LgN_b, b_var, "шаг");
    w.charts.push_back(std::move(c));
    return w;
}

} // namespace fatigue

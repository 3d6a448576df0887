#include "labs/lab7/Lab7.h"

#include "numeric/CheckedMath.h"
#include "numeric/SolveLife.h"
#include "report/Format.h"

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

const Ext Pi = 3.14159265358979323846264338327950288L;

// The parameters of a design as its line prints them, millimetres.
struct Millimetres {
    Ext d, b, S;
};
Millimetres InMillimetres(const Lab7::Design& design) { return {design.d * 1000, design.b * 1000, design.S * 1000}; }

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
    form_
        .addCombo("ComboBox1", "Тип крепежного элемента",
                  {"Заклепки ОСТ1 34040-79", "Болты ОСТ1 31132-80 (Н9/h8)", "Болты ОСТ1 31130-80 (Н7/р6)"}, false, 0)
        .labelPlace = LabelPlace::Above;
    form_.addReal("Edit2", "txy, МПа", Tau_xy, "100").usual = UsualValues{50, 150};
    form_.addReal("Edit3", "Gz, МПа", Sigma_z, "50").usual = UsualValues{0, 100};
    form_.addReal("Edit4", "hj, мм", hj, "300").usual = UsualValues{100, 500};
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

void Lab7::solveFamily(Family family, std::array<JointResult, 3>& joint, std::array<Real, 3>& N,
                       std::array<Real, 3>& LgN) const
{
    for (int i = 0; i < 3; ++i) {
        const Design design = DesignOf(family, i);
        joint[i] = JointStressAndMass(design.d, design.b, design.S);
    }
    for (int i = 0; i < 3; ++i) {
        N[i] = life(joint[i].Sigma_br);
        LgN[i] = Lg(N[i]);
    }
}

Lab7::Design Lab7::DesignOf(Family family, int i)
{
    // Each family varies one parameter from the base design.
    switch (family) {
    case ByDiameter: return {D_var[i], b_var[0], S_var[0]};
    case ByPitch: return {D_var[0], b_var[i], S_var[0]};
    case ByThickness: break;
    }
    return {D_var[0], b_var[0], S_var[i]};
}

void Lab7::writeBody(ResultFile& f)
{
    // Three families of designs, each computed completely before the next.
    std::array<JointResult, 3> byDiameter, byPitch, byThickness;
    solveFamily(ByDiameter, byDiameter, N_d, LgN_d);
    solveFamily(ByPitch, byPitch, N_b, LgN_b);
    solveFamily(ByThickness, byThickness, N_S, LgN_S);

    f.print("          Тип крепежного элемента: ", form_.textOf("ComboBox1"));
    f.print("          Tau_xy=", form_.textOf("Edit2"), "МПа    Sigma_z=", form_.textOf("Edit3"),
            "МПа    hj=", form_.textOf("Edit4"), "мм");
    f.print();
    f.print("          Расчеты долговечности варантов продольных соединений");
    f.print("          |————————————————————————————————————————————————|");
    f.print("          |Вариант соединения     |Расчетная    |Масса     |");
    f.print("          |                       |долговечность|соединения|");
    f.print("          |———————————————————————|—————————————|——————————|");
    const Real baseLife = RoundToHundreds(N_d[0]);
    f.print("          |Базовый вариант:       |  ", Fixed{baseLife, 8, 0}, Blanks{6},
            Fixed{byDiameter[0].M_joint, 5, 4}, "  |");
    const Millimetres base = InMillimetres(DesignOf(ByDiameter, 0));
    f.print("          |d=", Fixed{base.d, 1, 0}, "мм, b=", Fixed{base.b, 2, 0}, "мм, S=", Fixed{base.S, 3, 1},
            "мм |                        |");

    // The other two designs of each family, the families in the report's order.
    const struct {
        const char* heading;
        Family family;
        const std::array<Real, 3>& N;
        const std::array<JointResult, 3>& joint;
    } families[3] = {
        {"          |Утолщение стенки:      |                        |", ByThickness, N_S, byThickness},
        {"          |Уменьшение шага:       |                        |", ByPitch, N_b, byPitch},
        {"          |Увеличение диаметра:   |                        |", ByDiameter, N_d, byDiameter},
    };
    const char* const familyFrame = "          |———————————————————————|————————————————————————|";
    for (const auto& family : families) {
        f.print(familyFrame);
        f.print(family.heading);
        for (int i = 1; i < 3; ++i) {
            const Millimetres mm = InMillimetres(DesignOf(family.family, i));
            const Real printedLife = RoundToHundreds(family.N[i]);
            f.print("          |d=", Fixed{mm.d, 1, 0}, "мм, b=", Fixed{mm.b, 2, 0}, "мм, S=", Fixed{mm.S, 3, 1},
                    "мм |  ", Fixed{printedLife, 8, 0}, Blanks{6}, Fixed{family.joint[i].M_joint, 5, 4}, "  |");
        }
    }
    f.print(familyFrame);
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
    auto fillParameter = [](Series& s, const std::array<Real, 3>& x, const std::array<Real, 3>& y, const char* title) {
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

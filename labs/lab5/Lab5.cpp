#include "labs/lab5/Lab5.h"

#include "numeric/CheckedMath.h"
#include "numeric/Faults.h"
#include "numeric/SolveLife.h"
#include "report/Format.h"

#include <functional>

namespace fatigue {
namespace {

// Sheet thickness of the strip, mm.
const Real Delta = 2;

// Lives of the base-curve table, cycles.
const std::array<Real, 5> CurveN = {10000, 40000, 100000, 500000, 1000000};

// Base fatigue curve of a plate with a filled unloaded hole, A * N^m (MPa), by rivet
// type: ОСТ1 34052-85, ОСТ1 34040-79.
struct CurveConstants {
    Real A, m;
};
const CurveConstants BaseCurve[2] = {{2305.9L, -0.2069L}, {3724, -0.2265L}};

// Load-distribution factor of the most loaded rivet by number of rows 1..7; four and
// six rows have no factor (0).
const std::array<Real, 7> Kn1Table = {0.9L, 1.0L, 1.03L, 0, 1.13L, 0, 1.26L};

// Bending stress a * G + b (MPa) by number of rows 1..7; rows without a line give 0.
struct BendingLine {
    Real a, b;
};
const std::array<BendingLine, 7> Sigma_iTable = {
    BendingLine{0.83L, 116.66L}, {0.83L, 61.66L}, {0.66L, 33.33L}, {0, 0}, {0.16L, 58.33L}, {0, 0}, {0.33L, 16.66L}};

// The dialog accepts any number of rows from 0 to 255, the tables know 1 to 7.
// A number outside them is treated like four or six rows (no factor, no bending
// stress), so nothing is read outside a table; zero rows still divide by zero in
// the mean rivet load, as the joint formulas do.
bool InTables(int n) { return n >= 1 && n <= 7; }

// A base curve's stress at N cycles, MPa.
Real BaseCurveStress(const CurveConstants& curve, Real N) { return curve.A * Power(curve.m, N); }

// The life of the three-row joint at the stress level G by the experimental
// expression, cycles.
Real ExperimentalLife(Real G) { return 1149300000000.0L / Power(3.4623L, G); }

// The lives of the eight columns as a joint-table row prints them: `f` is
// RoundToHundreds or Lg.
Lab5::Columns EachLife(const std::array<Real, 8>& N, Real (*f)(Real))
{
    Lab5::Columns v;
    for (int k = 0; k < 8; ++k)
        v[k] = f(N[k]);
    return v;
}

} // namespace

const std::array<std::string, 4> Lab5::DesignedRowNotes = {
    "3 - расчетная кривая усталости 3рядного соединения заклепками (ОСТ1 34052-85)",
    "4 - расчетная кривая усталости 5рядного соединения заклепками (ОСТ1 34052-85)",
    "5 - расчетная кривая усталости 3рядного соединения заклепками (ОСТ1 34040-79)",
    "6 - расчетная кривая усталости 5рядного соединения заклепками (ОСТ1 34040-79)",
};

Lab5::Lab5() : Lab(5)
{
    form_.width = 409;
    form_.height = 202;
    form_.addText("Edit1", "№ п/п", "1");
    // One label between Edit2 and Edit3 names both stress levels; one label above
    // Edit6 and Edit7 names both numbers of rows.
    form_.addReal("Edit2", "Gбрр0, МПа", Sigma_brr01, "134").usual = UsualValues{60, 200};
    form_.addReal("Edit3", "", Sigma_brr02, "95").usual = UsualValues{60, 200};
    form_.shareLabel("Edit2", "Edit3", LabelPlace::Between);
    form_.addReal("Edit4", "d, мм", d, "4").usual = UsualValues{3, 6, 1};
    form_.addReal("Edit5", "B, мм", B, "25").usual = UsualValues{15, 40};
    form_.addByte("Edit6", "Количество рядов заклепок", Rows1, "1").usual = UsualValues{0, 0, 0, {1, 2, 3, 5, 7}};
    form_.addByte("Edit7", "", Rows2, "3").usual = UsualValues{0, 0, 0, {1, 2, 3, 5, 7}};
    form_.shareLabel("Edit6", "Edit7", LabelPlace::AbovePair);
}

Lab5::Column Lab5::column(int k) const
{
    const int i = k - 1;
    return {i < 4 ? Rows1 : Rows2, (i / 2) % 2, i % 2 == 0 ? Sigma_brr01 : Sigma_brr02};
}

Ext Lab5::Sigma_brr0(const Column& c) const { return c.G; }

Ext Lab5::LgSigma_brr0(const Column& c) const { return Lg(c.G); }

Ext Lab5::F_br(const Column&) const { return B * Delta; }

Ext Lab5::P(const Column& c) const { return B * (Delta * c.G) * 0.1L; }

Real Lab5::Kn1(const Column& c) const { return InTables(c.n) ? Kn1Table[c.n - 1] : Real(0); }

Ext Lab5::P_sr(const Column& c) const { return B * (Delta * c.G) / static_cast<Ext>(10 * c.n); }

Ext Lab5::P_ke1(const Column& c) const { return B * (Delta * (c.G * Kn1(c))) / static_cast<Ext>(10 * c.n); }

Ext Lab5::F_sm(const Column&) const { return Delta * d; }

Ext Lab5::Sigma_sm(const Column& c) const
{
    return B * (Delta * (c.G * Kn1(c))) / (Delta * (d * static_cast<Ext>(c.n)));
}

Ext Lab5::P_l(const Column& c) const { return P(c) - P_ke1(c); }

Ext Lab5::Sigma_l(const Column& c) const { return c.G - (c.G * Kn1(c)) / static_cast<Ext>(c.n); }

Ext Lab5::Sigma_i(const Column& c) const
{
    if (!InTables(c.n))
        return 0;
    const BendingLine& line = Sigma_iTable[c.n - 1];
    return line.a * c.G + line.b;
}

Real Lab5::life(const Column& c) const
{
    // The bearing term uses the bearing stress without the two sheet-thickness
    // factors, rounded like every argument of the solver.
    const Real C = 0.063L * ((B * (c.G * Kn1(c))) / (d * static_cast<Ext>(c.n)));
    const Real S0 = Sigma_l(c) + 0.5L * Sigma_i(c);
    const CurveConstants& curve = BaseCurve[c.rivet];
    return SolveLife(curve.A, curve.m, C, 0.153L, S0);
}

template <class Quantity>
Lab5::Columns Lab5::eachColumn(Quantity quantity) const
{
    Columns v;
    for (int k = 1; k <= 8; ++k)
        v[k - 1] = std::invoke(quantity, this, column(k));
    return v;
}

void Lab5::writeBody(ResultFile& f)
{
    const std::string& edit6 = form_.textOf("Edit6");
    const std::string& edit7 = form_.textOf("Edit7");

    f.print("          Sigma_брр01=", form_.textOf("Edit2"), "МПа     Sigma_брр02=", form_.textOf("Edit3"),
            "МПа     d=", form_.textOf("Edit4"), "мм  В=", form_.textOf("Edit5"), "мм");
    f.print("          Количество рядов заклепок: ", edit6, " и ", edit7);
    f.print();

    // Base curves of the plates with a filled unloaded hole.
    f.print("                Результаты расчета параметров базовых кривых усталости");
    f.print("                   пластин с заполненным незагруженным отверстием");
    const char* const outerFrame = "          |————————————————————————————————————————————————————————————|";
    f.print(outerFrame);
    f.print("          |               |                Тип заклепок                |");
    f.print("          |               |————————————————————————————————————————————|");
    f.print("          | N, цикл       |    ОСТ1 34052-85    |     ОСТ1 34040-79    |");
    f.print("          |               |—————————————————————|——————————————————————|");
    f.print("          |               |Gбрр0, МПа | LgGбрр0 | Gбрр0, МПа | LgGбрр0 |");
    f.print("          |———————————————|—————————————————————|——————————————————————|");
    for (int i = 0; i < 5; ++i) {
        const Real N = CurveN[i];
        Sigma_base1[i] = BaseCurveStress(BaseCurve[0], N);
        Sigma_base2[i] = BaseCurveStress(BaseCurve[1], N);
        const Real lg1 = Lg(Sigma_base1[i]);
        const Real lg2 = Lg(Sigma_base2[i]);
        f.print("          | ", Fixed{N, 7, 0}, Blanks{12}, Fixed{Sigma_base1[i], 4, 1}, Blanks{5}, Fixed{lg1, 5, 4},
                Blanks{7}, Fixed{Sigma_base2[i], 4, 1}, Blanks{5}, Fixed{lg2, 5, 4}, " |");
        LgCurveN[i] = Lg(N);
    }
    f.print(outerFrame);

    // The joints: eight columns, two joints by two rivet types by two stress levels.
    // Each row computes its eight values just before it is written.
    f.print("               Результаты расчета ", edit6, "- и ", edit7, "рядных соединений ");
    f.print("                       внахлестку с заклепками ОСТ1 34052-85 и ОСТ1 34040-79");
    const char* const jointFrame =
        "          |———————————————————————————————————————————————————————————————————————————————|";
    f.print(jointFrame);
    f.print("          | Рассчитываемые|      Соединение ", edit6, "рядное       |     Соединение ", edit7,
            "рядное        |");
    f.print("          | величины      |        с заклепками           |         с заклепками          |");
    f.print("          |               |———————————————————————————————|———————————————————————————————|");
    f.print("          |               | ОСТ1 34052-85 | ОСТ1 34040-79 | ОСТ1 34052-85 | ОСТ1 34040-79 |");
    f.print("          |———————————————|———————————————|———————————————|———————————————|———————————————|");
    const Columns G = eachColumn(&Lab5::Sigma_brr0);
    f.print("          |Gбрр0, МПа     |  ", Fixed{G[0], 3, 0}, Blanks{5}, Fixed{G[1], 3, 0}, Blanks{5},
            Fixed{G[2], 3, 0}, Blanks{5}, Fixed{G[3], 3, 0}, Blanks{5}, Fixed{G[4], 3, 0}, Blanks{5}, Fixed{G[5], 3, 0},
            Blanks{5}, Fixed{G[6], 3, 0}, Blanks{5}, Fixed{G[7], 3, 0}, "  |");
    const Columns lgG = eachColumn(&Lab5::LgSigma_brr0);
    f.print("          |LgGбрр0        | ", Fixed{lgG[0], 5, 4}, Blanks{2}, Fixed{lgG[1], 5, 4}, Blanks{2},
            Fixed{lgG[2], 5, 4}, Blanks{2}, Fixed{lgG[3], 5, 4}, Blanks{2}, Fixed{lgG[4], 5, 4}, Blanks{2},
            Fixed{lgG[5], 5, 4}, Blanks{2}, Fixed{lgG[6], 5, 4}, Blanks{2}, Fixed{lgG[7], 5, 4}, "|");
    const Columns Fbr = eachColumn(&Lab5::F_br);
    f.print("          |Fбр, мм^2      |   ", Fixed{Fbr[0], 2, 0}, Blanks{6}, Fixed{Fbr[1], 2, 0}, Blanks{6},
            Fixed{Fbr[2], 2, 0}, Blanks{6}, Fixed{Fbr[3], 2, 0}, Blanks{6}, Fixed{Fbr[4], 2, 0}, Blanks{6},
            Fixed{Fbr[5], 2, 0}, Blanks{6}, Fixed{Fbr[6], 2, 0}, Blanks{6}, Fixed{Fbr[7], 2, 0}, "  |");
    const Columns load = eachColumn(&Lab5::P);
    f.print("          |P, даН         |  ", Fixed{load[0], 4, 1}, Blanks{3}, Fixed{load[1], 4, 1}, Blanks{3},
            Fixed{load[2], 4, 1}, Blanks{3}, Fixed{load[3], 4, 1}, Blanks{3}, Fixed{load[4], 4, 1}, Blanks{3},
            Fixed{load[5], 4, 1}, Blanks{3}, Fixed{load[6], 4, 1}, Blanks{3}, Fixed{load[7], 4, 1}, "|");
    const Columns Kn = eachColumn(&Lab5::Kn1);
    f.print("          |Кн1            |   ", Fixed{Kn[0], 4, 2}, Blanks{4}, Fixed{Kn[1], 4, 2}, Blanks{4},
            Fixed{Kn[2], 4, 2}, Blanks{4}, Fixed{Kn[3], 4, 2}, Blanks{4}, Fixed{Kn[4], 4, 2}, Blanks{4},
            Fixed{Kn[5], 4, 2}, Blanks{4}, Fixed{Kn[6], 4, 2}, Blanks{4}, Fixed{Kn[7], 4, 2}, "|");
    const Columns Psr = eachColumn(&Lab5::P_sr);
    f.print("          |Рср, даН       |  ", Fixed{Psr[0], 4, 1}, Blanks{3}, Fixed{Psr[1], 4, 1}, Blanks{3},
            Fixed{Psr[2], 4, 1}, Blanks{3}, Fixed{Psr[3], 4, 1}, Blanks{3}, Fixed{Psr[4], 4, 1}, Blanks{3},
            Fixed{Psr[5], 4, 1}, Blanks{3}, Fixed{Psr[6], 4, 1}, Blanks{3}, Fixed{Psr[7], 4, 1}, "|");
    const Columns Pke1 = eachColumn(&Lab5::P_ke1);
    f.print("          |Ркэ1, даН      |  ", Fixed{Pke1[0], 4, 1}, Blanks{3}, Fixed{Pke1[1], 4, 1}, Blanks{3},
            Fixed{Pke1[2], 4, 1}, Blanks{3}, Fixed{Pke1[3], 4, 1}, Blanks{3}, Fixed{Pke1[4], 4, 1}, Blanks{3},
            Fixed{Pke1[5], 4, 1}, Blanks{3}, Fixed{Pke1[6], 4, 1}, Blanks{3}, Fixed{Pke1[7], 4, 1}, "|");
    const Columns Fsm = eachColumn(&Lab5::F_sm);
    f.print("          |Fсм, мм^2      |   ", Fixed{Fsm[0], 2, 0}, Blanks{6}, Fixed{Fsm[1], 2, 0}, Blanks{6},
            Fixed{Fsm[2], 2, 0}, Blanks{6}, Fixed{Fsm[3], 2, 0}, Blanks{6}, Fixed{Fsm[4], 2, 0}, Blanks{6},
            Fixed{Fsm[5], 2, 0}, Blanks{6}, Fixed{Fsm[6], 2, 0}, Blanks{6}, Fixed{Fsm[7], 2, 0}, "  |");
    const Columns Gsm = eachColumn(&Lab5::Sigma_sm);
    f.print("          |Gсм, МПа       |  ", Fixed{Gsm[0], 4, 1}, Blanks{3}, Fixed{Gsm[1], 4, 1}, Blanks{3},
            Fixed{Gsm[2], 4, 1}, Blanks{3}, Fixed{Gsm[3], 4, 1}, Blanks{3}, Fixed{Gsm[4], 4, 1}, Blanks{3},
            Fixed{Gsm[5], 4, 1}, Blanks{3}, Fixed{Gsm[6], 4, 1}, Blanks{3}, Fixed{Gsm[7], 4, 1}, "|");
    const Columns Pl = eachColumn(&Lab5::P_l);
    f.print("          |Рл, даН        |  ", Fixed{Pl[0], 5, 1}, Blanks{3}, Fixed{Pl[1], 5, 1}, Blanks{3},
            Fixed{Pl[2], 5, 1}, Blanks{3}, Fixed{Pl[3], 5, 1}, Blanks{3}, Fixed{Pl[4], 5, 1}, Blanks{3},
            Fixed{Pl[5], 5, 1}, Blanks{3}, Fixed{Pl[6], 5, 1}, Blanks{3}, Fixed{Pl[7], 5, 1}, "|");
    const Columns Gl = eachColumn(&Lab5::Sigma_l);
    f.print("          |Gл, МПа        |  ", Fixed{Gl[0], 5, 1}, Blanks{3}, Fixed{Gl[1], 5, 1}, Blanks{3},
            Fixed{Gl[2], 5, 1}, Blanks{3}, Fixed{Gl[3], 5, 1}, Blanks{3}, Fixed{Gl[4], 5, 1}, Blanks{3},
            Fixed{Gl[5], 5, 1}, Blanks{3}, Fixed{Gl[6], 5, 1}, Blanks{3}, Fixed{Gl[7], 5, 1}, "|");
    const Columns Gi = eachColumn(&Lab5::Sigma_i);
    f.print("          |Gи, МПа        |  ", Fixed{Gi[0], 5, 1}, Blanks{3}, Fixed{Gi[1], 5, 1}, Blanks{3},
            Fixed{Gi[2], 5, 1}, Blanks{3}, Fixed{Gi[3], 5, 1}, Blanks{3}, Fixed{Gi[4], 5, 1}, Blanks{3},
            Fixed{Gi[5], 5, 1}, Blanks{3}, Fixed{Gi[6], 5, 1}, Blanks{3}, Fixed{Gi[7], 5, 1}, "|");

    for (int k = 1; k <= 8; ++k)
        JointN[k - 1] = life(column(k));
    const Columns N = EachLife(JointN, RoundToHundreds);
    f.print("          |N, цикл        | ", Fixed{N[0], 6, 0}, Blanks{2}, Fixed{N[1], 6, 0}, Blanks{2},
            Fixed{N[2], 6, 0}, Blanks{2}, Fixed{N[3], 6, 0}, Blanks{2}, Fixed{N[4], 6, 0}, Blanks{2}, Fixed{N[5], 6, 0},
            Blanks{2}, Fixed{N[6], 6, 0}, Blanks{2}, Fixed{N[7], 6, 0}, "|");
    const Columns lgN = EachLife(JointN, Lg);
    f.print("          |LgN            | ", Fixed{lgN[0], 5, 4}, Blanks{2}, Fixed{lgN[1], 5, 4}, Blanks{2},
            Fixed{lgN[2], 5, 4}, Blanks{2}, Fixed{lgN[3], 5, 4}, Blanks{2}, Fixed{lgN[4], 5, 4}, Blanks{2},
            Fixed{lgN[5], 5, 4}, Blanks{2}, Fixed{lgN[6], 5, 4}, Blanks{2}, Fixed{lgN[7], 5, 4}, "|");
    f.print(jointFrame);
    for (int k = 0; k < 8; ++k)
        JointLgN[k] = Lg(JointN[k]);

    // The three-row joint by the experimental expression, lives rounded before their Lg.
    const Real levels[2] = {Sigma_brr01, Sigma_brr02};
    for (int j = 0; j < 2; ++j) {
        ExpN[j] = RoundToHundreds(ExperimentalLife(levels[j]));
        ExpLgN[j] = Lg(ExpN[j]);
    }
    f.print();
    f.print("                Результаты расчета усталостной долговечности трехрядного ");
    f.print("                соединения с заклепками ОСТ1 34040-79 с использованием      ");
    f.print("                 экспериментального выражения для кривой усталости             ");
    f.print("                   |———————————————————————————————————————————|                  ");
    f.print("                   |Gбрр0, МПа | LgGбрр0 | N, цикл   | LgN     |                     ");
    f.print("                   |———————————|—————————|———————————|—————————|                        ");
    for (int j = 0; j < 2; ++j) {
        const Real lgLevel = Lg(levels[j]);
        f.print("                   |   ", Fixed{levels[j], 3, 0}, Blanks{6}, Fixed{lgLevel, 5, 4}, Blanks{6},
                Fixed{ExpN[j], 6, 0}, Blanks{6}, Fixed{ExpLgN[j], 5, 4}, " |");
    }
    f.print("                   |———————————————————————————————————————————|");
}

ChartWindow Lab5::chartWindow() const
{
    ChartWindow w;
    w.width = 516;
    w.height = 532;
    Chart c;
    // A title of two lines.
    c.title = std::string("Кривые усталости срезных заклепочных соединений внахлестку") + "\n" +
              "из листа Д16АТ номинальной толщиной 2 мм";
    c.x = 1;
    c.y = 4;
    c.width = 513;
    c.height = 305;
    c.bottom = {.title = "N, цикл", .min = 4, .max = 6, .decimals = 4};
    c.left = {.title = "Sigma_p0, МПа", .min = 1, .max = 436, .decimals = 0};

    // The series in their legend order: Series1, Series2, Series7 to Series11.
    c.series.resize(7);
    Series& base1 = c.series[0];
    Series& base2 = c.series[1];
    Series& joint1Rivet1 = c.series[2];
    Series& joint2Rivet1 = c.series[3];
    Series& joint1Rivet2 = c.series[4];
    Series& joint2Rivet2 = c.series[5];
    Series& experimental = c.series[6];
    base1.yDecimals = base2.yDecimals = 1; // the base curves' stresses are printed to 0.1 МПа
    base1.marker = Marker::Rectangle;
    base2.marker = Marker::Circle;
    joint1Rivet1.marker = Marker::Rectangle;
    joint2Rivet1.marker = Marker::Plus; // the upright cross
    joint1Rivet2.marker = Marker::Cross; // the diagonal cross
    joint2Rivet2.marker = Marker::TriangleDown;
    joint2Rivet2.markerSize = 4; // the chart component's default point size
    // Filled in orange (colour value 33023) with a dashed outline.
    experimental.marker = Marker::TriangleUp;
    experimental.markerFillRgb = 0xFF8000;
    experimental.markerOutline = Outline::Dashed;

    FillSeries(base1, LgCurveN.data(), Sigma_base1.data(), 5, "Кривая 1");
    FillSeries(base2, LgCurveN.data(), Sigma_base2.data(), 5, "Кривая 2");
    // Curves 3 to 7 put the two lives of a pair at the stress levels as the dialog
    // shows them now.
    auto fillPair = [this](Series& s, const std::array<Real, 8>& x, int i1, int i2, const char* title) {
        const Real lives[2] = {x[i1], x[i2]};
        const Real levels[2] = {Sigma_brr01, Sigma_brr02};
        FillSeries(s, lives, levels, 2, title);
    };
    fillPair(joint1Rivet1, JointLgN, 0, 1, "Кривая 3");
    fillPair(joint2Rivet1, JointLgN, 4, 5, "Кривая 4");
    fillPair(joint1Rivet2, JointLgN, 2, 3, "Кривая 5");
    fillPair(joint2Rivet2, JointLgN, 6, 7, "Кривая 6");
    {
        const Real levels[2] = {Sigma_brr01, Sigma_brr02};
        FillSeries(experimental, ExpLgN.data(), levels, 2, "Кривая 7");
    }
    w.charts.push_back(std::move(c));

    // The explanation lines under the chart; the four of the computed curves name
    // the numbers of rows as they are typed in the dialog now.
    const std::string& rows1 = form_.textOf("Edit6");
    const std::string& rows2 = form_.textOf("Edit7");
    const Font noteFont{.family = "MS Sans Serif", .pointSize = 8, .rgb = 0x000000};
    auto note = [&](std::string text, int y, int wrapWidth = 0) {
        w.notes.push_back({std::move(text), 8, y, noteFont, wrapWidth});
    };
    // Label1 and Label2 wrap within 497 and 494 pixels: two lines each.
    note("1 - базовая кривая усталости пластины с отверстием, заполненным незагруженной  заклепкой  ОСТ1 34052-85", 316,
         497);
    note("2 - базовая кривая усталости пластины с отверстием, заполненным незагруженной заклепкой  ОСТ1 34040-79", 346,
         494);
    note("3 - расчетная кривая усталости " + rows1 + "рядного соединения заклепками (ОСТ1 34052-85)", 376);
    note("4 - расчетная кривая усталости " + rows2 + "рядного соединения заклепками (ОСТ1 34052-85)", 393);
    note("5 - расчетная кривая усталости " + rows1 + "рядного соединения заклепками (ОСТ1 34040-79)", 410);
    note("6 - расчетная кривая усталости " + rows2 + "рядного соединения заклепками (ОСТ1 34040-79)", 427);
    note("7 - эксперим.  кривая  трехрядного соединения заклепками (ОСТ1 34052-85),  полученная в КРЕНАЛ", 444);
    return w;
}

} // namespace fatigue

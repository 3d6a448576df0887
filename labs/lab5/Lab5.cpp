#include "labs/lab5/Lab5.h"

#include "numeric/SolveLife.h"
#include "numeric/Faults.h"
#include "report/Format.h"
#include "numeric/CheckedMath.h"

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

// One row of the joint table: all eight values are computed before the first
// character of the line is written, so a fault leaves the line unbegun.
void JointRow(ResultFile& f, const char* label, const std::function<Ext(int k)>& value, int width, int decimals,
              int gap, const char* closing)
{
    std::array<Ext, 8> v;
    for (int k = 1; k <= 8; ++k)
        v[k - 1] = value(k);
    CheckFloatFlags();
    f.text(label);
    for (int k = 0; k < 8; ++k) {
        if (k > 0)
            f.blanks(gap);
        f.number(v[k], width, decimals);
    }
    f.line(closing);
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
    form_.addReal("Edit2", "Gбрр0, МПа", Sigma_brr01, "134");
    form_.addReal("Edit3", "", Sigma_brr02, "95");
    form_.shareLabel("Edit2", "Edit3", LabelPlace::Between);
    form_.addReal("Edit4", "d, мм", d, "4");
    form_.addReal("Edit5", "B, мм", B, "25");
    form_.addByte("Edit6", "Количество рядов заклепок", Rows1, "1");
    form_.addByte("Edit7", "", Rows2, "3");
    form_.shareLabel("Edit6", "Edit7", LabelPlace::AbovePair);
}

Lab5::Column Lab5::column(int k) const
{
    const int i = k - 1;
    return {i < 4 ? Rows1 : Rows2, (i / 2) % 2, i % 2 == 0 ? Sigma_brr01 : Sigma_brr02};
}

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

void Lab5::writeBody(ResultFile& f)
{
    const std::string& edit6 = form_.textOf("Edit6");
    const std::string& edit7 = form_.textOf("Edit7");

    f.text("          Sigma_брр01=");
    f.text(form_.textOf("Edit2"));
    f.text("МПа     Sigma_брр02=");
    f.text(form_.textOf("Edit3"));
    f.text("МПа     d=");
    f.text(form_.textOf("Edit4"));
    f.text("мм  В=");
    f.text(form_.textOf("Edit5"));
    f.line("мм");
    f.text("          Количество рядов заклепок: ");
    f.text(edit6);
    f.text(" и ");
    f.line(edit7);
    f.endLine();

    // Base curves of the plates with a filled unloaded hole.
    f.line("                Результаты расчета параметров базовых кривых усталости");
    f.line("                   пластин с заполненным незагруженным отверстием");
    const char* const outerFrame = "          |————————————————————————————————————————————————————————————|";
    f.line(outerFrame);
    f.line("          |               |                Тип заклепок                |");
    f.line("          |               |————————————————————————————————————————————|");
    f.line("          | N, цикл       |    ОСТ1 34052-85    |     ОСТ1 34040-79    |");
    f.line("          |               |—————————————————————|——————————————————————|");
    f.line("          |               |Gбрр0, МПа | LgGбрр0 | Gбрр0, МПа | LgGбрр0 |");
    f.line("          |———————————————|—————————————————————|——————————————————————|");
    for (int i = 0; i < 5; ++i) {
        const Real N = CurveN[i];
        Sigma_base1[i] = BaseCurve[0].A * Power(BaseCurve[0].m, N);
        Sigma_base2[i] = BaseCurve[1].A * Power(BaseCurve[1].m, N);
        const Real lg1 = Lg(Sigma_base1[i]);
        const Real lg2 = Lg(Sigma_base2[i]);
        f.text("          | ");
        f.number(N, 7, 0);
        f.blanks(12);
        f.number(Sigma_base1[i], 4, 1);
        f.blanks(5);
        f.number(lg1, 5, 4);
        f.blanks(7);
        f.number(Sigma_base2[i], 4, 1);
        f.blanks(5);
        f.number(lg2, 5, 4);
        f.line(" |");
        LgCurveN[i] = Lg(N);
    }
    f.line(outerFrame);

    // The joints: eight columns, two joints by two rivet types by two stress levels.
    f.text("               Результаты расчета ");
    f.text(edit6);
    f.text("- и ");
    f.text(edit7);
    f.line("рядных соединений ");
    f.line("                       внахлестку с заклепками ОСТ1 34052-85 и ОСТ1 34040-79");
    const char* const jointFrame =
        "          |———————————————————————————————————————————————————————————————————————————————|";
    f.line(jointFrame);
    f.text("          | Рассчитываемые|      Соединение ");
    f.text(edit6);
    f.text("рядное       |     Соединение ");
    f.text(edit7);
    f.line("рядное        |");
    f.line("          | величины      |        с заклепками           |         с заклепками          |");
    f.line("          |               |———————————————————————————————|———————————————————————————————|");
    f.line("          |               | ОСТ1 34052-85 | ОСТ1 34040-79 | ОСТ1 34052-85 | ОСТ1 34040-79 |");
    f.line("          |———————————————|———————————————|———————————————|———————————————|———————————————|");

    auto of = [this](auto quantity) {
        return [this, quantity](int k) { return (this->*quantity)(column(k)); };
    };
    JointRow(f, "          |Gбрр0, МПа     |  ", [this](int k) { return column(k).G; }, 3, 0, 5, "  |");
    JointRow(f, "          |LgGбрр0        | ", [this](int k) { return Lg(column(k).G); }, 5, 4, 2, "|");
    JointRow(f, "          |Fбр, мм^2      |   ", of(&Lab5::F_br), 2, 0, 6, "  |");
    JointRow(f, "          |P, даН         |  ", of(&Lab5::P), 4, 1, 3, "|");
    JointRow(f, "          |Кн1            |   ", of(&Lab5::Kn1), 4, 2, 4, "|");
    JointRow(f, "          |Рср, даН       |  ", of(&Lab5::P_sr), 4, 1, 3, "|");
    JointRow(f, "          |Ркэ1, даН      |  ", of(&Lab5::P_ke1), 4, 1, 3, "|");
    JointRow(f, "          |Fсм, мм^2      |   ", of(&Lab5::F_sm), 2, 0, 6, "  |");
    JointRow(f, "          |Gсм, МПа       |  ", of(&Lab5::Sigma_sm), 4, 1, 3, "|");
    JointRow(f, "          |Рл, даН        |  ", of(&Lab5::P_l), 5, 1, 3, "|");
    JointRow(f, "          |Gл, МПа        |  ", of(&Lab5::Sigma_l), 5, 1, 3, "|");
    JointRow(f, "          |Gи, МПа        |  ", of(&Lab5::Sigma_i), 5, 1, 3, "|");

    for (int k = 1; k <= 8; ++k)
        JointN[k - 1] = life(column(k));
    JointRow(f, "          |N, цикл        | ", [this](int k) { return RoundToHundreds(JointN[k - 1]); }, 6, 0, 2, "|");
    JointRow(f, "          |LgN            | ", [this](int k) { return Lg(JointN[k - 1]); }, 5, 4, 2, "|");
    f.line(jointFrame);
    for (int k = 0; k < 8; ++k)
        JointLgN[k] = Lg(JointN[k]);

    // The three-row joint by the experimental expression, lives rounded before their Lg.
    const Real levels[2] = {Sigma_brr01, Sigma_brr02};
    for (int j = 0; j < 2; ++j) {
        ExpN[j] = RoundToHundreds(1149300000000.0L / Power(3.4623L, levels[j]));
        ExpLgN[j] = Lg(ExpN[j]);
    }
    f.endLine();
    f.line("                Результаты расчета усталостной долговечности трехрядного ");
    f.line("                соединения с заклепками ОСТ1 34040-79 с использованием      ");
    f.line("                 экспериментального выражения для кривой усталости             ");
    f.line("                   |———————————————————————————————————————————|                  ");
    f.line("                   |Gбрр0, МПа | LgGбрр0 | N, цикл   | LgN     |                     ");
    f.line("                   |———————————|—————————|———————————|—————————|                        ");
    for (int j = 0; j < 2; ++j) {
        const Real lgG = Lg(levels[j]);
        f.text("                   |   ");
        f.number(levels[j], 3, 0);
        f.blanks(6);
        f.number(lgG, 5, 4);
        f.blanks(6);
        f.number(ExpN[j], 6, 0);
        f.blanks(6);
        f.number(ExpLgN[j], 5, 4);
        f.line(" |");
    }
    f.line("                   |———————————————————————————————————————————|");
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
    joint2Rivet1.marker = Marker::Plus;  // the upright cross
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

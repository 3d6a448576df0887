#include "labs/lab1/Lab1.h"

#include "numeric/CheckedMath.h"
#include "report/Format.h"

#include <string>

namespace fatigue {

const std::array<Real, 3> Lab1::BaseN = {10000, 100000, 1000000};

namespace {

// Notch sensitivity by material group and base life: the Д16 alloys (items 0 to 2 of
// the material box), then the В95 alloys (items 3 and 4, or no item selected).
const Real QTable[2][3] = {{0.81L, 0.92L, 0.94L}, {0.95L, 1.0L, 1.0L}};

// Stress concentration of a plate with a hole, by the ratio of hole diameter to
// plate width; a ratio must be one of these exactly.
struct HoleEntry {
    Real d_b, Alfa_sigma;
};
const HoleEntry AlfaHoleTable[10] = {
    {0.16L, 3.0L}, {0.17L, 3.0L}, {0.18L, 3.1L}, {0.19L, 3.1L}, {0.2L, 3.2L},
    {0.3L, 3.3L},  {0.32L, 3.4L}, {0.34L, 3.5L}, {0.36L, 3.6L}, {0.4L, 3.7L},
};

// Stress concentration of a fillet transition, by the ratio of the widths: value k
// holds above bound k up to bound k+1.
const Real AlfaFilletBounds[6] = {0, 1.1L, 1.2L, 1.3L, 1.5L, 2.0L};
const Real AlfaFilletValues[5] = {1.63L, 2.3L, 2.4L, 2.55L, 2.59L};

// The smooth specimen's own points besides the two the student gives, MPa.
const Real SmoothFixedSigma[2] = {175, 140};
// Design: the required life in cycles and the load.
const Real DesignN = 500000;
const Real DesignLoad = 9000;

const char* const Line22 = "          |——————————————————————————————————————————————————————————————————————|";

// The factor of the table entry whose ratio equals d_b exactly, or 0.
Real HoleConcentration(Real d_b)
{
    Real Alfa = 0;
    for (const HoleEntry& e : AlfaHoleTable)
        if (d_b == e.d_b)
            Alfa = e.Alfa_sigma;
    return Alfa;
}

// The factor of the last bound that B_b exceeds, or 0.
Real FilletConcentration(Real B_b)
{
    Real Alfa = 0;
    for (int k = 0; k < 5; ++k)
        if (B_b > AlfaFilletBounds[k])
            Alfa = AlfaFilletValues[k];
    return Alfa;
}

void CurveTableHead(ResultFile& f)
{
    f.print(Line22);
    f.print("          | N,цикл    |Sigma_aгл,|Alfa_ |  q   | K_sigma | Sigma_aн, |LgSigma_aн |");
    f.print("          |           |  МПа     |sigma |      |         |  МПа      |           |");
    f.print("          |———————————|——————————|——————|——————|—————————|———————————|———————————|");
}

} // namespace

Lab1::Lab1() : Lab(1)
{
    form_.caption = "Исхлдные данные";
    form_.width = 454;
    form_.height = 281;
    form_.addText("Edit1", "№ п/п", "1");
    // Three labels in one row above the box.
    form_
        .addCombo("ComboBox1", std::string("Материал") + " " + "конструктивных" + " " + "элементов",
                  {"Д16Т - прессованная панель", "Д16чТ", "Д16чТ - прессованная панель",
                   "В95пчТ2 - прессованный профиль", "В95пчТ2 - катаная пластина"},
                  true, 0)
        .labelPlace = LabelPlace::Above;
    form_.addWhole("Edit3", "Gb, МПа", Sigma_b, "510").usual = UsualValues{400, 600};
    // A label between two fields serves both.
    form_.addWhole("Edit4", "Gа, МПа", Sigma_a1, "200").usual = UsualValues{100, 250};
    form_.addWhole("Edit5", "Gа, МПа", Sigma_a2, "150").usual = UsualValues{100, 250};
    form_.shareLabel("Edit4", "Edit5", LabelPlace::Between);
    form_.addWhole("Edit6", "Gm, МПа", Sigma_m1, "200").usual = UsualValues{0, 250};
    form_.addWhole("Edit7", "Gm, МПа", Sigma_m2, "150").usual = UsualValues{0, 250};
    form_.shareLabel("Edit6", "Edit7", LabelPlace::Between);
    form_.addReal("Edit8", "d/B", d_b1, "0.16");
    form_.addReal("Edit9", "d/B", d_b2, "0.3");
    form_.shareLabel("Edit8", "Edit9", LabelPlace::Between);
    // The fillet and the hole diameter in a column of their own.
    Control& rb = form_.addReal("Edit10", "r/b", r_b, "0.1");
    rb.newColumn = true;
    rb.usual = UsualValues{0.05, 0.3, 2};
    form_.addReal("Edit11", "B/d", B_b, "1.1").usual = UsualValues{1.05, 2.5, 2};
    form_.addReal("Edit12", "d, мм", d, "5").usual = UsualValues{3, 10};
}

// The smooth specimen at the student's two amplitudes and the two fixed ones, in the
// order Sigma_a1, 175, Sigma_a2, 140.
void Lab1::evaluateSmoothCurve()
{
    const Real S[4] = {Sigma_a1, SmoothFixedSigma[0], Sigma_a2, SmoothFixedSigma[1]};
    for (int k = 0; k < 4; ++k) {
        SmoothSigma[k] = S[k];
        SmoothLgSigma[k] = Lg(S[k]);
        // Every power as exp(v * ln u): Sigma_b - S and the inner base must be above zero.
        SmoothLgN[k] = PowExt(S[k] / (101.505L * PowExt(Sigma_b - S[k], 0.63L)) - 0.01478L, -0.47619L);
        SmoothN[k] = RoundToHundreds(Power(SmoothLgN[k], 10));
    }
}

// The smooth curve at base life k: the straight line through its first two points in
// Lg N - Lg sigma coordinates; and the notch sensitivity of the material group there.
void Lab1::evaluateBaseLife(int k, int group)
{
    BaseLgN[k] = Lg(BaseN[k]);
    q[k] = QTable[group][k];
    const Real LgSigma_agl =
        (SmoothLgSigma[0] * SmoothLgN[1] + (SmoothLgSigma[1] - SmoothLgSigma[0]) * (Lg(BaseN[k]) - SmoothLgN[0]) -
         SmoothLgSigma[0] * SmoothLgN[0]) /
        (SmoothLgN[1] - SmoothLgN[0]);
    Sigma_agl[k] = Power(LgSigma_agl, 10);
}

// Row k of a notched curve with the concentration factor Alfa; the endurance
// amplitude and its Lg are kept in Sigma_an and LgSigma_an as they are computed.
Lab1::CurveRow Lab1::evaluateCurveRow(int k, Real Alfa, std::array<Real, 3>& Sigma_an, std::array<Real, 3>& LgSigma_an)
{
    const Real K_sigma = (Alfa - 1) * q[k] + 1;
    Sigma_an[k] = Sigma_agl[k] / K_sigma;
    LgSigma_an[k] = Lg(Sigma_an[k]);
    return {k, Alfa, K_sigma, Sigma_an[k], LgSigma_an[k]};
}

template <class Stress>
void Lab1::writeSmoothRow(ResultFile& f, int k, const Stress& stress) const
{
    f.print("          |    ", stress, Blanks{14}, Fixed{SmoothLgSigma[k], 6, 4}, Blanks{8}, Fixed{SmoothLgN[k], 6, 4},
            Blanks{5}, Fixed{SmoothN[k], 10, 0}, "   |");
}

void Lab1::writeCurveRow(ResultFile& f, const CurveRow& r, const char* close) const
{
    f.print("          |", Fixed{BaseN[r.k], 10, 0}, Blanks{5}, Fixed{Sigma_agl[r.k], 5, 1}, Blanks{3},
            Fixed{r.Alfa, 5, 1}, Blanks{2}, Fixed{q[r.k], 5, 2}, Blanks{4}, Fixed{r.K_sigma, 5, 2}, Blanks{6},
            Fixed{r.Sigma_an, 5, 2}, Blanks{4}, Fixed{r.LgSigma_an, 7, 4}, close);
}

// The design thickness: the first hole curve's line through 10^4 and 10^6 cycles,
// taken at the required life; the width follows from the hole diameter.
void Lab1::evaluateDesign()
{
    const Real LgSigma_design =
        (LgSigma_an1[0] * Lg(1000000) + (LgSigma_an1[2] - LgSigma_an1[0]) * (Lg(DesignN) - Lg(10000)) -
         LgSigma_an1[0] * Lg(10000)) /
        (Lg(1000000) - Lg(10000));
    Sigma_design = Power(LgSigma_design, 10);
    b = d / d_b1;
    Delta = DesignLoad / (b * Sigma_design);
}

void Lab1::writeBody(ResultFile& f)
{
    // The inputs as typed.
    f.print("          Материал конструктивного элемента: ", form_.textOf("ComboBox1"));
    f.print("          |———————————————————————————————————————————————————|");
    f.print("          |Sigma_b,|Sigma_a,|Sigma_m,| d/b | r/b | B/b  |  d  |");
    f.print("          | МПа    |  МПа   |  МПа   |     |     |      |     |");
    f.print("          |————————|————————|————————|—————|—————|——————|—————|");
    f.print("          |  ", form_.textOf("Edit3"), Blanks{6}, form_.textOf("Edit4"), Blanks{6}, form_.textOf("Edit6"),
            Blanks{5}, form_.textOf("Edit8"), Blanks{2}, form_.textOf("Edit10"), Blanks{3}, form_.textOf("Edit11"),
            Blanks{4}, form_.textOf("Edit12"), "   |");
    f.print("          |           ", form_.textOf("Edit5"), Blanks{6}, form_.textOf("Edit7"), Blanks{5},
            form_.textOf("Edit9"), "                    |");
    f.print("          |———————————————————————————————————————————————————|");
    f.print();

    evaluateSmoothCurve();
    f.print("          Результаты расчета кривой усталостной долговечности гладкой пластины");
    f.print("          |———————————————————————————————————————————————————————————|");
    f.print("          |Sigma_aгл=     |LgSigma_aгл=    |     LgN    |    N,цикл   |");
    f.print("          |Sigma_mгл,МПа  |LgSigma_mгл     |            |             |");
    f.print("          |———————————————|————————————————|————————————|—————————————|");
    for (int k = 0; k < 4; ++k) {
        // The student's amplitudes are whole numbers and show as such; the fixed ones 3:0.
        if (k % 2 == 0)
            writeSmoothRow(f, k, Whole{k == 0 ? Sigma_a1 : Sigma_a2});
        else
            writeSmoothRow(f, k, Fixed{SmoothSigma[k], 3, 0});
    }
    f.print("          |———————————————————————————————————————————————————————————|");

    // Plate with the first hole ratio; each row is computed just before it is written.
    const int item = form_.indexOf("ComboBox1");
    const int group = item >= 0 && item <= 2 ? 0 : 1;
    Alfa_sigma1 = HoleConcentration(d_b1);
    Alfa_sigma2 = HoleConcentration(d_b2);
    f.print("          Результаты расчета кривой усталостной долговечности пластины с отверстием");
    f.print("             для случая определения Kg расчетным методом при d/b=", Fixed{d_b1, 4, 2});
    CurveTableHead(f);
    for (int k = 0; k < 3; ++k) {
        evaluateBaseLife(k, group);
        writeCurveRow(f, evaluateCurveRow(k, Alfa_sigma1, Sigma_an1, LgSigma_an1), "    |");
    }
    f.print(Line22);

    // Plate with the second hole ratio.
    f.print("          Результаты расчета кривой усталостной долговечности пластины с отверстием");
    f.print("              для случая определения Kg расчетным методом при d/b=", Fixed{d_b2, 4, 2});
    CurveTableHead(f);
    for (int k = 0; k < 3; ++k)
        writeCurveRow(f, evaluateCurveRow(k, Alfa_sigma2, Sigma_an2, LgSigma_an2), "    |");
    f.print(Line22);

    // Fillet transition.
    Alfa_sigmaF = FilletConcentration(B_b);
    f.print("          Результаты расчета кривой усталостной долговечности силовых элементов с");
    f.print("                              галтельными переходами");
    CurveTableHead(f);
    for (int k = 0; k < 3; ++k)
        writeCurveRow(f, evaluateCurveRow(k, Alfa_sigmaF, Sigma_anF, LgSigma_anF), "   |");
    f.print(Line22);

    evaluateDesign();
    f.print("          Результаты проектировочного расчета рациональной толщины");
    f.print("          пластины с отверстием, обеспечивающей заданную долговечность ");
    f.print("                           в 500000 циклов нагружения");
    f.print("          |——————————————————————————————————————————————————————————————|");
    f.print("          | N,цикл    |Sigma_aн,|  d/b  |  d,мм   |  b,мм   |  Delta,мм  |");
    f.print("          |           |МПа      |       |         |         |            |");
    f.print("          |———————————|—————————|———————|—————————|—————————|————————————|");
    f.print("          |", Fixed{DesignN, 10, 0}, Blanks{4}, Fixed{Sigma_design, 5, 1}, Blanks{5}, Fixed{d_b1, 4, 2},
            Blanks{5}, Fixed{d, 4, 2}, Blanks{5}, Fixed{b, 5, 2}, Blanks{6}, Fixed{Delta, 4, 2}, "     |");
    f.print("          |——————————————————————————————————————————————————————————————|");
}

ChartWindow Lab1::chartWindow() const
{
    ChartWindow w;
    w.width = 515;
    w.height = 610;
    const std::string title = std::string("Кривые усталости гладкого образца, пластины с отверстием") + "\n" +
                              "и силовых элементов с галтельными переходами";
    const std::string smooth = "N=f(Gaгл)";
    const std::string hole = "N=f(Gaн) при d/b=";
    const std::string fillet = "N=f(Gaн) при r/b=";
    const Marker markers[4] = {Marker::Diamond, Marker::Rectangle, Marker::Circle, Marker::Star};

    auto chart = [&](int y, int width, int height, const char* leftTitle, double leftMin, double leftMax,
                     int leftDecimals) {
        Chart c;
        c.title = title;
        c.titleFont.family = "Arial";
        c.titleFont.underline = true;
        c.x = 0;
        c.y = y;
        c.width = width;
        c.height = height;
        c.bottom = {.title = "LgN", .min = 3.9, .max = 7, .decimals = 4};
        c.left = {.title = leftTitle, .min = leftMin, .max = leftMax, .decimals = leftDecimals};
        c.series.resize(4);
        for (int i = 0; i < 4; ++i) {
            c.series[i].marker = markers[i];
            c.series[i].markerSize = 3;
        }
        c.series[0].markerOutline = Outline::Dotted; // the smooth specimen's diamonds
        return c;
    };

    // Logarithmic stresses above, linear ones below; the titles show what the
    // dialog's fields hold now.
    Chart c1 = chart(0, 521, 273, "Lg(Sigma_a), МПа", 1.6, 2.5, 4);
    FillSeries(c1.series[0], SmoothLgN.data(), SmoothLgSigma.data(), 4, smooth);
    FillSeries(c1.series[1], BaseLgN.data(), LgSigma_an1.data(), 3, hole + form_.textOf("Edit8"));
    FillSeries(c1.series[2], BaseLgN.data(), LgSigma_an2.data(), 3, hole + form_.textOf("Edit9"));
    FillSeries(c1.series[3], BaseLgN.data(), LgSigma_anF.data(), 3, fillet + form_.textOf("Edit10"));
    w.charts.push_back(std::move(c1));

    Chart c2 = chart(273, 513, 257, "Sigma_a, МПа", 50, 210, 2);
    c2.series[0].yDecimals = 0; // the smooth specimen's stresses are printed in whole МПа
    FillSeries(c2.series[0], SmoothLgN.data(), SmoothSigma.data(), 4, smooth);
    FillSeries(c2.series[1], BaseLgN.data(), Sigma_an1.data(), 3, hole + form_.textOf("Edit8"));
    FillSeries(c2.series[2], BaseLgN.data(), Sigma_an2.data(), 3, hole + form_.textOf("Edit9"));
    FillSeries(c2.series[3], BaseLgN.data(), Sigma_anF.data(), 3, fillet + form_.textOf("Edit10"));
    w.charts.push_back(std::move(c2));
    return w;
}

} // namespace fatigue

#include "labs/lab4/Lab4.h"

#include "labs/CutLine.h"
#include "numeric/CheckedMath.h"
#include "report/Format.h"

namespace fatigue {

const Real Lab4::Sigma_1 = 41;
const Real Lab4::r = 0.1;
const Real Lab4::K_b = 1.0;

Lab4::Lab4() : Lab(4)
{
    form_.width = 318;
    form_.height = 162;
    form_.addText("Edit1", "№ п/п", "1");
    form_.addReal("Edit2", "Рраз, т", P_razr, "20").usual = UsualValues{5, 50};
    form_.addReal("Edit3", "k=Рповт/Рраз", k1, "0.2").usual = UsualValues{0.1, 0.5, 2};
}

int Lab4::StandardDiameter(Ext d)
{
    // Strictly greater: a computed 12 mm hole is taken as 14 mm.
    for (std::uint8_t s : StdDiameters)
        if (s > d)
            return s;
    return 0;
}

Real Lab4::LifeLg(Real X) { return (Lg(Sigma_b) - Lg(X)) / (Lg(Sigma_b / Sigma_1) * 0.3333333333333333L) + 3; }

// Static strength under the breaking load (tonnes to kg by 1000); 2.1048670779051615
// is 0.67 * pi. A load of zero or less has no hole diameter: the square root of a
// negative number, or 0 / 0 for the thickness, is the fault that ends the run.
void Lab4::sizeJoint()
{
    d_calc = Sqrt((P_razr * 2 * 1000) / (Sigma_b * 2.1048670779051615L));
    Delt = (P_razr * 1000) / (d_calc * 0.3L * Sigma_b);
    B = d_calc + (P_razr * 1000) / (Delt * 0.95L * Sigma_b);
    d_std = StandardDiameter(d_calc);
}

// Nominal stress of the lug's net section at each load ratio; a width not above the
// hole leaves no net section (division by zero, or the logarithm of a stress below
// zero).
void Lab4::evaluateNetSection()
{
    const Real k[3] = {k1, k2, k3};
    for (int j = 0; j < 3; ++j) {
        Sigma_n[j] = (P_razr * k[j] * 1000) / (Delt * (B - d_calc));
        LgSigma_n[j] = Lg(Sigma_n[j]);
    }
}

// The bolt's bending, the same at every load ratio: moment of inertia of the bolt
// section, the beam-on-elastic-support parameter (a fourth root as two square
// roots), the lug's stress concentration and the bending factor.
Lab4::Bending Lab4::bending() const
{
    const Ext pi = 3.141592653589793L;
    const Real J = d_calc * d_calc * (pi * d_calc * d_calc) * 0.015625L;
    const Real BetaDelt = Sqrt(Sqrt((E * 0.3L) / (J * E))) * Delt / (2 * Sqrt(2));
    Bending b;
    b.Alfa = (d_calc * (-3.95L)) / B + 4.375L;
    b.K_bend = BetaDelt * 1.375L + 0.1L;
    return b;
}

// Lg of the life of the bolt loaded across its axis, at the load ratio k.
Real Lab4::boltLifeLg(Real k) const
{
    const Real X_b = ((1 - r) * K_b + (1 + r) * Sigma_1 / Sigma_t) * (k * 1.8L * Sigma_b) * 0.5L;
    return LifeLg(X_b);
}

// Lg of the life of the lug, its maximum stress raised by the bolt's bending.
Real Lab4::lugLifeLg(Real k, const Bending& b) const
{
    const Real S = k * (b.K_bend * 0.5L) * Sigma_b * 0.3L * Sigma_b / ((B / d_calc - 1) * Sigma_b);
    const Real X_l = ((1 - r) * b.Alfa + (1 + r) * (Sigma_1 / Sigma_t)) * S;
    return LifeLg(X_l);
}

namespace {

// Lg N and the life in cycles, rounded to hundreds. A life beyond the largest real is
// the overflow that ends the run with the line written up to the life's field.
void LifeLine(ResultFile& f, const char* lgLabel, const char* nLabel, Real LgN)
{
    const Real N = ComputeOrCut(
        f, [&] { return RoundToHundreds(Power(LgN, 10)); }, lgLabel, Fixed{LgN, 5, 4}, nLabel);
    f.print(lgLabel, Fixed{LgN, 5, 4}, nLabel, Fixed{N, 8, 0});
}

} // namespace

void Lab4::writeBody(ResultFile& f)
{
    f.print("          Материал проушины и болта: 30ХГСА");
    f.print("                                     Sigma_b=", Whole{Sigma_b}, "кг/мм^2");
    f.print("                                     Sigma_т=", Whole{Sigma_t}, "кг/мм^2");
    f.print("                                     E=", Whole{E}, "кг/мм^2");
    f.print("          Pразр=", Fixed{P_razr, 8, 0}, "т");
    f.print("          k=Рповт/Рразр=", Fixed{k1, 3, 2}, ", ", Fixed{k2, 3, 2}, ", ", Fixed{k3, 3, 2});
    f.print("          Коэффициент ассимитрии цикла нагружения r=0.1");
    f.print();

    // Each accepted value is rounded just before the line that shows it unrounded.
    sizeJoint();
    f.print("          Расчет соединения на статическую прочность:");
    f.print("             диаметр отверстия в проушине d=", Fixed{d_calc, 3, 2},
            "мм. Принимаем d=", Fixed{Ext(d_std), 3, 0}, "мм");
    const std::int64_t deltAccepted = Round(Delt);
    f.print("             толщина проушины Delt=", Fixed{Delt, 3, 2}, "мм. Принимаем Delt=", Whole{deltAccepted}, "мм");
    const std::int64_t bAccepted = Round(B);
    f.print("             ширина проушины в сечении, ослабленном  болтом В=", Fixed{B, 3, 2},
            "мм. Принимаем B=", Whole{bAccepted}, "мм");

    // From here on the accepted whole thickness and width; the hole stays d_calc.
    Delt = deltAccepted;
    B = bAccepted;
    evaluateNetSection();
    const Bending b = bending();

    const Real k[3] = {k1, k2, k3};
    for (int j = 0; j < 3; ++j) {
        f.print();
        f.print("                   при k=", Fixed{k[j], 3, 2});

        LgN_bolt[j] = boltLifeLg(k[j]);
        f.print("          Усталостная долговечность поперечно нагруженного болта:");
        LifeLine(f, "          LgNб=", "       Nб=", LgN_bolt[j]);

        LgN_lug[j] = lugLifeLg(k[j], b);
        f.print("          Усталостная долговечность проушины с учетом изгиба болта:");
        LifeLine(f, "          LgNп=", "       Nп=", LgN_lug[j]);
    }
}

ChartWindow Lab4::chartWindow() const
{
    ChartWindow w;
    w.width = 514;
    w.height = 586;
    w.buttonsAtLeft = true;
    const std::string title = "Кривые усталостной долговечности шарнирно-болтовых\nсоединений";

    Chart upper;
    upper.title = title;
    upper.x = 0;
    upper.y = 0;
    upper.width = 513;
    upper.height = 250;
    upper.bottom = {.title = "LgN", .min = 3, .max = 7, .decimals = 4};
    upper.left = {.title = "Lg(Sigma_н)", .min = 1.2, .max = 1.7, .decimals = 4};
    upper.series.resize(2);
    upper.series[0].marker = Marker::TriangleUp;
    upper.series[1].marker = Marker::Rectangle;
    FillSeries(upper.series[0], LgN_bolt.data(), LgSigma_n.data(), 3, "болт");
    FillSeries(upper.series[1], LgN_lug.data(), LgSigma_n.data(), 3, "проушина");

    // The lower chart draws the stresses as computed, in kg/mm^2, under its МПа title.
    Chart lower = upper;
    lower.y = 250;
    lower.left = {.title = "Sigma_н, МПа", .min = 10, .max = 50, .decimals = 2};
    lower.series.assign(2, Series{});
    lower.series[0].marker = Marker::Diamond;
    lower.series[1].marker = Marker::TriangleDown;
    FillSeries(lower.series[0], LgN_bolt.data(), Sigma_n.data(), 3, "болт");
    FillSeries(lower.series[1], LgN_lug.data(), Sigma_n.data(), 3, "проушина");

    w.charts.push_back(std::move(upper));
    w.charts.push_back(std::move(lower));
    return w;
}

} // namespace fatigue

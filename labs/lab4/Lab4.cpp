#include "labs/lab4/Lab4.h"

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
    form_.addReal("Edit2", "Рраз, т", P_razr, "20");
    form_.addReal("Edit3", "k=Рповт/Рраз", k1, "0.2");
}

int Lab4::StandardDiameter(Ext d)
{
    // Strictly greater: a computed 12 mm hole is taken as 14 mm.
    for (std::uint8_t s : StdDiameters)
        if (s > d)
            return s;
    return 0;
}

Real Lab4::LifeLg(Real X)
{
    return (Lg(Sigma_b) - Lg(X)) / (Lg(Sigma_b / Sigma_1) * 0.3333333333333333L) + 3;
}

void Lab4::writeBody(ResultFile& f)
{
    f.line("          Материал проушины и болта: 30ХГСА");
    f.text("                                     Sigma_b=");
    f.integer(Sigma_b);
    f.line("кг/мм^2");
    f.text("                                     Sigma_т=");
    f.integer(Sigma_t);
    f.line("кг/мм^2");
    f.text("                                     E=");
    f.integer(E);
    f.line("кг/мм^2");
    f.text("          Pразр=");
    f.number(P_razr, 8, 0);
    f.line("т");
    f.text("          k=Рповт/Рразр=");
    f.number(k1, 3, 2);
    f.text(", ");
    f.number(k2, 3, 2);
    f.text(", ");
    f.number(k3, 3, 2);
    f.endLine();
    f.line("          Коэффициент ассимитрии цикла нагружения r=0.1");
    f.endLine();

    // Static strength under the breaking load (tonnes to kg by 1000); 2.1048670779051615
    // is 0.67 * pi. A load of zero or less has no hole diameter: the square root of a
    // negative number, or 0 / 0 for the thickness, is the fault that ends the run.
    d_calc = Sqrt((P_razr * 2 * 1000) / (Sigma_b * 2.1048670779051615L));
    Delt = (P_razr * 1000) / (d_calc * 0.3L * Sigma_b);
    B = d_calc + (P_razr * 1000) / (Delt * 0.95L * Sigma_b);
    d_std = StandardDiameter(d_calc);

    f.line("          Расчет соединения на статическую прочность:");
    f.text("             диаметр отверстия в проушине d=");
    f.number(d_calc, 3, 2);
    f.text("мм. Принимаем d=");
    f.number(d_std, 3, 0);
    f.line("мм");
    const std::int64_t deltAccepted = Round(Delt);
    f.text("             толщина проушины Delt=");
    f.number(Delt, 3, 2);
    f.text("мм. Принимаем Delt=");
    f.integer(deltAccepted);
    f.line("мм");
    const std::int64_t bAccepted = Round(B);
    f.text("             ширина проушины в сечении, ослабленном  болтом В=");
    f.number(B, 3, 2);
    f.text("мм. Принимаем B=");
    f.integer(bAccepted);
    f.line("мм");

    // From here on the accepted whole thickness and width; the hole stays d_calc.
    Delt = deltAccepted;
    B = bAccepted;
    const Real k[3] = {k1, k2, k3};
    // Nominal stress of the lug's net section; a width not above the hole leaves no
    // net section (division by zero, or the logarithm of a stress below zero).
    for (int j = 0; j < 3; ++j) {
        Sigma_n[j] = (P_razr * k[j] * 1000) / (Delt * (B - d_calc));
        LgSigma_n[j] = Lg(Sigma_n[j]);
    }

    // The bolt's bending, the same at every load ratio: moment of inertia of the bolt
    // section, the beam-on-elastic-support parameter (a fourth root as two square
    // roots), the lug's stress concentration and the bending factor.
    const Ext pi = 3.141592653589793L;
    const Real J = d_calc * d_calc * (pi * d_calc * d_calc) * 0.015625L;
    const Real BetaDelt = Sqrt(Sqrt((E * 0.3L) / (J * E))) * Delt / (2 * Sqrt(2));
    const Real Alfa = (d_calc * (-3.95L)) / B + 4.375L;
    const Real K_bend = BetaDelt * 1.375L + 0.1L;

    for (int j = 0; j < 3; ++j) {
        f.endLine();
        f.text("                   при k=");
        f.number(k[j], 3, 2);
        f.endLine();

        // Bolt loaded across its axis.
        const Real X_b = ((1 - r) * K_b + (1 + r) * Sigma_1 / Sigma_t) * (k[j] * 1.8L * Sigma_b) * 0.5L;
        LgN_bolt[j] = LifeLg(X_b);
        f.line("          Усталостная долговечность поперечно нагруженного болта:");
        f.text("          LgNб=");
        f.number(LgN_bolt[j], 5, 4);
        f.text("       Nб=");
        f.number(RoundToHundreds(Power(LgN_bolt[j], 10)), 8, 0);
        f.endLine();

        // Lug, with the maximum stress raised by the bolt's bending.
        const Real S = k[j] * (K_bend * 0.5L) * Sigma_b * 0.3L * Sigma_b / ((B / d_calc - 1) * Sigma_b);
        const Real X_l = ((1 - r) * Alfa + (1 + r) * (Sigma_1 / Sigma_t)) * S;
        LgN_lug[j] = LifeLg(X_l);
        f.line("          Усталостная долговечность проушины с учетом изгиба болта:");
        f.text("          LgNп=");
        f.number(LgN_lug[j], 5, 4);
        f.text("       Nп=");
        f.number(RoundToHundreds(Power(LgN_lug[j], 10)), 8, 0);
        f.endLine();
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

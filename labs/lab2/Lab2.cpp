#include "labs/lab2/Lab2.h"

#include "numeric/Faults.h"
#include "report/Format.h"
#include "numeric/CheckedMath.h"
#include "numeric/ScanRoot.h"

namespace fatigue {

const std::array<Real, 9> Lab2::Sigma_abr = {200, 180, 160, 150, 140, 130, 110, 90, 70};

namespace {

// Plate kinds: the plate-kind coefficient and the fretting coefficient.
struct PlateKind {
    Real Ktype, km;
};
const PlateKind kPlateKinds[] = {{1.0, 1.36}, {1.0, 1.36}, {0.9, 1.36}};

} // namespace

Lab2::Lab2() : Lab(2)
{
    form_.width = 468;
    form_.height = 229;
    form_.layout = {.bevelWidth = 377, .bevelHeight = 225, .comboWidth = 249, .comboItemHeight = 16,
                    .tabHintInBevel = true};
    form_.addText("Edit1", "№ п/п", "1");
    form_.addReal("Edit2", "Gb, МПа", Sigma_b, "480");
    form_.addReal("Edit3", "Gk, МПа", Sigma_k, "60");
    form_.addReal("Edit4", "Kn", Kn, "1");
    form_.addReal("Edit5", "LgNзад", LgNzad, "4.6");
    form_.addCombo("ComboBox1", "Вид пластины",
                   {"Плоская пластина", "Пластина с отв., заполненным болтом 10 мм с затяжкой",
                    "Пластина с отв., заполненным болтом 10 мм с затяжкой с рад.натягом 1%dб и затяжкой"},
                   false, 0);
    // Every close, OK or not, takes the coefficients of the selected plate kind.
    form_.onClose = [this] {
        const int kind = form_.indexOf("ComboBox1");
        if (kind < 0)
            return;
        Ktype = kPlateKinds[kind].Ktype;
        km = kPlateKinds[kind].km;
    };
}

Real Lab2::balance(Real X, Real A, Real S, Real k) const
{
    // The powers in the order the equation is written, so that where two of them
    // would fault, the first one written is the one reported.
    const Ext contactTerm = PowExt(S, 0.32L);
    const Ext lnX = Ln(X);
    const Ext frettingLifeTerm = Exp(0.918L * Kn * lnX);
    const Ext curveLifeTerm = Exp(-2.1L * lnX);
    const Ext strengthTerm = PowExt(Sigma_b - A, 0.63L);
    return balanceOf(A, k, contactTerm, frettingLifeTerm, curveLifeTerm, strengthTerm);
}

Real Lab2::balanceOf(Real A, Real k, Ext contactTerm, Ext frettingLifeTerm, Ext curveLifeTerm, Ext strengthTerm) const
{
    // Every power as exp(v * ln u): S, X and Sigma_b - A must be above zero.
    return A + Ktype * k * 4.068L * contactTerm * frettingLifeTerm -
           (43.3L * curveLifeTerm + 0.64L) * 2.344L * strengthTerm;
}

// Each scan evaluates the balance thousands of times with one of its quantities
// changing; the powers of the others are computed once per solve. Where one of those
// faults, the solve goes through the whole equation at every step instead, so the
// fault arises exactly where it would.
Real Lab2::lifeFor(Real A, Real S, Real k) const
{
    Ext contactTerm = 0, strengthTerm = 0;
    try {
        contactTerm = PowExt(S, 0.32L);
        strengthTerm = PowExt(Sigma_b - A, 0.63L);
    } catch (const FloatFault&) {
        ClearFloatFlags();
        return ScanRoot([&](Real X) { return balance(X, A, S, k); }, 1.1, 10.0, 0.000001);
    }
    return ScanRoot(
        [&](Real X) {
            const Ext lnX = Ln(X);
            const Ext frettingLifeTerm = Exp(0.918L * Kn * lnX);
            const Ext curveLifeTerm = Exp(-2.1L * lnX);
            return balanceOf(A, k, contactTerm, frettingLifeTerm, curveLifeTerm, strengthTerm);
        },
        1.1, 10.0, 0.000001);
}

Real Lab2::amplitudeFor(Real X, Real S, Real k) const
{
    Ext contactTerm = 0, frettingLifeTerm = 0, curveLifeTerm = 0;
    try {
        contactTerm = PowExt(S, 0.32L);
        const Ext lnX = Ln(X);
        frettingLifeTerm = Exp(0.918L * Kn * lnX);
        curveLifeTerm = Exp(-2.1L * lnX);
    } catch (const FloatFault&) {
        ClearFloatFlags();
        return ScanRoot([&](Real A) { return balance(X, A, S, k); }, 10.0, 11000.0, 0.01);
    }
    return ScanRoot(
        [&](Real A) {
            return balanceOf(A, k, contactTerm, frettingLifeTerm, curveLifeTerm, PowExt(Sigma_b - A, 0.63L));
        },
        10.0, 11000.0, 0.01);
}

void Lab2::writeBody(ResultFile& f)
{
    SkList = {Sigma_k, 115, 150};

    f.text("          Sigma_b=");
    f.number(Sigma_b, 3, 1);
    f.text("МПа    Sigma_k=");
    f.number(SkList[0], 3, 1);
    f.character(',');
    f.number(SkList[1], 3, 1);
    f.character(',');
    f.number(SkList[2], 3, 1);
    f.text("МПа     LgNзад=");
    f.number(LgNzad, 2, 2);
    f.endLine();
    f.text("          kn=");
    f.number(Kn, 2, 2);
    f.text("   km=");
    f.number(km, 2, 2);
    f.endLine();
    f.text("          Вид пластины: ");
    f.line(form_.textOf("ComboBox1"));
    f.endLine();

    std::array<Real, 9>* withFretting[3] = {&LgN1, &LgN2, &LgN3};
    for (int i = 0; i < 9; ++i) {
        const Real A = Sigma_abr[i];
        for (int j = 0; j < 3; ++j) {
            const Real life = lifeFor(A, SkList[j], km);
            f.text("          LgNрасч");
            f.integer(i + 1);
            f.character('=');
            f.number(life, 5, 4);
            f.text("     для Sigma_aбр=");
            f.number(A, 4, 0);
            f.text("МПа  и Sigma_k=");
            f.number(SkList[j], 4, 0);
            f.line("МПа");
            (*withFretting[j])[i] = life;
        }
        const Real life = lifeFor(A, Sigma_k, 0);
        f.text("          LgNрасч");
        f.integer(i + 1);
        f.character('=');
        f.number(life, 5, 4);
        f.text("     для Sigma_aбр=");
        f.number(A, 4, 0);
        f.line("МПа  и Sigma_k=0 МПа");
        LgN0[i] = life;
        f.endLine();
    }
    f.endLine();

    const Real Ra = amplitudeFor(LgNzad, Sigma_k, km);
    const Real Rb = amplitudeFor(LgNzad, Sigma_k, 0);
    const Real strengthening = Rb / Ra;
    const Real requiredCycles = RoundToHundreds(Power(LgNzad, 10));
    f.text("          В условиях фреттинг-коррозии необходимо провести усиление конструкции в ");
    f.number(strengthening, 2, 2);
    f.line(" раза");
    f.text("          для обспечения N=");
    f.number(requiredCycles, 8, 0);
    f.line("циклов");
}

ChartWindow Lab2::chartWindow() const
{
    ChartWindow w;
    w.width = 514;
    w.height = 475;
    Chart c;
    c.title = "Кривые выносливости пластин";
    c.x = 0;
    c.y = 32;
    c.width = 513;
    c.height = 401;
    c.bottom = {.title = "LgN", .min = 3, .max = 12, .decimals = 4};
    c.left = {.title = "Sigma_абр, МПа", .min = 60, .max = 210, .decimals = 0};
    const std::string withFretting = "N=f(Sigma_aгл) при Sigma_k=";
    // The series in their order on the chart, and so in the legend.
    c.series.resize(4);
    c.series[0].marker = Marker::Rectangle;
    c.series[0].markerSize = 3;
    c.series[1].marker = Marker::TriangleDown;
    c.series[2].marker = Marker::TriangleUp;
    c.series[2].markerSize = 3;
    c.series[3].marker = Marker::Circle;
    FillSeries(c.series[0], LgN1.data(), Sigma_abr.data(), 9, withFretting + FormatFixed(SkList[0], 3, 1));
    FillSeries(c.series[2], LgN2.data(), Sigma_abr.data(), 9, withFretting + FormatFixed(SkList[1], 3, 1));
    FillSeries(c.series[3], LgN3.data(), Sigma_abr.data(), 9, withFretting + FormatFixed(SkList[2], 3, 1));
    FillSeries(c.series[1], LgN0.data(), Sigma_abr.data(), 9, "N=f(Sigma_aгл) при Sigma_k=0");
    w.charts.push_back(std::move(c));
    return w;
}

} // namespace fatigue

#include "labs/lab2/Lab2.h"

#include "numeric/CheckedMath.h"
#include "numeric/Faults.h"
#include "numeric/ScanRoot.h"
#include "report/Format.h"

namespace fatigue {

const std::array<Real, 9> Lab2::Sigma_abr = {200, 180, 160, 150, 140, 130, 110, 90, 70};

namespace {

// Plate kinds: the plate-kind coefficient and the fretting coefficient.
struct PlateKind {
    Real Ktype, km;
};
const PlateKind kPlateKinds[] = {{1.0, 1.36}, {1.0, 1.36}, {0.9, 1.36}};

// The contact stresses of the second and third fretting curves beside the student's
// own, MPa.
const Real kContactStresses[2] = {115, 150};

// The interval each solve scans and the width at which its bracket is narrow enough.
struct Scan {
    Real from, to, width;
};
const Scan kLifeScan = {1.1, 10.0, 0.000001}; // lg of cycles
const Scan kAmplitudeScan = {10.0, 11000.0, 0.01}; // MPa

} // namespace

Lab2::Lab2() : Lab(2)
{
    form_.width = 468;
    form_.height = 229;
    form_.layout = {
        .bevelWidth = 377, .bevelHeight = 225, .comboWidth = 249, .comboItemHeight = 16, .tabHintInBevel = true};
    form_.addText("Edit1", "№ п/п", "1");
    form_.addReal("Edit2", "Gb, МПа", Sigma_b, "480").usual = UsualValues{400, 550};
    form_.addReal("Edit3", "Gk, МПа", Sigma_k, "60").usual = UsualValues{20, 150};
    form_.addReal("Edit4", "Kn", Kn, "1").usual = UsualValues{0.5, 1.5, 1};
    form_.addReal("Edit5", "LgNзад", LgNzad, "4.6").usual = UsualValues{4, 6, 1};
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

// Every power as exp(v * ln u): S, X and Sigma_b - A must be above zero. The powers
// are taken in the order the equation is written, so that where two of them would
// fault, the first one written is the one reported.
void Lab2::computePowers(Powers& p, unsigned of, Real X, Real A, Real S) const
{
    if (of & OfContact)
        p.contact = PowExt(S, 0.32L);
    if (of & OfLife) {
        const Ext lnX = Ln(X);
        p.frettingLife = Exp(0.918L * Kn * lnX);
        p.curveLife = Exp(-2.1L * lnX);
    }
    if (of & OfAmplitude)
        p.strength = PowExt(Sigma_b - A, 0.63L);
}

Real Lab2::balanceOf(Real A, Real k, const Powers& p) const
{
    return A + Ktype * k * 4.068L * p.contact * p.frettingLife - (43.3L * p.curveLife + 0.64L) * 2.344L * p.strength;
}

Real Lab2::balance(Real X, Real A, Real S, Real k) const
{
    Powers p;
    computePowers(p, OfAll, X, A, S);
    return balanceOf(A, k, p);
}

// Each scan evaluates the balance thousands of times with one of its quantities
// changing; the powers of the others are computed once per solve. Where one of those
// faults, the solve goes through the whole equation at every step instead, so the
// fault arises exactly where it would.
Real Lab2::lifeFor(Real A, Real S, Real k) const
{
    Powers held;
    try {
        computePowers(held, OfContact | OfAmplitude, 0, A, S);
    } catch (const FloatFault&) {
        return ScanRoot([&](Real X) { return balance(X, A, S, k); }, kLifeScan.from, kLifeScan.to, kLifeScan.width);
    }
    return ScanRoot(
        [&](Real X) {
            Powers p = held;
            computePowers(p, OfLife, X, A, S);
            return balanceOf(A, k, p);
        },
        kLifeScan.from, kLifeScan.to, kLifeScan.width);
}

Real Lab2::amplitudeFor(Real X, Real S, Real k) const
{
    Powers held;
    try {
        computePowers(held, OfContact | OfLife, X, 0, S);
    } catch (const FloatFault&) {
        return ScanRoot([&](Real A) { return balance(X, A, S, k); }, kAmplitudeScan.from, kAmplitudeScan.to,
                        kAmplitudeScan.width);
    }
    return ScanRoot(
        [&](Real A) {
            Powers p = held;
            computePowers(p, OfAmplitude, X, A, S);
            return balanceOf(A, k, p);
        },
        kAmplitudeScan.from, kAmplitudeScan.to, kAmplitudeScan.width);
}

void Lab2::writeBody(ResultFile& f)
{
    SkList = {Sigma_k, kContactStresses[0], kContactStresses[1]};

    f.print("          Sigma_b=", Fixed{Sigma_b, 3, 1}, "МПа    Sigma_k=", Fixed{SkList[0], 3, 1}, ",",
            Fixed{SkList[1], 3, 1}, ",", Fixed{SkList[2], 3, 1}, "МПа     LgNзад=", Fixed{LgNzad, 2, 2});
    f.print("          kn=", Fixed{Kn, 2, 2}, "   km=", Fixed{km, 2, 2});
    f.print("          Вид пластины: ", form_.textOf("ComboBox1"));
    f.print();

    // Each life is written right after it is solved, then kept.
    std::array<Real, 9>* withFretting[3] = {&LgN1, &LgN2, &LgN3};
    for (int i = 0; i < 9; ++i) {
        const Real A = Sigma_abr[i];
        for (int j = 0; j < 3; ++j) {
            const Real life = lifeFor(A, SkList[j], km);
            f.print("          LgNрасч", Whole{i + 1}, "=", Fixed{life, 5, 4}, "     для Sigma_aбр=", Fixed{A, 4, 0},
                    "МПа  и Sigma_k=", Fixed{SkList[j], 4, 0}, "МПа");
            (*withFretting[j])[i] = life;
        }
        const Real life = lifeFor(A, Sigma_k, 0);
        f.print("          LgNрасч", Whole{i + 1}, "=", Fixed{life, 5, 4}, "     для Sigma_aбр=", Fixed{A, 4, 0},
                "МПа  и Sigma_k=0 МПа");
        LgN0[i] = life;
        f.print();
    }
    f.print();

    // The strengthening that keeps the required life under fretting: the amplitude
    // the plate carries there without fretting over the one it carries with it.
    const Real Ra = amplitudeFor(LgNzad, Sigma_k, km);
    const Real Rb = amplitudeFor(LgNzad, Sigma_k, 0);
    const Real strengthening = Rb / Ra;
    const Real requiredCycles = RoundToHundreds(Power(LgNzad, 10));
    f.print("          В условиях фреттинг-коррозии необходимо провести усиление конструкции в ",
            Fixed{strengthening, 2, 2}, " раза");
    f.print("          для обспечения N=", Fixed{requiredCycles, 8, 0}, "циклов");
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

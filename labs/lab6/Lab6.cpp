#include "labs/lab6/Lab6.h"

#include "numeric/CheckedMath.h"
#include "numeric/ScanRoot.h"
#include "report/Format.h"

namespace fatigue {

const std::array<Real, 3> Lab6::Sigma_e = {60, 80, 100};

namespace {

const Ext kPi = 3.14159265358979323846264338327950288L;
// Density of the sheet material, kg per cubic millimetre.
const Ext kRho = 0.00000285L;

} // namespace

Lab6::Lab6() : Lab(6)
{
    form_.width = 346;
    form_.height = 314;
    form_.layout = {.bevelWidth = 257, .bevelHeight = 313, .comboWidth = 121, .tabHintInBevel = true};
    form_.addText("Edit1", "№ п/п", "1");
    form_.addReal("Edit2", "Gдир, МПа", Sigma_dir, "320").usual = UsualValues{200, 400};
    form_.addReal("Edit4", "Delt_рег, мм", Delt_reg, "4").usual = UsualValues{2, 8, 1};
    // The field holds the life in units of 10^5 cycles; the scaling follows every
    // store, also the partial value a parse error leaves.
    form_.addReal("Edit5", "N, цикл *10^5", Nz, "1.9", [this] { Nz = Nz * 100000; }).usual = UsualValues{0.5, 10, 1};
    form_.addReal("Edit6", "Вс, мм", Bc, "30").usual = UsualValues{20, 40};
    form_.addCombo("ComboBox1", "Материал деталей", {"Д16Т", "В95"}, true, 0);
    form_.addCombo("ComboBox2", "Материал болтов", {"30ХГСА", "ВТ-16"}, true, 0);
    form_.addByte("Edit7", "Delt_н, %", Delt_n, "0").usual = UsualValues{0, 0, 0, {0, 5}};
}

Lab6::Materials Lab6::MaterialsFor(int sheetIndex, int boltIndex)
{
    Materials m;
    if (boltIndex == 0) {
        m.Tb = 1200;
        m.Cx = 0.00000785;
    } else {
        m.Tb = 1110;
        m.Cx = 0.0000041;
    }
    m.Sb = sheetIndex == 0 ? 440 : 490;
    return m;
}

Real Lab6::BoltCompliance(Ext d, int boltIndex)
{
    // Each range of the compliance table reaches from its lower limit up to, but not
    // including, the next one: a diameter exactly on a limit (5, 6, 8, 10, 12 or
    // 14 mm) takes the value of the range above it.
    struct Row {
        Ext below;
        Real steel, other;
    };
    static const Row rows[] = {
        {5, 0.0000365, 0.0000635},  {6, 0.000033, 0.000058},  {8, 0.000027, 0.000052},
        {10, 0.0000225, 0.0000435}, {12, 0.000016, 0.000029}, {14, 0.0000115, 0.000023},
    };
    for (const Row& row : rows)
        if (d < row.below)
            return boltIndex == 0 ? row.steel : row.other;
    return boltIndex == 0 ? Real(0.0000115) : Real(0.000023);
}

Lab6::LifeCoefficients Lab6::CoefficientsFor(std::uint8_t interference)
{
    if (interference == 0)
        return {1334, -0.188, 0.09, 0.13, 0.316, 0.024};
    return {894, -0.1359, 0.086, 0.126, 0.316, 0.024};
}

Lab6::Bolt Lab6::boltOf(Real diameter, const Materials& m) const
{
    Bolt bolt;
    bolt.d = diameter;
    bolt.Cb = BoltCompliance(diameter, form_.indexOf("ComboBox2"));
    bolt.Cx = m.Cx;
    // A zero load and diameter make the thickness 0 / 0.
    bolt.Delt_l = 1.1L * P / (m.Sb * diameter * 4 * 1.3L);
    return bolt;
}

Lab6::Level Lab6::evaluate(const Bolt& bolt, const LifeCoefficients& c, Real S) const
{
    // bolt.d is the variant's own diameter; the member d is the basic one.
    const Real& Cb = bolt.Cb;
    const Real& Delt_l = bolt.Delt_l;
    Level v;
    const Real Pe = Delt_reg * Bc * S;

    // Compliances of the bolt rows and sheet steps; the system is tridiagonal.
    const Real G = Delt_l * Bc * 72000;
    const Real a11 = 2 * Cb + 0.8L * bolt.d * (1 / (0.25L * G) + 1 / G);
    const Real a22 = 2 * Cb + 0.8L * bolt.d * (1 / (0.5L * G) + 1 / (0.75L * G));
    const Real a33 = 2 * Cb + 0.8L * bolt.d * (1 / (0.75L * G) + 1 / (0.25L * G));
    const Real a12 = -Cb;
    const Real a23 = -Cb;
    const Real b1 = -0.8L * bolt.d * Pe / G;
    const Real b2 = -0.8L * bolt.d * Pe / (0.75L * G);
    const Real b3 = -Pe * (Cb + 0.8L * bolt.d / (0.25L * G));
    const Real x2 = (a23 * b3 / a33 + a12 * b1 / a11 - b2) / (a22 - a12 * a12 / a11 - a23 * a23 / a33);
    v.x1 = (-b1 - x2 * a12) / a11;

    // Stresses at the critical row: bearing, net section, bending.
    v.s1 = v.x1 / (Delt_l * bolt.d);
    v.s2 = (Pe - v.x1) / (Delt_l * Bc);
    v.s3 = 3.75L * v.x1 / (Delt_l * Bc);
    const Real q2 = c.c2 * v.s1;
    const Real q3 = c.c3 * v.s3;

    // The life where the allowed stress has come down to the acting one. The scan
    // starts at 10 cycles, so the logarithm of N is always defined.
    auto balance = [&](Real N) -> Real {
        const Ext lnN = Ln(N);
        return c.A * Exp(c.m1 * lnN) - q2 * Exp(c.m2 * lnN) - q3 * Exp(c.m3 * lnN) - v.s2;
    };
    v.N = ScanRoot(balance, 10, 1e12L, 1);

    // Thicknesses that reach the required life Nz (a life of 0 has no logarithm).
    v.Delt1 = (v.x1 * (q2 / v.s1) * PowExt(Nz, c.m2) / bolt.d + (Pe - v.x1) / Bc +
               v.x1 * (q3 / v.s3) * PowExt(Nz, c.m3) * 3 * 1.25L / Bc) /
              (c.A * PowExt(Nz, c.m1));
    v.Delt2 = 0.75L * v.Delt1;
    v.Delt3 = 0.5L * v.Delt1;
    v.Delt4 = 0.25L * v.Delt1;

    // Mass of the joint against the reference mass of a plain sheet.
    const Real D = v.Delt1 + v.Delt2 + v.Delt3 + v.Delt4;
    const Real Ms = 4 * bolt.d * Bc * Delt_l * kRho + 8 * bolt.d * Bc * (v.Delt1 + v.Delt2 + v.Delt3) * kRho;
    v.Mb = 0.65L * kPi * bolt.d * bolt.d * bolt.Cx * D;
    const Real Mh = 0.5L * kPi * bolt.d * bolt.d * D * kRho;
    const Real Mj = v.Mb + Ms - Mh;
    const Real M0 = 18.5L * bolt.d * Delt_reg * Bc * kRho;
    v.m_ef = (Mj - M0) / M0;
    return v;
}

void Lab6::writeVariant(ResultFile& f, const Bolt& bolt, const LifeCoefficients& c, std::array<Real, 3>& kept)
{
    // Rounded half to even; the thickness is far inside 64 bits for any load.
    f.print("          Толщина листа по месту расположения болта Delt_l=", Whole{Round(bolt.Delt_l)}, "мм");
    for (int k = 0; k < 3; ++k) {
        const Level v = evaluate(bolt, c, Sigma_e[k]);
        kept[k] = Lg(v.N);
        const Real printedN = RoundToHundreds(v.N);
        f.print("                  для Sigma_э=", Fixed{Sigma_e[k], 3, 0});
        f.print("          Результаты определения циклической долговечности N=", Fixed{printedN, 8, 0});
        f.print("          Для заданной циклической долговечности Nз=", Fixed{Nz, 8, 0});
        f.print("          параметры соединяемых листов: Delt1=", Fixed{v.Delt1, 2, 1},
                "мм  Delt2=", Fixed{v.Delt2, 2, 1}, "мм  Delt3=", Fixed{v.Delt3, 2, 1},
                "мм  Delt4=", Fixed{v.Delt4, 2, 1}, "мм");
        f.print("          Массовая эффективность mэф=", Fixed{v.m_ef, 4, 3});
    }
}

void Lab6::writeBody(ResultFile& f)
{
    f.print("          Sigma_дир=", Fixed{Sigma_dir, 3, 1}, "МПа    Delt_рег=", Fixed{Delt_reg, 2, 1},
            "мм   Bc=", Fixed{Bc, 2, 0}, "мм    Delt_н=", Whole{Delt_n}, "%");
    f.print("          Sigma_э=", Fixed{Sigma_e[0], 3, 0}, ", ", Fixed{Sigma_e[1], 3, 0}, ", ", Fixed{Sigma_e[2], 3, 0},
            "МПа");
    f.print("          Материал деталей: ", form_.textOf("ComboBox1"));
    f.print("          Материал болтов: ", form_.textOf("ComboBox2"));
    f.print();

    const Materials m = MaterialsFor(form_.indexOf("ComboBox1"), form_.indexOf("ComboBox2"));
    const LifeCoefficients c = CoefficientsFor(Delt_n);

    // Static design: the load per bolt pitch and the bolt diameter (8.168140899333462
    // is 2.6 * pi). A negative load has no diameter.
    P = Sigma_dir * Bc * Delt_reg;
    d = Sqrt(4.4L * P / (8.168140899333462L * m.Tb));
    f.print("          Результаты расчета на статическую прочность:");
    f.print("          Диаметр крепежных элементов d=", Fixed{d, 2, 0}, "мм");
    writeVariant(f, boltOf(d, m), c, LgN6a);

    // The modified variant: a bolt 1 mm thinner; the diameter is never rounded.
    const Real modified = d - 1;
    f.print();
    f.print("          Расчет модифицированного варианта для d=", Fixed{modified, 2, 0}, "мм");
    writeVariant(f, boltOf(modified, m), c, LgN6b);
}

ChartWindow Lab6::chartWindow() const
{
    ChartWindow w;
    w.width = 517;
    w.height = 346;
    Chart c;
    c.title = "Кривые усталости";
    c.x = 0;
    c.y = 40;
    c.width = 513;
    c.height = 265;
    c.bottom = {.title = "LgN", .min = 4.5, .max = 6, .decimals = 4};
    c.left = {.title = "Sigma_э, МПа", .min = 60, .max = 100, .decimals = 0};
    c.series.resize(2);
    c.series[0].marker = Marker::Circle;
    c.series[1].marker = Marker::Rectangle;
    FillSeries(c.series[0], LgN6a.data(), Sigma_e.data(), 3, "основной вариант");
    FillSeries(c.series[1], LgN6b.data(), Sigma_e.data(), 3, "модификация");
    w.charts.push_back(std::move(c));
    return w;
}

} // namespace fatigue

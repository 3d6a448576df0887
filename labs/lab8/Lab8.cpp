/*
 * Computes how long the edge of a hole in a wing panel lasts under cyclic load, for seven cut-out
 * types at three load levels, and supplies the input dialog, the report and the fatigue chart. The
 * constructor ties the dialog fields to the input records. writeBody then works out the
 * concentration factors, scales the stress cycle for a level, derives local stress, strain and
 * durability for each type in that cycle, and stores the figures it prints. The chart draws from
 * those stored figures, so it shows a run only after writeBody has filled them.
 */
#include "labs/lab8/Lab8.h"

#include "numeric/CheckedMath.h"
#include "report/Format.h"

#include <cmath>
#include <stdexcept>

namespace fatigue {

// ---- Dialog data ----

const std::vector<Lab8Field> Lab8::kFields = {
    {1, "Edit10", "d, мм", "20", &CutoutInput::d},          {1, "Edit11", "В, мм", "120", &CutoutInput::B},
    {1, "Edit12", "Delt, мм", "2", &CutoutInput::Delt},     {2, "Edit1", "d, мм", "20", &CutoutInput::d},
    {2, "Edit2", "D, мм", "40", &CutoutInput::D},           {2, "Edit32", "B, мм", "120", &CutoutInput::B},
    {2, "Edit44", "Delt_0, мм", "2", &CutoutInput::Delt_0}, {2, "Edit45", "Delt, мм", "4", &CutoutInput::Delt},
    {3, "Edit46", "d, мм", "20", &CutoutInput::d},          {3, "Edit47", "D, мм", "40", &CutoutInput::D},
    {3, "Edit48", "B, мм", "120", &CutoutInput::B},         {3, "Edit49", "Delt_0, мм", "2", &CutoutInput::Delt_0},
    {3, "Edit50", "Delt, мм", "4", &CutoutInput::Delt},     {4, "Edit51", "a, мм", "20", &CutoutInput::a},
    {4, "Edit52", "a1, мм", "40", &CutoutInput::a1},        {4, "Edit53", "b, мм", "30", &CutoutInput::b},
    {4, "Edit54", "b1, мм", "40", &CutoutInput::b1},        {4, "Edit55", "В, мм", "120", &CutoutInput::B},
    {4, "Edit56", "Delt_0, мм", "2", &CutoutInput::Delt_0}, {4, "Edit57", "Delt, мм", "4", &CutoutInput::Delt},
    {5, "Edit61", "a, мм", "20", &CutoutInput::a},          {5, "Edit62", "a1, мм", "40", &CutoutInput::a1},
    {5, "Edit63", "b, мм", "30", &CutoutInput::b},          {5, "Edit64", "b1, мм", "40", &CutoutInput::b1},
    {5, "Edit58", "В, мм", "120", &CutoutInput::B},         {5, "Edit59", "Delt_0, мм", "2", &CutoutInput::Delt_0},
    {5, "Edit60", "Delt, мм", "4", &CutoutInput::Delt},     {6, "Edit68", "a, мм", "20", &CutoutInput::a},
    {6, "Edit69", "a1, мм", "40", &CutoutInput::a1},        {6, "Edit70", "b, мм", "30", &CutoutInput::b},
    {6, "Edit71", "b1, мм", "40", &CutoutInput::b1},        {6, "Edit72", "R, мм", "2", &CutoutInput::R},
    {6, "Edit65", "В, мм", "120", &CutoutInput::B},         {6, "Edit66", "Delt_0, мм", "2", &CutoutInput::Delt_0},
    {6, "Edit67", "Delt, мм", "4", &CutoutInput::Delt},     {7, "Edit76", "a, мм", "20", &CutoutInput::a},
    {7, "Edit77", "a1, мм", "40", &CutoutInput::a1},        {7, "Edit78", "b, мм", "30", &CutoutInput::b},
    {7, "Edit79", "b1, мм", "40", &CutoutInput::b1},        {7, "Edit80", "R, мм", "2", &CutoutInput::R},
    {7, "Edit73", "В, мм", "120", &CutoutInput::B},         {7, "Edit74", "Delt_0, мм", "2", &CutoutInput::Delt_0},
    {7, "Edit75", "Delt, мм", "4", &CutoutInput::Delt},
};

// The row order is the order of the Stress array: the constructor pairs row k with Stress[k], so
// swapping rows would feed, for instance, the τ box into a σ value.
const std::array<Lab8StressField, 4> Lab8::kStressFields = {{
    {"Edit6", "σ", "max", ", МПа", "90"},
    {"Edit7", "σ", "min", ", МПа", "0"},
    {"Edit8", "τ", "max", ", МПа", "60"},
    {"Edit9", "τ", "min", ", МПа", "0"},
}};

const std::array<const char*, 7> Lab8::kCaptions = {
    "Круглое неподкрепленное  отверстие",
    "Круглое отверстие с симметричным усилением",
    "Круглое отверстие с несимметричным усилением",
    "Эллиптическое отверстие с симметричным усилением",
    "Эллиптическое отверстие с несимметричным усилением",
    "Прямоугольное отверстие со скругленными углами и симметричным усилением",
    "Прямоугольное отверстие со скругленными углами и несимметричным усилением",
};

using enum CutoutShape;
using enum Reinforcement;
// Row order must agree with kCaptions and with the type numbers in kFields, since the calculation
// branches on this table while the report takes its name from the captions.
const std::array<Lab8CutoutKind, 7> Lab8::kKinds = {{
    {Circular, None},
    {Circular, Symmetric},
    {Circular, OneSided},
    {Elliptical, Symmetric},
    {Elliptical, OneSided},
    {Rectangular, Symmetric},
    {Rectangular, OneSided},
}};
// The selected item's position is used directly as the index into kMaterials, so both lists need
// the same order and length.
const std::array<const char*, 4> Lab8::kMaterialItems = {"В95очТ2", "В95пчТ2", "Д16Т", "ВТ3-1"};
const char* const Lab8::kVariantLabel = "Номер варианта:";
const char* const Lab8::kCutoutGroupTitle = "Тип выреза:";
const std::array<const char*, 3> Lab8::kPageTitles = {"Круглое отверстие", "Эллиптическое отверстие",
                                                      "Прямоугольное отверстие"};
const char* const Lab8::kCheckButtonText = "Проверка";
const char* const Lab8::kStressGroupTitle = " Напряжения: ";
const char* const Lab8::kMaterialLabel = "Материал";
const char* const Lab8::kStrengthEnsured = "Статическая прочность панели в сечении по оси выреза обеспечивается";
const char* const Lab8::kStrengthNotEnsured = "Статическая прочность панели в сечении по оси выреза не обеспечивается";

// ---- Constant data ----

const std::array<Lab8Material, 4> Lab8::kMaterials = {{
    //  E       m_N    C_N     m_c   K_c     w      Sigma_pl
    {72000, 4.154, 223.1, 50.7, 466.8, 0.348, 270}, // В95очТ2
    {72000, 4.671, 718, 11.5, 978, 0.388, 270}, // В95пчТ2
    {72000, 6.63, 418.7, 15.3, 1228, 0.318, 270}, // Д16Т
    {220000, 6.203, 1418, 8.9, 2070, 0.5, 800}, // ВТ3-1
}};

// With the initial σ max of 90 MPa the three levels work at 67.5, 90 and 103.5 MPa.
const std::array<Real, 3> Lab8::LoadFactor = {0.75, 1.0, 1.15};

// ---- The plastic correction's failure ----

namespace {

// A free function, so that the exception's constructor can build the whole text from its arguments
// while its members are still being initialised.
std::string CorrectionText(PlasticCorrectionError::Reason reason, int type, int level)
{
    std::string text = "Пластическая поправка местной амплитуды напряжений ";
    if (reason == PlasticCorrectionError::NotSettled)
        text += "не сходится за " + std::to_string(Lab8::kMaxCorrectionSteps) + " шагов";
    else
        text += "вывела амплитуду из области положительных значений";
    text += " (тип выреза " + std::to_string(type) + ", уровень нагрузки " + std::to_string(level) + ")";
    return text;
}

} // namespace

PlasticCorrectionError::PlasticCorrectionError(Reason reason, int type, int level)
    : FloatFault(FloatFault::InvalidOperation),
      text_(CorrectionText(reason, type, level)),
      reason_(reason),
      type_(type),
      level_(level)
{ }

// ---- The dialog ----

namespace {

// The usual size of a cut-out's dimension. The outer sizes D, a1 and b1 need only
// be larger than the inner ones d, a and b of the same cut-out.
std::optional<UsualValues> UsualCutout(const Lab8Field& f, const std::vector<Lab8Field>& fields)
{
    // Finds the edit box of the same cut-out type that stores into the given member: for D of type
    // 2 it gives "Edit1", for a1 of type 4 "Edit51". The type must match because the same member
    // occurs under several types.
    const auto inner = [&](Real CutoutInput::*member) {
        for (const Lab8Field& other : fields)
            if (other.type == f.type && other.member == member)
                return std::string(other.edit);
        return std::string();
    };
    // Fields are recognised by the member they store into rather than by label, because labels
    // vary: the panel width is spelled with a Latin B in some rows and a Cyrillic В in others.
    if (f.member == &CutoutInput::D)
        return UsualValues{20, 80, 0, {}, inner(&CutoutInput::d)};
    if (f.member == &CutoutInput::a1)
        return UsualValues{20, 80, 0, {}, inner(&CutoutInput::a)};
    if (f.member == &CutoutInput::b1)
        return UsualValues{20, 80, 0, {}, inner(&CutoutInput::b)};
    const auto member = f.member;
    if (member == &CutoutInput::d || member == &CutoutInput::a)
        return UsualValues{10, 40};
    if (member == &CutoutInput::b)
        return UsualValues{10, 60};
    if (member == &CutoutInput::R)
        return UsualValues{1, 10};
    if (member == &CutoutInput::B)
        return UsualValues{80, 200};
    if (member == &CutoutInput::Delt_0)
        return UsualValues{1, 5};
    if (member == &CutoutInput::Delt)
        return UsualValues{2, 8};
    // Every member used in kFields has a branch above, so this is reached only if a field for a
    // further member is added without its range.
    return std::nullopt;
}

} // namespace

Lab8::Lab8() : Lab(8)
{
    form_.width = 796;
    form_.height = 405;
    // The member pointer is applied to the type's own record, so d of type 2 (Edit1) and d of type
    // 3 (Edit46) are separate values even though they share a member.
    for (const Lab8Field& f : kFields)
        form_.addReal(f.edit, f.label, Cutout[f.type - 1].*f.member, f.initial).usual = UsualCutout(f, kFields);
    // The usual stresses: σ max, σ min, τ max, τ min.
    const UsualValues usualStress[] = {{50, 180}, {-50, 50}, {0, 100}, {-50, 50}};
    for (size_t k = 0; k < kStressFields.size(); ++k) {
        const Lab8StressField& f = kStressFields[k];
        form_.addReal(f.edit, std::string(f.letter) + " " + f.index + f.unit, Stress[k], f.initial).usual =
            usualStress[k];
    }
    // The variant and the material stand in the dialog's right column, each under its label.
    form_.addText("Edit13", kVariantLabel, "1").labelPlace = LabelPlace::Above;
    form_.addCombo("ComboBox1", kMaterialLabel, {kMaterialItems.begin(), kMaterialItems.end()}, false, 0).labelPlace =
        LabelPlace::Above;
    // Every showing of the dialog starts from the first material; the rest keeps its values.
    form_.onActivate = [this] { form_.select(form_.at("ComboBox1"), 0); };
}

// at() makes a type outside 1 to 7 throw std::out_of_range; type 0 wraps to a huge index and is
// caught as well.
std::string Lab8::Caption(int type) { return kCaptions.at(type - 1); }

std::vector<std::string> Lab8::FieldsOf(int type)
{
    // The result follows the row order of kFields and is empty for a type that has no rows.
    std::vector<std::string> names;
    for (const Lab8Field& f : kFields)
        if (f.type == type)
            names.emplace_back(f.edit);
    return names;
}

bool Lab8::CheckStaticStrength(int type) const
{
    // The range test stands first so that Kind is asked only about valid types. Type 1 is refused
    // because it has no reinforcement to make up for the hole.
    if (type < 1 || type > 7 || Kind(type).reinforcement == None)
        throw std::out_of_range("the static-strength check exists for cut-out types 2 to 7");
    // The cut-out and the reinforcement across the panel width.
    const CutoutInput& c = cutout(type);
    const bool circular = Kind(type).shape == Circular;
    const Ext x = circular ? c.d : c.a;
    const Ext X = circular ? c.D : c.a1;
    // Panel left beside the hole, plus the extra thickness over the reinforced width outside it.
    // The initial values of type 2 give (120 - 20) * 2 + (4 - 2) * (40 - 20) = 240, equal to the
    // whole section 120 * 2 = 240, so the check just passes; with Delt = 3 it gives 220 and fails.
    const Ext net = (c.B - x) * c.Delt_0 + (c.Delt - c.Delt_0) * (X - x);
    const Ext whole = c.B * c.Delt_0;
    return net >= whole;
}

std::string Lab8::StaticStrengthMessage(int type) const
{
    return CheckStaticStrength(type) ? kStrengthEnsured : kStrengthNotEnsured;
}

// ---- Step A: stress concentration ----

Real Lab8::StressConcentration(int type) const
{
    const CutoutInput& c = cutout(type);
    const Lab8CutoutKind& kind = Kind(type);
    // Type 1 has to leave here: it has no fields for D and Delt_0, which stay zero and are
    // divisors further down. For d = 20 and B = 120 the result is 120 * (2 + 0.5787) / 100, about
    // 3.09. The hole must be narrower than the panel, as B - d is the divisor.
    if (kind.reinforcement == None)
        return c.B * (2 + PowExt(1 - c.d / c.B, 3)) / (c.B - c.d);

    if (kind.shape != Rectangular) {
        // Reinforced circular and elliptical holes.
        const bool circular = kind.shape == Circular;
        const Real x = circular ? c.d : c.a;
        const Real X = circular ? c.D : c.a1;
        const Real y = circular ? c.d : c.b;
        // A circle is the case a = b of the ellipse, where 1 + 2a/b is also 3. The initial
        // ellipse, a = 20 and b = 30, gives about 2.33.
        const Real S0 = circular ? Real(3) : Real(1 + 2 * c.a / c.b);
        // Two quotients that can fault, in one order on every platform: the
        // taper's, then the thickening's (C++ leaves the order of the operands of *
        // open, and compilers choose differently).
        const Ext taper = 0.344L - 0.24L * x / X;
        // Thickening lowers the factor, and equal thicknesses leave F_r at 1. For type 2 with its
        // initial values taper is 0.344 - 0.24 * 0.5 = 0.224 and F_r is 1 - (2 - 1) * 0.224 =
        // 0.776.
        const Real F_r = 1 - (c.Delt / c.Delt_0 - 1) * taper;
        const Ext u = x / X - 0.6L;
        const Real Q_w = 51 * u * u + 9.8L;
        Real symmetric;
        // The two branches meet at y / B = 0.6, where v is zero and 0.2 * 0.6 equals the 0.12 of
        // the other branch; changing one constant alone would make the factor jump there. Type 2
        // initially has y / B = 0.167 and gets 3 * 0.776 + 0.033, about 2.36.
        if (y / c.B <= 0.6L) {
            symmetric = S0 * F_r + 0.2L * y / c.B;
        } else {
            const Ext v = y / (2 * c.B) - 0.3L;
            symmetric = S0 * F_r + Q_w * v * v + 0.12L;
        }
        if (kind.reinforcement == Symmetric)
            return symmetric;
        // One-sided reinforcement reuses the symmetric result and only scales it, so a change to
        // the formulas above affects types 3 and 5 too.
        const Real A_as = (c.Delt / c.Delt_0) * (2.0L / 3) * Power(0.7L, 1.72L * x / X);
        return A_as * symmetric;
    }

    // Rectangular holes with rounded corners.
    const Ext taper = 0.324L - 0.22L * c.a / c.a1; // first, as above
    const Real F_r = 1 - (c.Delt / c.Delt_0 - 1) * taper;
    const Real S_r = 0.324L + 0.636L * c.a / c.b;
    // The ratio of corner radius to cut-out size selects the formula, with 0.3 itself belonging to
    // the first. The initial 2 / 20 = 0.1 takes the first; a ratio of 0.4 would give 0.4 + 2.5 =
    // 2.9.
    const Real K_R = c.R / c.a <= 0.3L ? Real(2.15L * Power(-0.222L, c.R / c.a)) : Real(c.R / c.a + 2.5L);
    if (kind.reinforcement == Symmetric)
        return K_R * F_r * S_r * c.B / (c.B - c.a);
    const Real A_as = (c.Delt / c.Delt_0) * (2.0L / 3) * Power(0.7L, 1.72L * c.a / c.a1);
    return K_R * F_r * S_r * A_as * c.B / (c.B - c.a);
}

// ---- Step C4: the plastic correction ----

Real Lab8::PlasticCorrection(Real Sigma_a, Real W, const Lab8Material& m, int type, int level, int maxSteps)
{
    // Step by the plain residual of Neuber's rule until it settles.
    for (int step = 0;; ++step) {
        // The residual is stress times total strain, elastic plus plastic, less the target W.
        // EdgeOf starts from the elastic amplitude, for which Sigma_a * Sigma_a / E is W itself,
        // so the first residual is just the plastic term and the first step goes downwards.
        const Ext r = Sigma_a * (Sigma_a / m.E + PowExt(Sigma_a / m.K_c, m.m_c)) - W;
        if (Abs(r) <= 0.00001L)
            return Sigma_a;
        // Tested after the residual, so an amplitude that settles on the last permitted step is
        // still returned, and maxSteps = 0 still accepts a start that already fits.
        if (step == maxSteps)
            throw PlasticCorrectionError(PlasticCorrectionError::NotSettled, type, level);
        const Ext next = Sigma_a - r;
        // Written as a negated comparison so that a NaN is rejected together with zero and
        // negative values.
        if (!(next > 0))
            throw PlasticCorrectionError(PlasticCorrectionError::LeftPositiveRange, type, level);
        Sigma_a = next;
    }
}

// ---- The calculation and the report ----

Lab8::Cycle Lab8::CycleAt(int level) const
{
    // The level must be 1 to 3, as the load factor is indexed without a check. At level 2 the
    // initial stresses (90, 0, 60, 0) give a root of 150, principal stresses 120 and -30, and an
    // equivalent maximum of 120 + 30 / 3 = 130.
    Cycle cycle;
    const Real k = LoadFactor[level - 1];
    const Real s = k * Sigma_max;
    const Real s_min = k * Sigma_min;
    const Real tau = k * Tau_max;
    const Real t_min = k * Tau_min;
    // Principal stresses at the maximum and at the minimum of the cycle.
    const Ext rootMax = Sqrt(s * s + 4 * tau * tau);
    const Real S1max = (s + rootMax) / 2;
    const Real S2max = (s - rootMax) / 2;
    const Ext rootMin = Sqrt(s_min * s_min + 4 * t_min * t_min);
    Real S1min = (s_min + rootMin) / 2;
    Real S2min = (s_min - rootMin) / 2;
    cycle.s = s;
    // S2max cannot be positive, since the root is at least as large as the absolute value of s;
    // subtracting a third of it therefore adds to the equivalent stress.
    cycle.Sigma_eq_max = S1max - S2max / 3;
    // With s_min = 0 this is s itself. The product under the root must not be negative, so s and s
    // - s_min may not differ in sign.
    cycle.Sigma_бр = Sqrt(s * (s - s_min));
    // A negative s_min satisfies both halves and so swaps by itself; otherwise the swap needs
    // t_min < 0 and S2min > S2max. For s_min = -30 and t_min = 0 the pair (0, -30) becomes (-30,
    // 0), and the equivalent minimum is -30 instead of -10.
    if ((S2min > S2max || s_min < 0) && (t_min < 0 || s_min < 0))
        std::swap(S1min, S2min);
    cycle.Sigma_eq_min = S1min - Abs(S2min) / 3;
    return cycle;
}

Lab8::Edge Lab8::EdgeOf(int type, int level, const Cycle& cycle, const Lab8Material& m) const
{
    Edge e;
    const CutoutInput& c = cutout(type);
    const Real q = PowExt(c.B / 6, 4);
    // Kt for this type must already be stored, because a zero would carry through to a zero
    // amplitude that is divided by below. For B = 120, q is 20 to the fourth, 160000, and Kf is
    // about 1.001 * Kt; narrower panels get a smaller multiple.
    e.Kf = 0.746L * Kt[type - 1] * (q + 99) / (0.745L * q + 99);
    e.elasticSigma_a = (cycle.Sigma_eq_max - cycle.Sigma_eq_min) * e.Kf * 0.5L;
    const Real W = e.elasticSigma_a * e.elasticSigma_a / m.E; // Neuber's target
    e.Sigma_a = e.elasticSigma_a;
    // At or below half of Sigma_pl the elastic amplitude stands. Type 1 at level 2 with the
    // initial values has about 201 MPa: above 135 for the first material, so it is corrected,
    // though its plastic term is so small that it comes back unchanged; below 400 for the last, so
    // the correction is skipped.
    if (e.Sigma_a > 0.5L * m.Sigma_pl)
        e.Sigma_a = PlasticCorrection(e.Sigma_a, W, m, type, level);
    // Stress times strain stays equal to W whether or not the amplitude was corrected;
    // uncorrected, this is simply Sigma_a / E.
    e.Eps_a = W / e.Sigma_a;
    // The stress term uses the elastic equivalent maximum, not the corrected amplitude.
    // Both logarithms can fault; they are taken in the order the equation is written,
    // so the first one written reports its fault on every platform and compiler.
    const Ext lnStress = Ln(cycle.Sigma_eq_max * e.Kf / m.E);
    const Ext lnStrain = Ln(e.Eps_a);
    // A weighted geometric mean of the maximum local stress over E and the strain amplitude, with
    // weights w and 1 - w. In the type 1 example with the first material, 0.00559 and 0.00280
    // combine to about 0.00356.
    e.P_d = Exp(m.w * lnStress + (1 - m.w) * lnStrain);
    // The power law 0.5 * C_N * (100 * P_d)^(-m_N), evaluated through logarithms. The same example
    // gives about 8100 cycles.
    e.N = 0.5L * Exp(Ln(m.C_N) - m.m_N * Ln(100 * e.P_d));
    return e;
}

void Lab8::writeBody(ResultFile& f)
{
    const int item = form_.indexOf("ComboBox1");
    // The index is checked against the table it is about to address, which also covers a negative
    // index for no selection.
    if (item < 0 || item >= static_cast<int>(kMaterials.size()))
        throw std::logic_error("no panel material is selected");
    const Lab8Material& m = kMaterials[item];

    f.print("                           РАСЧЕТ ДОЛГОВЕЧНОСТИ ЗОНЫ ВЫРЕЗА");
    f.print("              Панель                              ");
    f.print("             Материал: ", form_.textOf("ComboBox1"));

    // EdgeOf reads these factors, so they are filled before the loops. They depend on geometry
    // alone, so one pass serves the three load levels.
    for (int t = 1; t <= 7; ++t)
        Kt[t - 1] = StressConcentration(t);

    // Level outside and type inside fixes the order of the 21 blocks. Lab8ResultsColumns names its
    // columns in the same order, five to a block for the five figures printed below, so the two
    // must change together.
    for (int i = 1; i <= 3; ++i) {
        const Cycle cycle = CycleAt(i);
        Results.Sigma_бр[i - 1] = cycle.Sigma_бр;
        for (int t = 1; t <= 7; ++t) {
            const Edge e = EdgeOf(t, i, cycle, m);
            ElasticSigma_a[t - 1][i - 1] = e.elasticSigma_a;
            Sigma_a[t - 1][i - 1] = e.Sigma_a;
            Results.N[t - 1][i - 1] = e.N;
            Results.LgN[t - 1][i - 1] = Lg(e.N);

            // The type's block.
            const Lab8CutoutKind& kind = Kind(t);
            const CutoutInput& c = cutout(t);
            // Only the printed figure is rounded; Results and the chart keep the full value.
            const Real printedN = RoundToHundreds(e.N);
            f.print();
            f.print(kind.shape == Rectangular ? "          Тип: " : "          Тип выреза: ", Caption(t));
            f.print("          Коэффициент концентрации напряжений        :", Blanks{1}, Fixed{Kt[t - 1], 17, 2});
            if (kind.shape == Circular)
                f.print("          Диаметр отверстия,мм                       :", Blanks{1}, Fixed{c.d, 17, 2});
            else
                f.print("          Характеристический размер  выреза,мм       :", Blanks{1}, Fixed{c.a, 17, 2});
            f.print("          Толщина в зоне выреза,мм                   :", Blanks{1}, Fixed{c.Delt, 17, 2});
            f.print("          Напряжения:   нормальные  (макс),МПа       :", Blanks{1}, Fixed{cycle.s, 17, 2});
            f.print("          Долговечность зоны выреза (циклы нагружения):", Blanks{1}, Fixed{printedN, 16, 0});
        }
    }
}

// ---- The chart window ----

ChartWindow Lab8::chartWindow() const
{
    ChartWindow w;
    w.width = 507;
    w.height = 555;
    Chart c;
    c.title = "Кривые усталости";
    c.x = 0;
    c.y = 0;
    c.width = 505;
    c.height = 393;
    c.bottom = {.title = "LgN", .min = 3, .max = 7, .decimals = 4};
    // The axis limits are fixed, not fitted to the run. The initial stresses give 67.5, 90 and
    // 103.5 MPa, which lie inside them.
    c.left = {.title = "Sigma_бр, МПа", .min = 60, .max = 190, .decimals = 2};
    static const Marker markers[7] = {Marker::Rectangle, Marker::Circle, Marker::TriangleUp, Marker::TriangleDown,
                                      Marker::Diamond,   Marker::Plus,   Marker::SmallDot};
    static const char* const titles[7] = {"Кривая 1", "Кривая 2", "Кривая 3", "Кривая 4",
                                          "Кривая 5", "Кривая 6", "Кривая 7"};
    c.series.resize(7);
    for (int k = 1; k <= 7; ++k) {
        const std::string digit = std::to_string(k);
        // The notes form the legend under the chart, which ends at 393: the first stands at y =
        // 400 and the seventh at 496, within the window height of 555.
        w.notes.push_back(
            {.text = digit + " - " + Caption(k), .x = 8, .y = 400 + 16 * (k - 1), .font = {.family = "Arial"}});
    }
    for (int k = 1; k <= 7; ++k) {
        Series& s = c.series[k - 1];
        s.marker = markers[k - 1];
        // A curve has three points, one per load level: its own row of LgN across and the shared
        // stress array upwards. Both arrays are indexed by level, which keeps the pairs matched.
        FillSeries(s, Results.LgN[k - 1].data(), Results.Sigma_бр.data(), 3, titles[k - 1]);
    }
    w.charts.push_back(std::move(c));
    return w;
}

} // namespace fatigue

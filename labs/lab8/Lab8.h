#pragma once
// Lab 8: cut-outs in wing panels. Seven cut-out types (circular, elliptical and
// rectangular, unreinforced or reinforced on one or both sides): stress
// concentration, the elastic-plastic local stress and strain at the edge of the
// cut-out, and the durability of the cut-out zone at three load levels. The input
// dialog also checks the static strength of the panel section through a cut-out.
#include "labs/Lab.h"
#include "numeric/Faults.h"

#include <array>
#include <string>
#include <vector>

namespace fatigue {

// The dimensions of one cut-out type, in millimetres. Each type has its own record;
// a type uses only the members its dialog block shows (b1 is shown, never used).
struct CutoutInput {
    Real d; // hole diameter (circular types)
    Real D; // outer diameter of the reinforcement (circular reinforced types)
    Real a; // cut-out size across the panel width
    Real a1; // reinforcement size across the panel width
    Real b; // cut-out size along the load
    Real b1; // reinforcement size along the load
    Real R; // corner radius (rectangular types)
    Real B; // panel width
    Real Delt_0; // panel thickness outside the reinforcement
    Real Delt; // thickness in the cut-out zone (type 1: the panel thickness)
};

// Constants of one panel material (one row per item of the material box).
struct Lab8Material {
    Real E; // modulus, MPa
    Real m_N, C_N; // durability law
    Real m_c, K_c; // plastic term of the strain law (K_c in MPa)
    Real w; // weight of the stress term in the damage parameter
    Real Sigma_pl; // the plastic correction runs above half of it, MPa
};

// What the last run keeps: durability and its logarithm per type and load level
// ([t - 1][i - 1]), and the nominal stress parameter per load level.
struct Lab8Results {
    std::array<std::array<Real, 3>, 7> N{};
    std::array<std::array<Real, 3>, 7> LgN{};
    std::array<Real, 3> Sigma_бр{};
};

// The plastic correction of a local amplitude did not settle within
// Lab8::kMaxCorrectionSteps steps, or its step drove the amplitude to zero or below,
// where the next logarithm would be an invalid operation. It ends the run like any
// floating-point fault (it is one, of the kind InvalidOperation, so every place that
// reports a FloatFault reports it): what() is the Russian text naming the cut-out
// type and the load level, shown in the standard error box; the report stays as far
// as it was written.
class PlasticCorrectionError : public FloatFault {
public:
    enum Reason { NotSettled, LeftPositiveRange };
    PlasticCorrectionError(Reason reason, int type, int level);
    const char* what() const noexcept override { return text_.c_str(); }
    Reason reason() const { return reason_; }
    int type() const { return type_; } // 1 to 7
    int level() const { return level_; } // 1 to 3

private:
    std::string text_;
    Reason reason_;
    int type_;
    int level_;
};

// ---- The input dialog TLaba8: its fields (the window places them itself) ----

// One dimension field of a cut-out type.
struct Lab8Field {
    int type; // 1 to 7
    const char* edit; // the edit box: Edit10, Edit11, ...
    const char* label; // the label beside it
    const char* initial; // its initial text
    Real CutoutInput::*member; // the member of the type's CutoutInput it stores into
};

// One stress field of the group " Напряжения: ". Its label is drawn in three parts:
// the Greek letter in a symbol font at a larger size, a small max/min, and the unit.
struct Lab8StressField {
    const char* edit; // Edit6 to Edit9, storing into Sigma_max, Sigma_min, Tau_max, Tau_min
    const char* letter; // "σ" or "τ"
    const char* index; // "max" or "min"
    const char* unit;
    const char* initial;
};

// What the calculation of a cut-out type branches on: the shape of the hole and how
// it is reinforced.
enum class CutoutShape { Circular, Elliptical, Rectangular };
enum class Reinforcement { None, Symmetric, OneSided };
struct Lab8CutoutKind {
    CutoutShape shape;
    Reinforcement reinforcement;
};

class Lab8 : public Lab {
public:
    Lab8();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // ---- Dialog data ----
    static const std::vector<Lab8Field> kFields; // the 43 dimension fields, by type
    static const std::array<Lab8StressField, 4> kStressFields;
    // The caption of each type's block, index t - 1; the report and the chart name
    // the types by them.
    static const std::array<const char*, 7> kCaptions;
    // Beside each caption, what the calculation of the type branches on.
    static const std::array<Lab8CutoutKind, 7> kKinds;
    static const std::array<const char*, 4> kMaterialItems; // ComboBox1
    static const char* const kVariantLabel;
    // The dialog's notebook: its group, one page per cut-out shape (in the order of
    // CutoutShape), the check button of each reinforced type, the stresses' group.
    static const char* const kCutoutGroupTitle;
    static const std::array<const char*, 3> kPageTitles;
    static const char* const kCheckButtonText;
    static const char* const kStressGroupTitle;
    static const char* const kMaterialLabel;
    static const char* const kStrengthEnsured;
    static const char* const kStrengthNotEnsured;

    // The caption of type t (1 to 7) and the edit boxes of its dimension fields in
    // the dialog's order.
    static std::string Caption(int type);
    static std::vector<std::string> FieldsOf(int type);
    // The shape and reinforcement of type t (1 to 7).
    static const Lab8CutoutKind& Kind(int type) { return kKinds.at(type - 1); }

    // Static strength of the panel section through the cut-out axis of a reinforced
    // type (2 to 7): true when the net area is at least the area of the unweakened
    // panel. Reads the fields as last stored; throws std::out_of_range for another
    // type.
    bool CheckStaticStrength(int type) const;
    // The information text the check button shows.
    std::string StaticStrengthMessage(int type) const;

    // ---- Inputs, bound to the dialog's fields ----
    std::array<CutoutInput, 7> Cutout{}; // index t - 1
    std::array<Real, 4> Stress{}; // Sigma_max, Sigma_min, Tau_max, Tau_min
    Real& Sigma_max = Stress[0];
    Real& Sigma_min = Stress[1];
    Real& Tau_max = Stress[2];
    Real& Tau_min = Stress[3];
    const CutoutInput& cutout(int type) const { return Cutout.at(type - 1); }

    // ---- Constant data ----
    static const std::array<Lab8Material, 4> kMaterials; // indexed by the material item
    static const std::array<Real, 3> LoadFactor;
    // Steps of the plastic correction after which an amplitude counts as not settling.
    static constexpr int kMaxCorrectionSteps = 10000;

    // The stress concentration factor of type t from its own fields.
    Real StressConcentration(int type) const;

    // The cycle's stresses at load level i (1 to 3), scaled by its load factor.
    struct Cycle {
        Real s; // the scaled maximum normal stress
        Real Sigma_eq_max, Sigma_eq_min; // equivalent stresses at the cycle's maximum and minimum
        Real Sigma_бр; // the nominal stress parameter of the chart
    };
    Cycle CycleAt(int level) const;

    // The edge of the cut-out of type t in that cycle: width factor, local
    // amplitude (elastic and corrected for plasticity), local strain, damage
    // parameter and durability in cycles.
    struct Edge {
        Real Kf;
        Real elasticSigma_a, Sigma_a;
        Real Eps_a, P_d;
        Real N;
    };
    Edge EdgeOf(int type, int level, const Cycle& cycle, const Lab8Material& m) const;

    // The elastic local amplitude Sigma_a of type t at load level i corrected for
    // plasticity towards Neuber's target W. Raises PlasticCorrectionError when it has
    // not settled after maxSteps steps or a step leaves the positive amplitudes (a
    // step from an amplitude at or above K_c always does).
    static Real PlasticCorrection(Real Sigma_a, Real W, const Lab8Material& m, int type, int level,
                                  int maxSteps = kMaxCorrectionSteps);

    // ---- Kept by the last run ----
    std::array<Real, 7> Kt{};
    Lab8Results Results;
    // The local amplitude per type and level, elastic and after the plastic correction.
    std::array<std::array<Real, 3>, 7> ElasticSigma_a{};
    std::array<std::array<Real, 3>, 7> Sigma_a{};
};

} // namespace fatigue

#pragma once
// Lab 7: longitudinal joints of spar webs. For one of three fastener types, the life
// and the mass of a base joint design and of designs with a thicker web, a smaller
// fastener pitch and a larger fastener diameter.
#include "labs/Lab.h"

#include <array>

namespace fatigue {

// Input dialog TILab7 (with the calculation, report and the content of the chart
// window Tform7).
class Lab7 : public Lab {
public:
    Lab7();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // Inputs of the dialog; hj is only echoed in the report.
    Real Tau_xy, Sigma_z, hj;

    // The fastener chosen in ComboBox1: 0 rivets, 1 and 2 bolts.
    int FastenerType() const;

    // Design parameters in metres, index 0 the base design: fastener diameter, web
    // thickness, fastener pitch.
    static const std::array<Real, 3> D_var, S_var, b_var;

    // The seven designs: three families of three, index 0 of each the base design.
    enum Family { ByDiameter, ByPitch, ByThickness };
    struct Design {
        Real d, b, S; // fastener diameter, pitch, web thickness (m)
    };
    static Design DesignOf(Family family, int i);

    // Kept for the chart window by the last run: lives and their Lg by family.
    std::array<Real, 3> N_d{}, LgN_d{}, N_b{}, LgN_b{}, N_S{}, LgN_S{};

    // The joint model of one design (lengths in metres): the bearing stress of the
    // most loaded fastener (MPa) and the mass of the joint.
    struct JointResult {
        Real Sigma_br;
        Real M_joint;
    };
    JointResult JointStressAndMass(Real d, Real b, Real S) const;
    // The life of a design with the given bearing stress, in cycles.
    Real life(Real Sigma_br) const;

private:
    // The joint model of the family's three designs, then their lives and Lg.
    void solveFamily(Family family, std::array<JointResult, 3>& joint, std::array<Real, 3>& N,
                     std::array<Real, 3>& LgN) const;
};

} // namespace fatigue

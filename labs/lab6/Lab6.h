#pragma once
// Lab 6: bolted shear joints of stepped sheets. Sizes the bolts for the static load,
// shares the load of the critical bolt row by a compliance system, and gives the
// fatigue lives at three equivalent stresses, the sheet thicknesses for the required
// life and the joint's mass efficiency, for the basic bolt diameter and for one 1 mm
// smaller.
//
// The input dialog is TILab6 (Edit1, Edit2, Edit4, Edit5, Edit6, ComboBox1,
// ComboBox2, Edit7); the chart window is Tform6 with its one chart Chart1.
#include "labs/Lab.h"

#include <array>
#include <cstdint>

namespace fatigue {

class Lab6 : public Lab {
public:
    Lab6();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // Inputs of the dialog. Nz is the required life in cycles: Edit5 holds it in
    // units of 10^5 cycles.
    Real Sigma_dir, Delt_reg, Nz, Bc;
    std::uint8_t Delt_n = 0;

    // Equivalent stress levels, MPa; index 0 is level 1.
    static const std::array<Real, 3> Sigma_e;

    // The static design of the last run: load per bolt pitch (N) and the basic bolt
    // diameter (mm), unrounded.
    Real P, d;

    // Kept for the chart window by the last run: Lg of the life at each level, for
    // the basic (a) and the modified (b) diameter.
    std::array<Real, 3> LgN6a{}, LgN6b{};

    // Material constants: Tb and Cx of the bolt, Sb of the sheets.
    struct Materials {
        Real Tb, Sb, Cx;
    };
    // Index 0 of a combo box is its first item; index 1 and a typed text that
    // matches no item (index -1) both take the second material.
    static Materials MaterialsFor(int sheetIndex, int boltIndex);
    // Bolt compliance for the diameter d and the bolt material.
    static Real BoltCompliance(Ext d, int boltIndex);

    // Coefficients of the life equation A * N^m1 = c2 * s1 * N^m2 + c3 * s3 * N^m3 + s2.
    struct LifeCoefficients {
        Real A, m1, c2, m2, c3, m3;
    };
    static LifeCoefficients CoefficientsFor(std::uint8_t interference);

    // What depends on the bolt diameter of a variant: the diameter itself (mm, never
    // rounded), the bolt's compliance and density factor, and the sheet thickness at
    // the bolt (mm).
    struct Bolt {
        Real d, Cb, Cx, Delt_l;
    };
    Bolt boltOf(Real diameter, const Materials& m) const;

    // What one stress level gives for one diameter.
    struct Level {
        Real x1; // load of the critical bolt row
        Real s1, s2, s3; // bearing, net and bending stresses
        Real N; // life, cycles
        Real Delt1, Delt2, Delt3, Delt4; // sheet thicknesses for the required life
        Real Mb; // mass of the bolts
        Real m_ef; // mass efficiency
    };
    Level evaluate(const Bolt& bolt, const LifeCoefficients& c, Real S) const;

private:
    // The block of one variant: its sheet thickness, then five lines per stress level;
    // keeps Lg of each life in `kept`.
    void writeVariant(ResultFile& f, const Bolt& bolt, const LifeCoefficients& c, std::array<Real, 3>& kept);
};

} // namespace fatigue

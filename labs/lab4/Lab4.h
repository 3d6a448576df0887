#pragma once
// Lab 4: lug (pin-and-bolt) joints of 30ХГСА steel. Sizes the hole, the lug
// thickness and the lug width for the breaking load, then estimates the fatigue
// lives of the transversely loaded bolt and of the lug at three load ratios.
//
// The input dialog is TILab4: Edit1 (variant), Edit2 (P_razr), Edit3 (k1); the
// chart window is Tform4 with the charts Chart1 (upper) and Chart3 (lower).
#include "labs/Lab.h"

#include <array>
#include <cstdint>

namespace fatigue {

class Lab4 : public Lab {
public:
    Lab4();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // Inputs of the dialog; k2 and k3 have no field and never change.
    Real P_razr, k1;
    Real k2 = 0.32, k3 = 0.42;

    // Material 30ХГСА for lug and bolt (kg/mm^2).
    static constexpr int Sigma_b = 120; // ultimate strength
    static constexpr int Sigma_t = 80;  // yield strength
    static constexpr int E = 21000;     // modulus of elasticity
    static const Real Sigma_1;          // endurance limit at 10^6 cycles
    static const Real r;                // stress ratio of the loading cycle
    static const Real K_b;              // stress concentration factor of the bolt
    static constexpr std::array<std::uint8_t, 10> StdDiameters = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};

    // The static sizing of the last run (Delt and B are the accepted whole values).
    Real d_calc, Delt, B;
    int d_std = 0;

    // Kept for the chart window by the last run, one entry per load ratio k1, k2, k3.
    std::array<Real, 3> Sigma_n{}, LgSigma_n{}, LgN_bolt{}, LgN_lug{};

    // The first standard diameter strictly greater than d; 0 from 20 mm on.
    static int StandardDiameter(Ext d);
    // Lg of the life on the straight line from (3, Lg Sigma_b) to (6, Lg Sigma_1)
    // in Lg N - Lg sigma coordinates, at the equivalent stress X.
    static Real LifeLg(Real X);

private:
    // What the bolt's bending does to the lug: its stress concentration factor and
    // the bending factor, the same at every load ratio.
    struct Bending {
        Real Alfa, K_bend;
    };
    void sizeJoint();
    void evaluateNetSection();
    Bending bending() const;
    Real boltLifeLg(Real k) const;
    Real lugLifeLg(Real k, const Bending& b) const;
};

} // namespace fatigue

#pragma once
// Lab 2: fretting corrosion of aluminium-alloy plates. Lives with and without
// fretting for nine stress amplitudes, and the strengthening a structure needs to
// keep the required life under fretting.
#include "labs/Lab.h"

#include <array>

namespace fatigue {

class Lab2 : public Lab {
public:
    Lab2();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // Inputs of the dialog.
    Real Sigma_b, Sigma_k, Kn, LgNzad;
    Real Ktype = 0, km = 0; // set from the plate kind whenever the dialog closes

    // Kept for the chart window by the last run; index 0 is entry 1.
    std::array<Real, 3> SkList{};
    std::array<Real, 9> LgN1{}, LgN2{}, LgN3{}, LgN0{};
    static const std::array<Real, 9> Sigma_abr;

    // The balance equation: the stress amplitude A against what a plate with life X
    // (lg of cycles) under contact stress S and fretting coefficient k can carry.
    Real balance(Real X, Real A, Real S, Real k) const;
    // Life (lg of cycles) for the amplitude A; amplitude for the life X.
    Real lifeFor(Real A, Real S, Real k) const;
    Real amplitudeFor(Real X, Real S, Real k) const;

private:
    // The four powers of the balance equation: S^0.32, X^(0.918 Kn), X^-2.1 and
    // (Sigma_b - A)^0.63.
    struct Powers {
        Ext contact = 0, frettingLife = 0, curveLife = 0, strength = 0;
    };
    // The quantities whose powers computePowers computes.
    enum PowersOf : unsigned { OfContact = 1, OfLife = 2, OfAmplitude = 4, OfAll = 7 };
    void computePowers(Powers& p, unsigned of, Real X, Real A, Real S) const;
    Real balanceOf(Real A, Real k, const Powers& p) const;
};

} // namespace fatigue

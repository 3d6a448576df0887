#pragma once
// Lab 1: load-bearing elements with holes and fillet transitions. The smooth-specimen
// fatigue curve, the curves of two plates with holes and of a fillet transition at
// three base lives, and the plate thickness that gives the first plate 500000 cycles.
#include "labs/Lab.h"

#include <array>
#include <cstdint>

namespace fatigue {

class Lab1 : public Lab {
public:
    Lab1();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // Inputs of the dialog TIdLab1Dlg.
    std::int32_t Sigma_b = 0, Sigma_a1 = 0, Sigma_a2 = 0, Sigma_m1 = 0, Sigma_m2 = 0;
    Real d_b1, d_b2, r_b, B_b, d;

    // Kept for the chart window by the last run; index 0 is the first point.
    std::array<Real, 4> SmoothSigma{}, SmoothLgSigma{}, SmoothLgN{};
    std::array<Real, 3> BaseLgN{};
    std::array<Real, 3> Sigma_an1{}, LgSigma_an1{};
    std::array<Real, 3> Sigma_an2{}, LgSigma_an2{};
    std::array<Real, 3> Sigma_anF{}, LgSigma_anF{};

    // Results of the last run shown in the report only.
    std::array<Real, 4> SmoothN{};
    std::array<Real, 3> Sigma_agl{}, q{};
    Real Alfa_sigma1, Alfa_sigma2, Alfa_sigmaF;
    Real Sigma_design, b, Delta;

    static const std::array<Real, 3> BaseN;

private:
    // One row of a notched curve at base life k: the stress concentration factor,
    // the effective one with the notch sensitivity, the endurance amplitude and its Lg.
    struct CurveRow {
        int k;
        Real Alfa, K_sigma, Sigma_an, LgSigma_an;
    };
    void evaluateSmoothCurve();
    void evaluateBaseLife(int k, int group);
    CurveRow evaluateCurveRow(int k, Real Alfa, std::array<Real, 3>& Sigma_an, std::array<Real, 3>& LgSigma_an);
    void evaluateDesign();
    template <class Stress>
    void writeSmoothRow(ResultFile& f, int k, const Stress& stress) const;
    void writeCurveRow(ResultFile& f, const CurveRow& row, const char* close) const;
};

} // namespace fatigue

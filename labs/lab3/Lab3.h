#pragma once
// Lab 3: radial interference in holes filled with sleeves, bolts and rivets. The
// power-law lives of eleven specimen kinds at the two entered maximum gross stresses
// of the cycle and at 90 MPa.
#include "labs/Lab.h"

#include <array>

namespace fatigue {

// N = C / Sigma^m, the power taken as exp(m * ln Sigma).
Real PowerLawLife(Real Sigma, Real m, Real C);

class Lab3 : public Lab {
public:
    Lab3();
    void writeBody(ResultFile& file) override;
    ChartWindow chartWindow() const override;

    // Inputs of the dialog TILab3.
    Real Sigma_01, Sigma_02;

    // Kept for the chart window by the last run: lives in cycles, already rounded to
    // hundreds, at Sigma_01, Sigma_02 and Sigma_03.
    std::array<Real, 4> NSleeve1{}, NSleeve2{}, NSleeve90{};
    std::array<Real, 4> NBolt1{}, NBolt2{}, NBolt90{};
    std::array<Real, 3> NRivet1{}, NRivet2{}, NRivet90{};
    Real Sigma_03;

private:
    void evaluateLives();
};

} // namespace fatigue

#pragma once
// The life of a joint as the number of cycles N where the stress the base fatigue
// curve allows, A * N^m, has come down to the acting stress S0 + C * N^p.
#include "numeric/Real.h"

namespace fatigue {

// Root of A * N^m - C * N^p - S0 on 10 .. 10^12 cycles, to one cycle.
Real SolveLife(Real A, Real m, Real C, Real p, Real S0);

} // namespace fatigue

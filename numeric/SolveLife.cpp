#include "numeric/SolveLife.h"

#include "numeric/CheckedMath.h"
#include "numeric/ScanRoot.h"

namespace fatigue {

Real SolveLife(Real A, Real m, Real C, Real p, Real S0)
{
    // x is never below 10, so ln x is always defined.
    auto f = [&](Real x) -> Real { return A * Exp(m * Ln(x)) - C * Exp(p * Ln(x)) - S0; };
    return ScanRoot(f, 10, 1e12L, 1);
}

} // namespace fatigue

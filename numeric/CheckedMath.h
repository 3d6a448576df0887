#pragma once
// Numeric helpers shared by the lab calculations. Every fault is raised as a
// FloatFault with the hardware's wording; no NaN or infinity leaves these helpers.
#include "numeric/Elementary.h"
#include "numeric/Real.h"

#include <cstdint>

namespace fatigue {

// Decimal logarithm, ln x / ln 10, rounded to 6-byte-real precision.
Real Lg(Real x);
// base raised to exponent (the exponent comes first), as exp(exponent * ln base).
Real Power(Real exponent, Real base);

// Checked extended-precision functions for use inside formulas (not rounded). Ln,
// Exp and PowExt are inline, below: the solvers call them on every step.
Ext Sqrt(Ext x); // x < 0: invalid operation

namespace detail {
// The fault of Ln for anything but a positive normal number; returns for a positive
// denormal, which has its logarithm.
void CheckLnArgument(Ext x);
[[noreturn]] void RaiseInvalidOperation();
[[noreturn]] void RaiseOverflow();
} // namespace detail

// x = 0: division by zero; x < 0: invalid operation.
inline Ext Ln(Ext x)
{
    if (!x.isPositiveNormal()) [[unlikely]]
        detail::CheckLnArgument(x); // only a positive denormal comes back
    return elementary::LogOfPositive(x);
}

// Too large: overflow; tiny results become 0.
inline Ext Exp(Ext x)
{
    if (x.isNan()) [[unlikely]]
        detail::RaiseInvalidOperation();
    // The exponential faults only where the result is infinite; an underflow to zero
    // is no fault.
    const Ext r = Exponential(x);
    if (r.isInf()) [[unlikely]]
        detail::RaiseOverflow();
    return r;
}

// base^exponent as exp(exponent * ln base).
inline Ext PowExt(Ext base, Ext exponent) { return Exp(exponent * Ln(base)); }

// Whole-number conversions of the calculations: Round takes halves to the even
// neighbour, Trunc cuts towards zero; a value outside 64 bits is an invalid operation.
std::int64_t Round(Ext x);
std::int64_t Trunc(Ext x);

} // namespace fatigue

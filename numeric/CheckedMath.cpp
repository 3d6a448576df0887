#include "numeric/CheckedMath.h"

#include "numeric/Faults.h"

#include <cmath>
#include <string>

namespace fatigue {

Ext Ln(Ext x)
{
    CheckFloatFlags();
    if (std::isnan(x) || x < 0)
        throw FloatFault(FloatFault::InvalidOperation);
    if (x == 0)
        throw FloatFault(FloatFault::DivisionByZero);
    if (std::isinf(x))
        throw FloatFault(FloatFault::Overflow);
    return std::log(x);
}

Ext Exp(Ext x)
{
    CheckFloatFlags();
    if (std::isnan(x))
        throw FloatFault(FloatFault::InvalidOperation);
    // The exponential of a number raises no fault flag but overflow, and only where
    // the result is infinite; an underflow to zero is no fault to the checks either.
    const Ext r = std::exp(x);
    if (std::isinf(r))
        throw FloatFault(FloatFault::Overflow);
    return r;
}

Ext Sqrt(Ext x)
{
    CheckFloatFlags();
    if (std::isnan(x) || x < 0)
        throw FloatFault(FloatFault::InvalidOperation);
    return std::sqrt(x);
}

Ext PowExt(Ext base, Ext exponent) { return Exp(exponent * Ln(base)); }

Real Lg(Real x) { return Ln(x) / std::log(10.0L); }

Real Power(Real exponent, Real base) { return Exp(exponent * Ln(base)); }

static void CheckWhole(Ext x)
{
    CheckFloatFlags();
    if (!(std::fabs(x) < 0x1p63L))
        throw FloatFault(FloatFault::InvalidOperation);
}

std::int64_t Round(Ext x)
{
    CheckWhole(x);
    return static_cast<std::int64_t>(std::nearbyint(x)); // default mode: half to even
}

std::int64_t Trunc(Ext x)
{
    CheckWhole(x);
    return static_cast<std::int64_t>(std::trunc(x));
}

} // namespace fatigue

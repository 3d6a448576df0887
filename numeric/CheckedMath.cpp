/*
 * Turns floating-point faults into exceptions and, once an argument has passed its check, takes
 * roots, converts to whole numbers and builds the decimal logarithm and the power from Ln and Exp.
 */
#include "numeric/CheckedMath.h"

#include "numeric/Faults.h"

namespace fatigue {

namespace {
// ln 10, rounded to the format.
const Ext kLn10 = Ext::FromParts({false, 1, 0x935D8DDDAAA8AC17ULL});
} // namespace

void detail::CheckLnArgument(Ext x)
{
    if (x.isNan() || x < 0)
        throw FloatFault(FloatFault::InvalidOperation);
    if (x == 0)
        throw FloatFault(FloatFault::DivisionByZero);
    // Minus infinity was already refused as negative, so this is plus infinity.
    if (x.isInf())
        throw FloatFault(FloatFault::Overflow);
}

void detail::RaiseInvalidOperation() { throw FloatFault(FloatFault::InvalidOperation); }

void detail::RaiseOverflow() { throw FloatFault(FloatFault::Overflow); }

Ext Sqrt(Ext x)
{
    if (x.isNan() || x < 0)
        throw FloatFault(FloatFault::InvalidOperation);
    return SquareRootOf(x);
}

Real Lg(Real x) { return Ln(x) / kLn10; }

Real Power(Real exponent, Real base) { return Exp(exponent * Ln(base)); }

static void CheckWhole(Ext x)
{
    // Written as a negation so that NaN, which fails the comparison, faults as well.
    if (!(Abs(x) < 0x1p63L))
        throw FloatFault(FloatFault::InvalidOperation);
}

std::int64_t Round(Ext x)
{
    CheckWhole(x);
    return RoundHalfEven(x);
}

std::int64_t Trunc(Ext x)
{
    CheckWhole(x);
    return TruncateTowardZero(x);
}

} // namespace fatigue

/*
 * Holds the out-of-line part of the extended arithmetic: the outcome of a zero divisor, building
 * values from parts, the square root, whole-number conversion and printing. The build picks
 * hardware long double or SoftExtended for the middle section. The whole-number conversions after
 * it use only the integers from parts(), so one version serves both.
 */
#include "numeric/Extended.h"

#include "numeric/Faults.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace fatigue {

Ext detail::DivideByZero(Ext a, Ext b)
{
    // The zero's sign still counts: infinity / -0 gives -infinity.
    if (a.isNan() || a.isInf()) // as on the x87: no fault of its own
        return b.signBit() ? -a : a;
    if (a == 0)
        throw FloatFault(FloatFault::InvalidOperation);
    throw FloatFault(FloatFault::DivisionByZero);
}

#if FATIGUE_X87_EXTENDED

Ext Ext::FromOtherParts(const ExtParts& parts)
{
    const long double magnitude = std::ldexp(static_cast<long double>(parts.significand), parts.exponent - 63);
    return Of(parts.negative ? -magnitude : magnitude);
}

Ext SquareRootOf(Ext x) { return Ext::Of(__builtin_sqrtl(x.v_)); }

#else

Ext Ext::FromParts(const ExtParts& parts)
{
    SoftExtended v = SoftExtended::FromUnsigned(parts.significand, parts.negative);
    if (v.kind == SoftExtended::Finite) {
        v.exponent += parts.exponent - 63;
        // Raising the exponent to the minimum while shifting the significand down by the same
        // count keeps the value, provided only zero bits fall off.
        if (v.exponent < SoftExtended::kMinExponent) { // a denormal
            v.significand >>= SoftExtended::kMinExponent - v.exponent;
            v.exponent = SoftExtended::kMinExponent;
        }
    }
    return Of(v);
}

ExtParts Ext::parts() const
{
    ExtParts p;
    p.negative = v_.negative;
    if (v_.kind == SoftExtended::Finite) {
        p.significand = v_.significand;
        p.exponent = v_.exponent;
    } else {
        p.exponent = SoftExtended::kMinExponent;
    }
    return p;
}

Ext SquareRootOf(Ext x) { return Ext::Of(SoftExtended::SquareRoot(x.v_)); }

#endif

namespace {

std::int64_t Signed(const ExtParts& p, std::uint64_t magnitude)
{
    return p.negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

} // namespace

std::int64_t TruncateTowardZero(Ext x)
{
    const ExtParts p = x.parts();
    const int shift = 63 - p.exponent; // fraction bits of the significand
    // Here |x| < 1, and C++ leaves a 64-bit shift by 64 or more undefined.
    if (shift >= 64)
        return 0;
    return Signed(p, shift <= 0 ? p.significand : p.significand >> shift);
}

std::int64_t RoundHalfEven(Ext x)
{
    const ExtParts p = x.parts();
    const int shift = 63 - p.exponent;
    if (shift <= 0)
        return Signed(p, p.significand);
    if (shift > 64) // below one half
        return 0;
    // A shift of 64 means 1/2 <= |x| < 1: no whole part, and the entire significand is fraction.
    const std::uint64_t whole = shift == 64 ? 0 : p.significand >> shift;
    const std::uint64_t fraction = shift == 64 ? p.significand : p.significand & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    // A tie moves up only from an odd whole: 2.5 stays 2, 3.5 becomes 4.
    const bool up = fraction > half || (fraction == half && (whole & 1));
    return Signed(p, whole + (up ? 1 : 0));
}

std::ostream& operator<<(std::ostream& out, Ext x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", x.toLongDouble());
    return out << text;
}

} // namespace fatigue

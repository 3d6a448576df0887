#include "numeric/Real.h"

#include "numeric/Faults.h"

#include <cstdint>

namespace fatigue {

Ext RoundToReal(Ext x)
{
    if (x.isNan())
        throw FloatFault(FloatFault::InvalidOperation);
    if (x.isInf())
        throw FloatFault(FloatFault::Overflow);
    if (x == 0)
        return 0;
    // Keep the 40 leading bits of the 64-bit significand, the next bit rounding the
    // magnitude up as the 6-byte real conversion does.
    ExtParts p = x.parts();
    if (!(p.significand >> 63)) // a denormal extended value: far below 2^-128
        return p.negative ? -Ext(0) : Ext(0);
    std::uint64_t kept = (p.significand >> 24) + ((p.significand >> 23) & 1);
    if (kept >> 40) { // rounded up to the next power of two
        kept >>= 1;
        ++p.exponent;
    }
    if (p.exponent >= 127)
        throw FloatFault(FloatFault::Overflow);
    if (p.exponent < -128)
        return p.negative ? -Ext(0) : Ext(0);
    p.significand = kept << 24;
    return Ext::FromParts(p);
}

} // namespace fatigue

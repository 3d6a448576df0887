#include "report/Real.h"

#include "report/Faults.h"

#include <cmath>

namespace fatigue {

Ext RoundToReal(Ext x)
{
    CheckFloatFlags();
    if (std::isnan(x))
        throw FloatFault(FloatFault::InvalidOperation);
    if (std::isinf(x))
        throw FloatFault(FloatFault::Overflow);
    if (x == 0)
        return 0;
    // x = m * 2^e with 0.5 <= |m| < 1; keep 40 significant bits, the half bit
    // rounding the magnitude up as the 6-byte real conversion does.
    int e = 0;
    const Ext m = std::frexp(std::fabs(x), &e);
    const Ext kept = std::floor(std::ldexp(m, 40) + 0.5L);
    Ext r = std::ldexp(kept, e - 40);
    if (r >= 0x1p127L)
        throw FloatFault(FloatFault::Overflow);
    if (r < 0x1p-128L)
        r = 0;
    return x < 0 ? -r : r;
}

} // namespace fatigue

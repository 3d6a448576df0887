#include "numeric/Real.h"

#include "numeric/Faults.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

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
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
    // The x87 extended format: a 64-bit significand with an explicit leading bit, then
    // 15 exponent bits and the sign. Keep the 40 leading bits of the significand, the
    // next bit rounding the magnitude up as the 6-byte real conversion does. Stores
    // happen on every step of the solvers, so this works on the bits instead of going
    // through frexp, floor and ldexp; the result is the same.
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + sizeof significand, sizeof signExponent);
    const bool negative = signExponent & 0x8000;
    int exponent = signExponent & 0x7FFF; // biased by 16383
    if (exponent == 0) // a denormal extended value: far below 2^-128
        return negative ? -0.0L : 0.0L;
    std::uint64_t kept = (significand >> 24) + ((significand >> 23) & 1);
    if (kept >> 40) { // rounded up to the next power of two
        kept >>= 1;
        ++exponent;
    }
    const int power = exponent - 16383; // the result is 1.f * 2^power
    if (power >= 127)
        throw FloatFault(FloatFault::Overflow);
    if (power < -128)
        return negative ? -0.0L : 0.0L;
    significand = kept << 24;
    signExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent);
    Ext r;
    std::memcpy(&r, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&r) + sizeof significand, &signExponent, sizeof signExponent);
    return r;
#else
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
#endif
}

} // namespace fatigue

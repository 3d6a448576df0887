#pragma once
// Real: a quantity held with the precision of a 6-byte real (40-bit significand,
// magnitudes from about 2.9e-39 to 1.7e38). Storing a value rounds it; arithmetic
// between stores is done in extended precision (Ext), so expressions mix Reals and
// literals freely and are rounded only where the result is kept.
#include "numeric/Extended.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace fatigue {

namespace detail {
// The store's faults: NaN is the invalid operation, the rest the overflow.
[[noreturn]] void RaiseStoreFault(Ext x);
#if FATIGUE_X87_EXTENDED
// 2^(e - 39) for the exponents e = -128 .. 126 of the 6-byte reals: the 40-bit
// significand of a stored value, as a whole number, times the unit of its exponent.
constexpr int kRealExponents = 255;
extern const std::array<long double, kRealExponents> kRealUnit;
#endif
} // namespace detail

// Rounds x to 6-byte-real precision. Magnitudes below the smallest 6-byte real
// become 0; a magnitude above the largest is the overflow fault. A NaN x is the
// invalid operation, an infinite one the overflow. Stores happen on every step of
// the solvers: this works on the parts of the value, inline.
inline Ext RoundToReal(Ext x)
{
    if (!x.isFinite()) [[unlikely]]
        detail::RaiseStoreFault(x);
    ExtParts p = x.parts();
    // Zero, and denormal extended values (far below 2^-128), become zero.
    if (!(p.significand >> 63))
        return p.negative ? -Ext(0) : Ext(0);
    // Keep the 40 leading bits of the 64-bit significand, the next bit rounding the
    // magnitude up as the 6-byte real conversion does.
    std::uint64_t kept = (p.significand >> 24) + ((p.significand >> 23) & 1);
    if (kept >> 40) { // rounded up to the next power of two
        kept >>= 1;
        ++p.exponent;
    }
    if (p.exponent >= 127) [[unlikely]]
        detail::RaiseStoreFault(x);
    if (p.exponent < -128)
        return p.negative ? -Ext(0) : Ext(0);
#if FATIGUE_X87_EXTENDED
    // The whole number loaded and scaled exactly: the bits put together in memory
    // would make the load of the value wait for their stores to complete.
    const auto whole = static_cast<std::int64_t>(kept);
    return Ext(p.negative ? -whole : whole) * Ext(detail::kRealUnit[p.exponent + 128]);
#else
    p.significand = kept << 24;
    return Ext::FromParts(p);
#endif
}

class Real {
public:
    constexpr Real() = default;
    Real(Ext x) : v_(RoundToReal(x)) { } // NOLINT: storing rounds
    template <class T>
    requires std::is_arithmetic_v<T> Real(T x) : v_(RoundToReal(Ext(x))) { } // NOLINT: storing rounds
    operator Ext() const { return v_; } // NOLINT: reading is exact
    Ext value() const { return v_; }
    explicit operator double() const { return static_cast<double>(v_); }

    Real& operator+=(Ext x) { return *this = v_ + x; }
    Real& operator-=(Ext x) { return *this = v_ - x; }
    Real& operator*=(Ext x) { return *this = v_ * x; }
    Real& operator/=(Ext x) { return *this = v_ / x; }

private:
    Ext v_;
};

} // namespace fatigue

#pragma once
// Real: a quantity held with the precision of a 6-byte real (40-bit significand,
// magnitudes from about 2.9e-39 to 1.7e38). Storing a value rounds it; arithmetic
// between stores is done in extended precision (long double), so expressions mix
// Reals and literals freely and are rounded only where the result is kept.
#include <type_traits>

namespace fatigue {

using Ext = long double;

// Rounds x to 6-byte-real precision. Magnitudes below the smallest 6-byte real
// become 0; a magnitude above the largest is the overflow fault. A non-finite x, or
// a floating-point fault recorded in the status flags, raises that fault instead.
Ext RoundToReal(Ext x);

class Real {
public:
    constexpr Real() = default;
    template <class T>
    requires std::is_arithmetic_v<T> Real(T x) : v_(RoundToReal(static_cast<Ext>(x))) { } // NOLINT: storing rounds
    operator Ext() const { return v_; } // NOLINT: reading is exact
    Ext value() const { return v_; }

    Real& operator+=(Ext x) { return *this = v_ + x; }
    Real& operator-=(Ext x) { return *this = v_ - x; }
    Real& operator*=(Ext x) { return *this = v_ * x; }
    Real& operator/=(Ext x) { return *this = v_ / x; }

private:
    Ext v_ = 0;
};

} // namespace fatigue

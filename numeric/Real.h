#pragma once
// Real: a quantity held with the precision of a 6-byte real (40-bit significand,
// magnitudes from about 2.9e-39 to 1.7e38). Storing a value rounds it; arithmetic
// between stores is done in extended precision (Ext), so expressions mix Reals and
// literals freely and are rounded only where the result is kept.
#include "numeric/Extended.h"

#include <type_traits>

namespace fatigue {

// Rounds x to 6-byte-real precision. Magnitudes below the smallest 6-byte real
// become 0; a magnitude above the largest is the overflow fault. A NaN x is the
// invalid operation, an infinite one the overflow.
Ext RoundToReal(Ext x);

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

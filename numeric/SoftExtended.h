#pragma once
// The x87 extended format in software, for the platforms without it (arm64 and
// WebAssembly keep long double as IEEE quadruple precision): a 64-bit significand
// with an explicit leading bit, the exponent range of 15 bits, gradual underflow to
// denormals, infinities and NaN. Addition, subtraction, multiplication, division
// and square root give the exactly rounded result (round to nearest, ties to even),
// bit for bit what an x87 unit with its default control word gives. Nothing here
// raises a fault or looks at the floating-point environment: Ext decides the faults
// from the values.
#include <cstdint>

namespace fatigue {

struct SoftExtended {
    enum Class : std::uint8_t { Zero, Finite, Infinite, NaN };

    // The finite value is significand * 2^(exponent - 63). A normal value has the
    // leading bit set and kMinExponent <= exponent <= kMaxExponent; a denormal has
    // exponent == kMinExponent and the leading bit clear.
    static constexpr int kMinExponent = -16382;
    static constexpr int kMaxExponent = 16383;

    std::uint64_t significand = 0;
    std::int32_t exponent = 0;
    bool negative = false;
    Class kind = Zero;

    static SoftExtended FromUnsigned(std::uint64_t n, bool negative = false);
    static SoftExtended FromInteger(std::int64_t n);
    // Exact where long double has at most 64 significant bits, else rounded to them.
    static SoftExtended FromLongDouble(long double x);
    // Exact on every platform whose long double has at least 64 significant bits and
    // the x87 exponent range (x87 itself and IEEE quadruple precision).
    long double toLongDouble() const;

    static SoftExtended Add(const SoftExtended& a, const SoftExtended& b);
    static SoftExtended Subtract(const SoftExtended& a, const SoftExtended& b);
    static SoftExtended Multiply(const SoftExtended& a, const SoftExtended& b);
    static SoftExtended Divide(const SoftExtended& a, const SoftExtended& b);
    static SoftExtended SquareRoot(const SoftExtended& a);

    // -1, 0 or 1 as a is below, equal to or above b; 2 when either is NaN.
    static int Compare(const SoftExtended& a, const SoftExtended& b);

    SoftExtended operator-() const
    {
        SoftExtended r = *this;
        r.negative = !r.negative;
        return r;
    }
};

} // namespace fatigue

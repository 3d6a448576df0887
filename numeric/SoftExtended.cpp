#include "numeric/SoftExtended.h"

#include <bit>
#include <cmath>
#include <utility>

// The platforms that need this type (arm64, WebAssembly) and the one that tests it
// against the hardware (x86-64) all have 128-bit whole numbers; i386 has neither the
// need nor those numbers.
#if defined(__SIZEOF_INT128__)

namespace fatigue {
namespace {

using u128 = unsigned __int128;
using Soft = SoftExtended;

constexpr u128 kTop = u128(1) << 127;

Soft Special(Soft::Class kind, bool negative)
{
    Soft r;
    r.kind = kind;
    r.negative = negative;
    return r;
}

Soft Nan() { return Special(Soft::NaN, false); }

// A finite nonzero operand with its significand normalized: denormals get an
// exponent below the format's range, which only the rounding below brings back.
struct Unpacked {
    std::uint64_t significand;
    int exponent;
};

Unpacked Unpack(const Soft& a)
{
    const int shift = std::countl_zero(a.significand);
    return {a.significand << shift, a.exponent - shift};
}

// Shifts w right by n bits, keeping whether any bit fell off in the lowest bit.
u128 ShiftRightJam(u128 w, int n)
{
    if (n <= 0)
        return w;
    if (n >= 128)
        return w != 0 ? 1 : 0;
    const bool lost = (w & ((u128(1) << n) - 1)) != 0;
    return (w >> n) | (lost ? 1 : 0);
}

// The exact value w * 2^(exponent - 127), w with its top bit set, plus `sticky`
// (some nonzero amount below the lowest bit of w), rounded to the format: to nearest,
// ties to even, gradual underflow, infinity above the largest value.
Soft Round(bool negative, int exponent, u128 w, bool sticky)
{
    if (exponent < Soft::kMinExponent) {
        // A denormal result: the significand loses the bits the exponent can't hold.
        const int shift = Soft::kMinExponent - exponent;
        if (shift >= 128) {
            sticky = sticky || w != 0;
            w = 0;
        } else {
            sticky = sticky || (w & ((u128(1) << shift) - 1)) != 0;
            w >>= shift;
        }
        exponent = Soft::kMinExponent;
    }
    std::uint64_t significand = static_cast<std::uint64_t>(w >> 64);
    const std::uint64_t rest = static_cast<std::uint64_t>(w);
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    const bool up = rest > half || (rest == half && (sticky || (significand & 1)));
    if (up) {
        ++significand;
        if (significand == 0) { // carried out of the top bit
            significand = half;
            ++exponent;
        }
    }
    if (exponent > Soft::kMaxExponent)
        return Special(Soft::Infinite, negative);
    Soft r;
    if (significand == 0)
        return Special(Soft::Zero, negative);
    r.kind = Soft::Finite;
    r.negative = negative;
    r.significand = significand;
    r.exponent = exponent;
    return r;
}

// The magnitudes of two finite nonzero values compared.
bool MagnitudeBelow(const Unpacked& a, const Unpacked& b)
{
    return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

Soft AddMagnitudes(const Soft& a, const Soft& b, bool bNegative)
{
    Unpacked x = Unpack(a), y = Unpack(b);
    bool xNegative = a.negative, yNegative = bNegative;
    if (MagnitudeBelow(x, y)) {
        std::swap(x, y);
        std::swap(xNegative, yNegative);
    }
    // Both as 128-bit significands at x's exponent; the part of y shifted out is
    // kept as a sticky bit far below the rounding place.
    u128 wx = u128(x.significand) << 64;
    const u128 wy = ShiftRightJam(u128(y.significand) << 64, x.exponent - y.exponent);
    int exponent = x.exponent;
    if (xNegative == yNegative) {
        const u128 sum = wx + wy;
        if (sum < wx) { // carried out: one place up
            wx = (sum >> 1) | kTop | (sum & 1);
            ++exponent;
        } else {
            wx = sum;
        }
        return Round(xNegative, exponent, wx, false);
    }
    u128 difference = wx - wy;
    if (difference == 0)
        return Special(Soft::Zero, false); // x - x is +0 when rounding to nearest
    const int shift = std::countl_zero(static_cast<std::uint64_t>(difference >> 64)) +
                      ((difference >> 64) == 0 ? std::countl_zero(static_cast<std::uint64_t>(difference)) : 0);
    difference <<= shift;
    return Round(xNegative, exponent - shift, difference, false);
}

Soft AddSigned(const Soft& a, const Soft& b, bool bNegative)
{
    if (a.kind == Soft::NaN || b.kind == Soft::NaN)
        return Nan();
    if (a.kind == Soft::Infinite) {
        if (b.kind == Soft::Infinite && a.negative != bNegative)
            return Nan();
        return a;
    }
    if (b.kind == Soft::Infinite)
        return Special(Soft::Infinite, bNegative);
    if (a.kind == Soft::Zero && b.kind == Soft::Zero)
        return Special(Soft::Zero, a.negative && bNegative);
    if (a.kind == Soft::Zero) {
        Soft r = b;
        r.negative = bNegative;
        return r;
    }
    if (b.kind == Soft::Zero)
        return a;
    return AddMagnitudes(a, b, bNegative);
}

std::uint64_t SquareRootFloor(u128 n)
{
    // A first guess from double precision, one Newton step in whole numbers (which
    // never lands below the root), then exact corrections of a unit or two.
    constexpr std::uint64_t kMost = ~std::uint64_t(0);
    const double guess = std::sqrt(static_cast<double>(n));
    std::uint64_t r = guess >= 0x1p64 ? kMost : static_cast<std::uint64_t>(guess);
    if (r != 0) {
        const u128 step = (u128(r) + n / r) / 2;
        r = step > kMost ? kMost : static_cast<std::uint64_t>(step);
    }
    while (u128(r) * r > n)
        --r;
    while (r < kMost && u128(r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

} // namespace

Soft Soft::FromUnsigned(std::uint64_t n, bool negative)
{
    if (n == 0)
        return Special(Zero, negative);
    const int shift = std::countl_zero(n);
    Soft r;
    r.kind = Finite;
    r.negative = negative;
    r.significand = n << shift;
    r.exponent = 63 - shift;
    return r;
}

Soft Soft::FromInteger(std::int64_t n)
{
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return FromUnsigned(magnitude, n < 0);
}

Soft Soft::FromLongDouble(long double x)
{
    if (std::isnan(x))
        return Nan();
    const bool negative = std::signbit(x);
    if (std::isinf(x))
        return Special(Infinite, negative);
    if (x == 0)
        return Special(Zero, negative);
    // |x| = m * 2^e with 0.5 <= m < 1; the significand's first 64 bits, then the next
    // 64, are whole numbers taken off exactly (long double has at most 113 bits).
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e);
    const long double scaled = std::ldexp(m, 64);
    const long double high = std::floor(scaled);
    const long double low = std::ldexp(scaled - high, 64);
    const long double lowWhole = std::floor(low);
    const u128 w = u128(static_cast<std::uint64_t>(high)) << 64 | static_cast<std::uint64_t>(lowWhole);
    return Round(negative, e - 1, w, low != lowWhole);
}

long double Soft::toLongDouble() const
{
    switch (kind) {
    case Zero: return negative ? -0.0L : 0.0L;
    case Infinite: return negative ? -HUGE_VALL : HUGE_VALL;
    case NaN: return NAN;
    case Finite: break;
    }
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return negative ? -magnitude : magnitude;
}

Soft Soft::Add(const Soft& a, const Soft& b) { return AddSigned(a, b, b.negative); }

Soft Soft::Subtract(const Soft& a, const Soft& b) { return AddSigned(a, b, !b.negative); }

Soft Soft::Multiply(const Soft& a, const Soft& b)
{
    const bool negative = a.negative != b.negative;
    if (a.kind == NaN || b.kind == NaN)
        return Nan();
    if (a.kind == Infinite || b.kind == Infinite) {
        if (a.kind == Zero || b.kind == Zero)
            return Nan();
        return Special(Infinite, negative);
    }
    if (a.kind == Zero || b.kind == Zero)
        return Special(Zero, negative);
    const Unpacked x = Unpack(a), y = Unpack(b);
    u128 product = u128(x.significand) * y.significand; // in [2^126, 2^128)
    int exponent = x.exponent + y.exponent + 1;
    if (!(product & kTop)) {
        product <<= 1;
        --exponent;
    }
    return Round(negative, exponent, product, false);
}

Soft Soft::Divide(const Soft& a, const Soft& b)
{
    const bool negative = a.negative != b.negative;
    if (a.kind == NaN || b.kind == NaN)
        return Nan();
    if (a.kind == Infinite)
        return b.kind == Infinite ? Nan() : Special(Infinite, negative);
    if (b.kind == Infinite)
        return Special(Zero, negative);
    if (b.kind == Zero)
        return a.kind == Zero ? Nan() : Special(Infinite, negative);
    if (a.kind == Zero)
        return Special(Zero, negative);
    const Unpacked x = Unpack(a), y = Unpack(b);
    // Long division in two steps of 64 bits each: 128 quotient bits with the leading
    // one on top, and whether anything remained.
    const bool atLeast = x.significand >= y.significand;
    const u128 numerator = u128(x.significand) << (atLeast ? 63 : 64);
    const u128 first = numerator / y.significand;
    const u128 remainder = numerator % y.significand;
    const u128 second = (remainder << 64) / y.significand;
    const bool sticky = (remainder << 64) % y.significand != 0;
    const u128 quotient = first << 64 | second;
    const int exponent = x.exponent - y.exponent - (atLeast ? 0 : 1);
    return Round(negative, exponent, quotient, sticky);
}

Soft Soft::SquareRoot(const Soft& a)
{
    if (a.kind == NaN || (a.negative && a.kind != Zero))
        return Nan();
    if (a.kind != Finite)
        return a; // +-0 and +infinity are their own roots
    const Unpacked x = Unpack(a);
    // x = s * 2^(e - 63); take s * 2^k with e - 63 - k even, a 128-bit n whose root
    // has 64 bits.
    const int power = x.exponent - 63;
    const int k = (power % 2 == 0) ? 64 : 63;
    const u128 n = u128(x.significand) << k;
    std::uint64_t root = SquareRootFloor(n);
    // The root is never halfway between two neighbours: it rounds up exactly when
    // n - root^2 exceeds root.
    int exponent = (power - k) / 2 + 63;
    if (n - u128(root) * root > root) {
        ++root;
        if (root == 0) {
            root = std::uint64_t(1) << 63;
            ++exponent;
        }
    }
    Soft r;
    r.kind = Finite;
    r.significand = root;
    r.exponent = exponent;
    return r;
}

int Soft::Compare(const Soft& a, const Soft& b)
{
    if (a.kind == NaN || b.kind == NaN)
        return 2;
    if (a.kind == Zero && b.kind == Zero)
        return 0;
    // Signs first, then magnitudes: infinity above every finite value.
    const auto sign = [](const Soft& v) { return v.kind == Zero ? 0 : (v.negative ? -1 : 1); };
    if (sign(a) != sign(b))
        return sign(a) < sign(b) ? -1 : 1;
    int magnitude = 0;
    if (a.kind != b.kind) {
        const auto rank = [](const Soft& v) { return v.kind == Zero ? 0 : v.kind == Finite ? 1 : 2; };
        magnitude = rank(a) < rank(b) ? -1 : 1;
    } else if (a.kind == Finite) {
        const Unpacked x = Unpack(a), y = Unpack(b);
        magnitude = MagnitudeBelow(x, y) ? -1 : MagnitudeBelow(y, x) ? 1 : 0;
    }
    return sign(a) < 0 ? -magnitude : magnitude;
}

} // namespace fatigue

#endif

#pragma once
// Ext: the extended precision of every intermediate of the calculations, one model on
// every platform. Values are in the x87 80-bit format (a 64-bit significand, 15
// exponent bits, denormals); + - * / and the square root round to nearest, ties to
// even. On x86 this is the hardware's long double; elsewhere (arm64, WebAssembly,
// whose long double is another format) it is SoftExtended, which gives the same bits.
//
// The faults are found from the values, never from the floating-point status flags.
// A division by zero is raised at the division (0/0 as the invalid operation). The
// other faults of + - * / show in the value itself, as IEEE arithmetic carries them:
// a result too large for the format is infinite, inf - inf and 0 * inf are NaN, and
// every later operation keeps them so. The checked operations that end a statement
// raise them: storing into a Real, writing a number, the logarithm, exponential and
// square root of CheckedMath and the whole-number conversions (NaN is the invalid
// operation, infinity the overflow).
#include "numeric/SoftExtended.h"

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <type_traits>

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64 && !defined(FATIGUE_SOFT_EXTENDED)
#define FATIGUE_X87_EXTENDED 1
#else
#define FATIGUE_X87_EXTENDED 0
#endif

namespace fatigue {

// A finite value as significand * 2^(exponent - 63); the significand's top bit is
// set unless the value is zero or a denormal.
struct ExtParts {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
};

class Ext;

namespace detail {
// a / b for b = +-0: the division by zero for a finite nonzero a, the invalid
// operation for 0/0; an infinite or NaN a carries on (infinity and NaN).
Ext DivideByZero(Ext a, Ext b);
} // namespace detail

class Ext {
public:
    constexpr Ext() = default;
    // Whole numbers of up to 64 bits, float and double are exact; a long double
    // wider than the format (IEEE quadruple) is rounded to it.
    template <class T>
    requires std::is_arithmetic_v<T> Ext(T x) : v_(From(x)) { } // NOLINT: a literal is a value

    // The value of the parts, exactly (a significand beyond the format's denormals
    // or an exponent beyond its range are not for this).
    static Ext FromParts(const ExtParts& parts);
    // The parts of a finite value.
    ExtParts parts() const;

    bool isNan() const;
    bool isInf() const;
    bool isFinite() const;
    bool signBit() const;
    // Above zero, finite and not a denormal: one test of the bits, for the fast path
    // of functions whose other cases are rare.
    bool isPositiveNormal() const;

    // The same number in the platform's long double: exact on x86 and where long
    // double is IEEE quadruple precision (arm64, WebAssembly).
    long double toLongDouble() const;
    explicit operator double() const { return static_cast<double>(toLongDouble()); }

    Ext& operator+=(Ext x);
    Ext& operator-=(Ext x);
    Ext& operator*=(Ext x);
    Ext& operator/=(Ext x);

    friend Ext operator-(Ext a);
    friend Ext operator+(Ext a, Ext b);
    friend Ext operator-(Ext a, Ext b);
    friend Ext operator*(Ext a, Ext b);
    friend Ext operator/(Ext a, Ext b);
    friend bool operator==(Ext a, Ext b);
    friend bool operator<(Ext a, Ext b);
    friend bool operator<=(Ext a, Ext b);
    friend Ext SquareRootOf(Ext x);

    // The bare value, without the fault checks of the operators: for the inner steps
    // of functions built from the exactly rounded operations (Elementary).
#if FATIGUE_X87_EXTENDED
    using Bare = long double;
#else
    using Bare = SoftExtended;
#endif
    Bare bare() const { return v_; }
    static Ext FromBare(Bare v) { return Of(v); }

private:
#if FATIGUE_X87_EXTENDED
    using Storage = long double;
    template <class T>
    static Storage From(T x)
    {
        return static_cast<long double>(x);
    }
    struct Bits {
        std::uint64_t significand;
        unsigned signExponent;
    };
    Bits bits() const;
    Storage v_ = 0;
#else
    using Storage = SoftExtended;
    template <class T>
    static Storage From(T x)
    {
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return SoftExtended::FromInteger(x);
        else if constexpr (std::is_integral_v<T>)
            return SoftExtended::FromUnsigned(x);
        else
            return SoftExtended::FromLongDouble(x);
    }
    Storage v_;
#endif
    static Ext FromOtherParts(const ExtParts& parts); // zero, denormals
    static Ext Of(Storage v)
    {
        Ext r;
        r.v_ = v;
        return r;
    }
};

#if FATIGUE_X87_EXTENDED
// The x87 format in memory: the 64-bit significand, then the sign and the exponent
// biased by 16383 (0 for denormals, which have the exponent of 1). Stores into a
// Real take a value apart and put it together on every step of the solvers, so this
// works on the bits.
//
// Both halves are read by loads that lie within the value's 10 bytes (the sign and
// exponent as the top of bytes 2 to 9): the processor then takes them straight from
// the store of a value just computed, where a load reaching past its end would wait
// for that store to complete.
inline Ext::Bits Ext::bits() const
{
    std::uint64_t significand, high;
    std::memcpy(&significand, &v_, sizeof significand);
    std::memcpy(&high, reinterpret_cast<const char*>(&v_) + 2, sizeof high);
    return {significand, static_cast<unsigned>(high >> 48)};
}

inline ExtParts Ext::parts() const
{
    const Bits b = bits();
    const int biased = static_cast<int>(b.signExponent & 0x7FFF);
    return {(b.signExponent & 0x8000) != 0, (biased == 0 ? 1 : biased) - 16383, b.significand};
}

inline Ext Ext::FromParts(const ExtParts& parts)
{
    if (!(parts.significand >> 63) || parts.exponent < -16382 || parts.exponent > 16383)
        return FromOtherParts(parts);
    const auto signExponent = static_cast<std::uint16_t>((parts.negative ? 0x8000 : 0) | (parts.exponent + 16383));
    Ext r;
    std::memcpy(&r.v_, &parts.significand, sizeof parts.significand);
    std::memcpy(reinterpret_cast<char*>(&r.v_) + sizeof parts.significand, &signExponent, sizeof signExponent);
    return r;
}

// The tests of the bits spare the comparisons with constants where the value is
// taken apart anyway (every store into a Real).
inline bool Ext::isPositiveNormal() const
{
    const Bits b = bits();
    // Sign clear and a biased exponent of 1 .. 0x7FFE, with the explicit leading bit.
    return b.signExponent - 1 < 0x7FFE && (b.significand >> 63) != 0;
}

inline bool Ext::isFinite() const
{
    const Bits b = bits();
    // Not the biased exponent 0x7FFF of infinities and NaN; the leading bit is set
    // unless the value is zero or a denormal (any other pattern is no number).
    const unsigned biased = b.signExponent & 0x7FFF;
    return biased != 0x7FFF && ((b.significand >> 63) != 0 || biased == 0);
}

inline bool Ext::isNan() const { return __builtin_isnan(v_); }
inline bool Ext::isInf() const { return __builtin_isinf(v_); }
inline bool Ext::signBit() const { return __builtin_signbit(v_); }
inline long double Ext::toLongDouble() const { return v_; }
inline Ext operator-(Ext a) { return Ext::Of(-a.v_); }
inline Ext operator+(Ext a, Ext b) { return Ext::Of(a.v_ + b.v_); }
inline Ext operator-(Ext a, Ext b) { return Ext::Of(a.v_ - b.v_); }
inline Ext operator*(Ext a, Ext b) { return Ext::Of(a.v_ * b.v_); }
inline Ext operator/(Ext a, Ext b)
{
    if (b.v_ == 0) [[unlikely]]
        return detail::DivideByZero(a, b);
    return Ext::Of(a.v_ / b.v_);
}
inline bool operator==(Ext a, Ext b) { return a.v_ == b.v_; }
inline bool operator<(Ext a, Ext b) { return a.v_ < b.v_; }
inline bool operator<=(Ext a, Ext b) { return a.v_ <= b.v_; }
#else
inline bool Ext::isPositiveNormal() const
{
    return v_.kind == SoftExtended::Finite && !v_.negative && (v_.significand >> 63) != 0;
}
inline bool Ext::isNan() const { return v_.kind == SoftExtended::NaN; }
inline bool Ext::isInf() const { return v_.kind == SoftExtended::Infinite; }
inline bool Ext::isFinite() const { return v_.kind == SoftExtended::Zero || v_.kind == SoftExtended::Finite; }
inline bool Ext::signBit() const { return v_.negative; }
inline long double Ext::toLongDouble() const { return v_.toLongDouble(); }
inline Ext operator-(Ext a) { return Ext::Of(-a.v_); }
inline Ext operator+(Ext a, Ext b) { return Ext::Of(SoftExtended::Add(a.v_, b.v_)); }
inline Ext operator-(Ext a, Ext b) { return Ext::Of(SoftExtended::Subtract(a.v_, b.v_)); }
inline Ext operator*(Ext a, Ext b) { return Ext::Of(SoftExtended::Multiply(a.v_, b.v_)); }
inline Ext operator/(Ext a, Ext b)
{
    if (b.v_.kind == SoftExtended::Zero) [[unlikely]]
        return detail::DivideByZero(a, b);
    return Ext::Of(SoftExtended::Divide(a.v_, b.v_));
}
inline bool operator==(Ext a, Ext b) { return SoftExtended::Compare(a.v_, b.v_) == 0; }
inline bool operator<(Ext a, Ext b) { return SoftExtended::Compare(a.v_, b.v_) == -1; }
inline bool operator<=(Ext a, Ext b)
{
    const int c = SoftExtended::Compare(a.v_, b.v_);
    return c == -1 || c == 0;
}
#endif

inline bool operator!=(Ext a, Ext b) { return !(a == b); }
inline bool operator>(Ext a, Ext b) { return b < a; }
inline bool operator>=(Ext a, Ext b) { return b <= a; }
inline Ext& Ext::operator+=(Ext x) { return *this = *this + x; }
inline Ext& Ext::operator-=(Ext x) { return *this = *this - x; }
inline Ext& Ext::operator*=(Ext x) { return *this = *this * x; }
inline Ext& Ext::operator/=(Ext x) { return *this = *this / x; }

inline Ext Abs(Ext x) { return x.signBit() ? -x : x; }
// The exactly rounded square root, unchecked: a negative x gives NaN.
Ext SquareRootOf(Ext x);

// The whole number nearest to x, halves to the even neighbour, and x cut towards
// zero; for |x| < 2^63 only.
std::int64_t RoundHalfEven(Ext x);
std::int64_t TruncateTowardZero(Ext x);

// The value with its 21 significant digits, for test messages.
std::ostream& operator<<(std::ostream& out, Ext x);

} // namespace fatigue

#pragma once
// The natural logarithm and the exponential in the extended model, the project's own
// algorithms built from its exactly rounded operations (table steps, a short series,
// the large parts summed exactly), so that every platform gets the same bits, and
// within a small fraction of a unit in the last place of the exact value. Unchecked:
// ln of a negative number is NaN, ln 0 is -infinity, a too large exponential is
// infinity; CheckedMath raises those as faults.
//
// The usual cases are here, inline: the solvers evaluate them thousands of times a
// run, and a call passes an extended value through memory twice. The tables and the
// rare cases (special values, denormals, results far from 1) are in Elementary.cpp.
#include "numeric/Extended.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace fatigue {

namespace elementary {

// The steps work on the bare values: the same exactly rounded operations as Ext's,
// without its fault checks (nothing inside can fault), so that the hardware keeps
// them in its registers.
using B = Ext::Bare;

#if !FATIGUE_X87_EXTENDED
inline B operator+(const B& a, const B& b) { return SoftExtended::Add(a, b); }
inline B operator-(const B& a, const B& b) { return SoftExtended::Subtract(a, b); }
inline B operator*(const B& a, const B& b) { return SoftExtended::Multiply(a, b); }
inline B operator/(const B& a, const B& b) { return SoftExtended::Divide(a, b); }
#endif

// ln(i/128) for i = kFirstStep .. kFirstStep + kLogSteps - 1: the logarithm's first step.
constexpr int kFirstStep = 90, kLogSteps = 93;
// Powers of two 2^n, |n| <= kPowerRange, for exact scaling by one multiplication.
constexpr int kPowerRange = 128;

struct Tables {
    B ln2High, ln2Low; // ln 2, the first part with 48 bits (exact times any exponent)
    B stepHigh, stepLow; // ln 2 / 64, the first part with 42 bits (exact times n < 2^21)
    B stepsPerUnit; // 64 / ln 2
    B splitter; // 2^32 + 1: halves of 32 bits
    B two, zero, eighth128;
    B rounder; // 1.5 * 2^63
    // The series' coefficients: 2/(2k+1) for the logarithm, 1/k! for the exponential.
    std::array<B, 4> atanh;
    std::array<B, 6> factorial;
    // Beyond these the exponential is infinite or zero.
    Ext expHighest, expLowest;
    // 2^(j/64) for j = 0 .. 63 and ln(i/128), each as the sum of two parts.
    std::array<B, 64> powerHigh, powerLow;
    std::array<B, kLogSteps> logHigh, logLow;
    std::array<B, 2 * kPowerRange + 1> powerOf2; // 2^n at n + kPowerRange
};
extern const Tables kTables;

// The logarithm of NaN, negative numbers, zero, infinity and the denormals.
Ext LogOfOther(Ext x);
// x * 2^n for x > 0 and |n| beyond the table of powers of two: exact, or rounded once
// where the result is a denormal.
Ext Scaled(Ext x, int n);

// a + b as s + e exactly (Knuth's two-sum).
inline void TwoSum(B a, B b, B& s, B& e)
{
    s = a + b;
    const B bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// a + b as s + e exactly where |a| >= |b| or a = 0 (Dekker's fast two-sum).
inline void FastTwoSum(B a, B b, B& s, B& e)
{
    s = a + b;
    e = (a - s) + b;
}

// a * b as p + e exactly (Dekker's product on halves of 32 bits).
inline void TwoProduct(B a, B b, B& p, B& e)
{
    const B ca = kTables.splitter * a, cb = kTables.splitter * b;
    const B ah = ca - (ca - a), bh = cb - (cb - b);
    const B al = a - ah, bl = b - bh;
    p = a * b;
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// ln x for a finite x > 0.
inline Ext LogOfPositive(Ext x)
{
    const Tables& k = kTables;
    // x = 2^E * m with m in [sqrt(1/2), sqrt 2); m = F + f with F = i/128.
    ExtParts p = x.parts();
    const int zeros = std::countl_zero(p.significand);
    p.significand <<= zeros;
    int E = p.exponent - zeros;
    p.exponent = 0;
    if (p.significand > 0xB504F333F9DE6484ULL) { // above sqrt 2
        p.exponent = -1;
        ++E;
    }
    // i = m * 128 rounded, from the significand's leading bits.
    const int i = static_cast<int>((p.significand >> (56 - p.exponent)) + ((p.significand >> (55 - p.exponent)) & 1));
    // m = x 2^-E: one exact multiplication for a normal x of moderate size.
    const B m = zeros == 0 && E >= -kPowerRange && E <= kPowerRange ? x.bare() * k.powerOf2[kPowerRange - E]
                                                                    : Ext::FromParts(p).bare();
    const B F = Ext(i).bare() * k.eighth128;
    const B f = m - F; // exact: m and F are close
    // ln(m/F) = 2 atanh v with v = f / (F + m). Where ln x is small (E = 0), v's
    // rounding would show in the result: its low part then comes from the exact
    // residual of the division.
    B d, dLow;
    TwoSum(F, m, d, dLow);
    const B v = f / d;
    B vLow = k.zero;
    if (E == 0) {
        B q, qLow;
        TwoProduct(v, d, q, qLow);
        vLow = (((f - q) - qLow) - v * dLow) / d;
    }
    const B v2 = v * v;
    const B tail = v * v2 * (k.atanh[0] + v2 * (k.atanh[1] + v2 * (k.atanh[2] + v2 * k.atanh[3])));
    // E ln 2 + ln F + 2v + the rest, the large parts summed exactly.
    const B e = Ext(E).bare();
    // |E ln 2| >= ln 2 > |ln F| unless E = 0, and |ln F| > |2v| unless F = 1.
    B a, aLow;
    FastTwoSum(e * k.ln2High, k.logHigh[i - kFirstStep], a, aLow);
    B s, sLow;
    FastTwoSum(a, k.two * v, s, sLow);
    return Ext::FromBare(s + (sLow + (aLow + (k.logLow[i - kFirstStep] + (e * k.ln2Low + (k.two * vLow + tail))))));
}

} // namespace elementary

inline Ext NaturalLog(Ext x)
{
    if (!x.isPositiveNormal()) [[unlikely]]
        return elementary::LogOfOther(x);
    return elementary::LogOfPositive(x);
}

inline Ext Exponential(Ext x)
{
    using namespace elementary;
    const Tables& k = kTables;
    if (x.isNan())
        return x;
    if (x > k.expHighest)
        return Ext(HUGE_VAL);
    if (x < k.expLowest)
        return 0;
    // x = (64 M + j) ln2/64 + r with |r| <= ln2/128; e^x = 2^M 2^(j/64) e^r.
    // n = x * 64/ln2 rounded to the nearest whole number: adding 1.5 * 2^63 leaves it
    // in the low bits of the sum's significand.
    const B shifted = x.bare() * k.stepsPerUnit + k.rounder;
    const B N = shifted - k.rounder;
    const std::int64_t n =
        static_cast<std::int64_t>(Ext::FromBare(shifted).parts().significand - (std::uint64_t(3) << 62));
    const B r = x.bare() - N * k.stepHigh; // exact: x and N ln2/64 are close
    const B rLow = k.zero - N * k.stepLow;
    const B t = r + rLow;
    // The series to r^7 / 7! (the next term is below 2^-75 of the result), its
    // terms paired so that the products need not wait for each other.
    const B t2 = t * t;
    const B q = t2 * ((k.factorial[0] + t * k.factorial[1]) + t2 * (k.factorial[2] + t * k.factorial[3]) +
                      (t2 * t2) * (k.factorial[4] + t * k.factorial[5]));
    const int j = static_cast<int>(n & 63);
    const int M = static_cast<int>((n - j) / 64);
    const B T = k.powerHigh[j], TLow = k.powerLow[j];
    // T (1 + r + rLow + q), the large parts summed exactly. (T r is rounded: its
    // error is below 2^-71 of the result.)
    const B p = T * r;
    const B small = TLow + (T * (rLow + q) + TLow * r);
    const B s = T + p;
    const B sLow = (T - s) + p;
    const B sum = s + (sLow + small);
    // The sum lies in [1/2, 2]: scaled by a power within the table, it stays normal.
    if (M >= -kPowerRange && M <= kPowerRange)
        return Ext::FromBare(sum * k.powerOf2[M + kPowerRange]);
    return Scaled(Ext::FromBare(sum), M);
}

} // namespace fatigue

#include "report/Format.h"

#include "numeric/DecimalText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace fatigue {
namespace {

// The rounding below looks at no more than the first 19 significant digits of the
// exact expansion: 18 kept, the 19th deciding the first rounding.
constexpr int kSignificant = 19;

constexpr std::array<std::uint64_t, 20> kPow10Small = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

std::uint64_t Pow10(int n) { return kPow10Small[static_cast<size_t>(n)]; } // n <= 19

#if defined(__SIZEOF_INT128__)
using u128 = unsigned __int128;

constexpr std::array<u128, 39> kPow10 = [] {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// Decimal digits of n > 0.
int DigitCount(u128 n)
{
    int d = 1;
    while (d < 39 && n >= kPow10[d])
        ++d;
    return d;
}
#endif

// The leading digits of |x|: x = 0.d1 d2 d3 ... * 10^point with d1 != 0, and
// `digits` the whole number d1 ... d19, the expansion cut (not rounded) after its
// 19th digit and filled with zeros where it is shorter. digits == 0 stands for a
// value below 10^-18, which every place the reports use rounds to zero.
struct Leading {
    std::uint64_t digits = 0;
    int point = -18;
};

// The leading digits from glibc's exact expansion. Used only where the integer method
// below does not reach: magnitudes of 2^128 and more, far beyond any stored quantity,
// whose expansions glibc cuts at 120 digits.
Leading FromPrintedExpansion(Ext ax)
{
    char buf[160] = {};
    std::snprintf(buf, sizeof buf, "%.119Le", ax.toLongDouble());
    Leading l;
    int count = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && count < kSignificant) {
            l.digits = l.digits * 10 + static_cast<std::uint64_t>(*p - '0');
            ++count;
        }
    for (; count < kSignificant; ++count)
        l.digits *= 10;
    l.point = *p ? std::atoi(p + 1) + 1 : 1;
    return l;
}

#if defined(__SIZEOF_INT128__)
// For each k, the most decimal digits j (at most 19) a fraction below 2^k can be
// multiplied by and stay below 2^128: 10^j <= 2^(128 - k).
constexpr std::array<std::uint8_t, 125> kChunk = [] {
    std::array<std::uint8_t, 125> c{};
    for (int k = 1; k < 125; ++k) {
        int j = 0;
        while (j < kSignificant && kPow10[j + 1] <= (u128(1) << (128 - k)))
            ++j;
        c[k] = static_cast<std::uint8_t>(j);
    }
    return c;
}();

// The extended value is m * 2^e exactly, m a 64-bit whole number. Its leading
// digits follow from whole-number arithmetic on 128 bits: the integer part's digits,
// then the fraction's, several at a time (f / 2^k times 10^j: the whole part of the
// product is the next j digits).
Leading LeadingDigits(Ext ax)
{
    if (!ax.isFinite())
        return FromPrintedExpansion(ax); // as the C library prints it
    const ExtParts parts = ax.parts();
    const std::uint64_t m = parts.significand;
    if (m == 0)
        return {};
    const int e = parts.exponent - 63;
    Leading l;
    if (e >= 0) {
        if (std::bit_width(m) + e > 128)
            return FromPrintedExpansion(ax);
        const u128 n = u128(m) << e;
        const int count = DigitCount(n);
        l.point = count;
        l.digits = count >= kSignificant ? static_cast<std::uint64_t>(n / kPow10[count - kSignificant])
                                         : static_cast<std::uint64_t>(n) * Pow10(kSignificant - count);
        return l;
    }
    const int k = -e;
    if (k > 124) // below 2^64 * 2^-125 = 2^-61, itself below 10^-18
        return {};
    const u128 mask = (u128(1) << k) - 1;
    u128 fraction = u128(m) & mask;
    const std::uint64_t whole = k < 64 ? m >> k : 0;
    int count = 0; // significant digits in l.digits so far
    int zeros = 0; // zeros between the point and the first significant digit
    if (whole != 0) {
        count = DigitCount(whole);
        l.digits = whole; // at most 19 digits: whole < 2^63
    }
    while (count < kSignificant) {
        if (fraction == 0) {
            l.digits *= Pow10(kSignificant - count);
            count = kSignificant;
            break;
        }
        const int j = l.digits == 0 ? kChunk[k] : std::min<int>(kChunk[k], kSignificant - count);
        fraction *= kPow10[j];
        const std::uint64_t next = static_cast<std::uint64_t>(fraction >> k);
        fraction &= mask;
        if (l.digits != 0) {
            l.digits = l.digits * Pow10(j) + next;
            count += j;
            continue;
        }
        if (next == 0) {
            zeros += j;
        } else {
            count = DigitCount(next);
            zeros += j - count;
            l.digits = next;
        }
        if (zeros >= 18)
            return {};
    }
    l.point = whole != 0 ? DigitCount(whole) : -zeros;
    return l;
}
#else
// Without 128-bit whole numbers (i386), from the C library's exact expansion of the
// same value.
Leading LeadingDigits(Ext ax) { return FromPrintedExpansion(ax); }
#endif

} // namespace

void AppendFixed(std::string& out, Ext x, int width, int decimals)
{
    const bool negative = x < 0;
    const Ext ax = Abs(x);
    std::uint64_t scaled = 0; // |x| scaled by 10^decimals, as a whole number ...
    int trailingZeros = 0; // ... followed by this many zeros
    if (ax != 0) {
        // First the 18-significant-digit expansion: 17 places below 10, fewer above.
        const Leading l = LeadingDigits(ax);
        const int magnitude = l.point - 1; // decimal exponent of the leading digit
        const int places = 17 - std::max(magnitude, 0);
        const int keep = l.point + places; // digits kept: 18 from 1 up, fewer below
        std::uint64_t s = 0;
        if (l.digits != 0 && keep >= 0) {
            s = l.digits / Pow10(kSignificant - keep);
            if (l.digits / Pow10(kSignificant - 1 - keep) % 10 >= 5)
                ++s;
        }
        // Then the report's own rounding to the requested decimals.
        const int drop = places - decimals;
        if (drop > 0) {
            const bool roundUp = drop <= 20 && s / Pow10(drop - 1) % 10 >= 5;
            scaled = drop < 20 ? s / Pow10(drop) : 0;
            if (roundUp)
                ++scaled;
        } else {
            scaled = s;
            trailingZeros = -drop;
        }
    }

    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, scaled).ptr - digits);
    const int leadingZeros = std::max(0, decimals + 1 - count - trailingZeros); // one whole digit at least
    const int figures = leadingZeros + count + trailingZeros;
    const bool point = decimals > 0;
    const int wholeFigures = point ? figures - decimals : figures;
    const int length = (negative ? 1 : 0) + figures + (point ? 1 : 0);

    const size_t start = out.size();
    const int blanks = std::max(0, width - length);
    out.resize(start + static_cast<size_t>(blanks + length), '0');
    char* p = out.data() + start;
    std::memset(p, ' ', static_cast<size_t>(blanks));
    p += blanks;
    if (negative)
        *p++ = '-';
    // Every figure is '0' already but the number's own digits, and the point goes
    // after the whole figures.
    if (point)
        p[wholeFigures] = '.';
    for (int i = 0; i < count; ++i) {
        const int at = leadingZeros + i;
        p[point && at >= wholeFigures ? at + 1 : at] = digits[i];
    }
}

std::string FormatFixed(Ext x, int width, int decimals)
{
    std::string out;
    AppendFixed(out, x, width, decimals);
    return out;
}

std::string FormatInteger(std::int64_t n) { return std::to_string(n); }

Real RoundToHundreds(Real x)
{
    std::string text = FormatFixed(x, 16, 0);
    text.resize(text.size() - 2);
    text += "00";
    return DecimalToExt(std::string_view(text).substr(text.find_first_not_of(' '))); // "-00" reads as zero
}

} // namespace fatigue

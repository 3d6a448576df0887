#include "numeric/DecimalText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace fatigue {
namespace {

// The format's limits (numeric/SoftExtended.h): normal exponents, and the exponent of
// the value half the smallest denormal, 2^-16446.
constexpr std::int64_t kMinExponent = SoftExtended::kMinExponent;
constexpr std::int64_t kMaxExponent = SoftExtended::kMaxExponent;
constexpr std::int64_t kHalfSmallestExponent = kMinExponent - 64;

// A value of n significant digits times 10^e lies in [10^(n+e-1), 10^(n+e)). From
// n + e = 4934 on it is at least 10^4933, above the largest finite value (about
// 1.19e4932); up to n + e = -4951 it is below 10^-4951, less than half the smallest
// denormal (about 1.82e-4951), so it rounds to zero.
constexpr std::int64_t kOverflowMagnitude = 4934;
constexpr std::int64_t kUnderflowMagnitude = -4951;

// Every midpoint between two neighbours of the format is an odd multiple of 2^-16446
// below 2^16384: its decimal expansion has at most 11,516 significant digits. A text
// with more digits lies strictly between the same two midpoints as its first
// kKeptDigits digits followed by a 1, so that shorter text decides its rounding.
constexpr std::int64_t kKeptDigits = 11600;

// The exponent written in the text saturates here: far beyond where every value is
// zero or infinite, and the exponent arithmetic below stays within 64 bits.
constexpr std::int64_t kExponentLimit = 100'000'000'000'000'000;

// Exact whole numbers for the rare texts outside the quick path: base 2^32 digits,
// least significant first, without leading zero limbs (zero is empty).
using Natural = std::vector<std::uint32_t>;

void MultiplyAdd(Natural& x, std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : x) {
        const std::uint64_t t = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        x.push_back(static_cast<std::uint32_t>(carry));
}

void MultiplyByPowerOfFive(Natural& x, std::int64_t k)
{
    constexpr std::uint32_t kFiveTo13 = 1220703125; // the largest power of five in a limb
    for (; k >= 13; k -= 13)
        MultiplyAdd(x, kFiveTo13, 0);
    std::uint32_t rest = 1;
    for (; k > 0; --k)
        rest *= 5;
    MultiplyAdd(x, rest, 0);
}

std::int64_t BitLength(const Natural& x)
{
    if (x.empty())
        return 0;
    return 32 * static_cast<std::int64_t>(x.size()) - std::countl_zero(x.back());
}

void ShiftLeft(Natural& x, std::int64_t bits)
{
    if (x.empty() || bits == 0)
        return;
    const auto limbs = static_cast<size_t>(bits / 32);
    const int shift = static_cast<int>(bits % 32);
    if (shift != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : x) {
            const std::uint32_t next = limb >> (32 - shift);
            limb = limb << shift | carry;
            carry = next;
        }
        if (carry != 0)
            x.push_back(carry);
    }
    x.insert(x.begin(), limbs, 0);
}

int Compare(const Natural& a, const Natural& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a -= b, for a >= b.
void Subtract(Natural& a, const Natural& b)
{
    std::int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        std::int64_t t = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
        borrow = t < 0 ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

bool Bit(const Natural& x, std::int64_t i)
{
    if (i < 0 || i >= 32 * static_cast<std::int64_t>(x.size()))
        return false;
    return (x[static_cast<size_t>(i / 32)] >> (i % 32) & 1) != 0;
}

bool AnyBitBelow(const Natural& x, std::int64_t end)
{
    for (std::int64_t i = 0; i < end && i < 32 * static_cast<std::int64_t>(x.size()); i += 32) {
        const std::uint32_t limb = x[static_cast<size_t>(i / 32)];
        if ((end - i >= 32 ? limb : limb & ((std::uint32_t{1} << (end - i)) - 1)) != 0)
            return true;
    }
    return false;
}

Ext SignedZero(bool negative) { return negative ? -Ext(0) : Ext(0); }

Ext SignedInfinity(bool negative)
{
    const Ext infinity(std::numeric_limits<double>::infinity());
    return negative ? -infinity : infinity;
}

// The significant bits a value of binary exponent e keeps: 64 for a normal value,
// fewer in the denormal range, 0 for a value between half the smallest denormal and
// the smallest, less below it.
std::int64_t Precision(std::int64_t e) { return e >= kMinExponent ? 64 : e - kHalfSmallestExponent; }

// The value (significand + fraction) * 2^(e - precision + 1), where significand holds
// the first `precision` bits of an exact value with leading bit at 2^e, and the
// fraction, below one unit, is told by its first bit (round) and whether anything
// follows (sticky); rounded to nearest, ties to even.
Ext Assemble(bool negative, std::int64_t e, std::uint64_t significand, std::int64_t precision, bool round, bool sticky)
{
    if (round && (sticky || (significand & 1) != 0)) {
        ++significand;
        if (precision == 64 && significand == 0) { // carried out of 64 bits
            significand = std::uint64_t{1} << 63;
            ++e;
        }
    }
    if (e > kMaxExponent)
        return SignedInfinity(negative);
    if (significand == 0)
        return SignedZero(negative);
    // A denormal keeps the exponent of the smallest normal value; a significand that
    // rounded up to 2^63 there is that value.
    return Ext::FromParts({negative, static_cast<int>(e >= kMinExponent ? e : kMinExponent), significand});
}

// numerator / 5^k * 2^-k, numerator > 0.
Ext Quotient(bool negative, Natural numerator, std::int64_t k)
{
    Natural denominator{1};
    MultiplyByPowerOfFive(denominator, k);
    // Scale one of them so that numerator / denominator lies in [1, 2): its leading
    // bit is then the value's, 2^e.
    std::int64_t e = -k;
    const std::int64_t lengths = BitLength(numerator) - BitLength(denominator);
    if (lengths >= 0)
        ShiftLeft(denominator, lengths);
    else
        ShiftLeft(numerator, -lengths);
    e += lengths;
    if (Compare(numerator, denominator) < 0) {
        ShiftLeft(numerator, 1);
        --e;
    }
    const std::int64_t precision = Precision(e);
    if (precision < 0)
        return SignedZero(negative);
    // Long division, one bit a step: the kept bits, then the rounding bit; the
    // remainder tells whether anything follows.
    std::uint64_t significand = 0;
    bool round = false;
    for (std::int64_t i = 0; i <= precision; ++i) {
        const bool bit = Compare(numerator, denominator) >= 0;
        if (bit)
            Subtract(numerator, denominator);
        if (i < precision)
            significand = significand << 1 | (bit ? 1 : 0);
        else
            round = bit;
        ShiftLeft(numerator, 1);
    }
    return Assemble(negative, e, significand, precision, round, !numerator.empty());
}

// A whole number n > 0, which is normal: its first 64 bits, the next and the rest.
Ext WholeNumber(bool negative, const Natural& n)
{
    const std::int64_t length = BitLength(n);
    std::uint64_t significand = 0;
    for (std::int64_t i = length - 1; i >= length - 64; --i)
        significand = significand << 1 | (Bit(n, i) ? 1 : 0);
    return Assemble(negative, length - 1, significand, 64, Bit(n, length - 65), AnyBitBelow(n, length - 65));
}

// 10^0 .. 10^27, exact in the format: 10^k = 5^k * 2^k with 5^27 < 2^64.
constexpr int kExactPowers = 27;
const std::array<Ext, kExactPowers + 1>& PowersOfTen()
{
    static const std::array<Ext, kExactPowers + 1> powers = [] {
        std::array<Ext, kExactPowers + 1> p;
        p[0] = 1;
        for (size_t k = 1; k < p.size(); ++k)
            p[k] = p[k - 1] * Ext(10);
        return p;
    }();
    return powers;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

Ext DecimalToExt(std::string_view text)
{
    const size_t n = text.size();
    size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t wholeStart = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    const std::string_view whole = text.substr(wholeStart, i - wholeStart);
    std::string_view fraction;
    if (i < n && text[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < n && IsDigit(text[i]))
            ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    if (whole.empty() && fraction.empty())
        return 0;
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        size_t j = i + 1;
        bool exponentNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            exponentNegative = text[j++] == '-';
        for (; j < n && IsDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j] - '0'), kExponentLimit);
        if (exponentNegative)
            exponent = -exponent;
    }

    // The mantissa's digits as one sequence, the whole part's first.
    const auto count = static_cast<std::int64_t>(whole.size() + fraction.size());
    const auto digit = [&](std::int64_t k) {
        const auto at = static_cast<size_t>(k);
        return (at < whole.size() ? whole[at] : fraction[at - whole.size()]) - '0';
    };
    std::int64_t first = 0;
    while (first < count && digit(first) == 0)
        ++first;
    if (first == count)
        return SignedZero(negative);
    std::int64_t last = count - 1;
    while (digit(last) == 0)
        --last;
    // The value is the digits first..last, a whole number of `digits` digits, times
    // 10^scale.
    std::int64_t digits = last - first + 1;
    std::int64_t scale = exponent + static_cast<std::int64_t>(whole.size()) - 1 - last;
    if (digits + scale >= kOverflowMagnitude)
        return SignedInfinity(negative);
    if (digits + scale <= kUnderflowMagnitude)
        return SignedZero(negative);

    // The texts the fields see: up to 19 digits, a small power of ten. Both are exact
    // in the format, so one exactly rounded operation gives the value.
    if (digits <= 19 && scale >= -kExactPowers && scale <= kExactPowers) {
        std::uint64_t whole64 = 0;
        for (std::int64_t k = first; k <= last; ++k)
            whole64 = whole64 * 10 + static_cast<std::uint64_t>(digit(k));
        const Ext value = scale >= 0 ? Ext(whole64) * PowersOfTen()[static_cast<size_t>(scale)]
                                     : Ext(whole64) / PowersOfTen()[static_cast<size_t>(-scale)];
        return negative ? -value : value;
    }

    const bool cut = digits > kKeptDigits;
    if (cut) {
        scale += digits - kKeptDigits - 1;
        last = first + kKeptDigits - 1;
    }
    Natural number;
    std::uint32_t chunk = 0;
    std::uint32_t chunkScale = 1;
    for (std::int64_t k = first; k <= last; ++k) {
        chunk = chunk * 10 + static_cast<std::uint32_t>(digit(k));
        chunkScale *= 10;
        if (chunkScale == 1'000'000'000 || k == last) {
            MultiplyAdd(number, chunkScale, chunk);
            chunk = 0;
            chunkScale = 1;
        }
    }
    if (cut)
        MultiplyAdd(number, 10, 1);
    if (scale < 0)
        return Quotient(negative, std::move(number), -scale);
    MultiplyByPowerOfFive(number, scale);
    ShiftLeft(number, scale);
    return WholeNumber(negative, number);
}

} // namespace fatigue

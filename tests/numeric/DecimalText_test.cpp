// Decimal texts to the extended format: the hard cases of exact rounding, with the
// bits every platform must give, and on x87 hardware the C library's reading of
// many random texts (glibc rounds exactly there).
#include "numeric/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using fatigue::DecimalToExt;
using fatigue::Ext;

namespace {

// The exact decimal digits of the midpoint just above significand * 2^(exponent - 63),
// (2 significand + 1) * 2^(exponent - 64), and the power of ten they are scaled by:
// the tie between two neighbours of the format, written out in full. Worked in base
// 10^9, apart from the code under test.
struct Decimal {
    std::string digits;
    long scale = 0;

    std::string text() const { return digits + "e" + std::to_string(scale); }
    // The same value plus or minus a unit of its 40th digit after its last one.
    std::string above() const { return digits + std::string(39, '0') + "1e" + std::to_string(scale - 40); }
    std::string below() const
    {
        std::string d = digits; // never ends in 0: an odd multiple of a power of 2 or 5
        --d.back();
        return d + std::string(40, '9') + "e" + std::to_string(scale - 40);
    }
};

Decimal Midpoint(std::uint64_t significand, int exponent)
{
    constexpr std::uint32_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> n; // least significant first
    auto multiplyAdd = [&n](std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& d : n) {
            const std::uint64_t t = std::uint64_t{d} * factor + carry;
            d = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        for (; carry != 0; carry /= kBase)
            n.push_back(static_cast<std::uint32_t>(carry % kBase));
    };
    multiplyAdd(1, static_cast<std::uint32_t>(significand / kBase / kBase));
    multiplyAdd(kBase, static_cast<std::uint32_t>(significand / kBase % kBase));
    multiplyAdd(kBase, static_cast<std::uint32_t>(significand % kBase));
    multiplyAdd(2, 1);
    Decimal d;
    const int twos = exponent - 64;
    for (int k = 0; k < twos; ++k)
        multiplyAdd(2, 0);
    for (int k = 0; k < -twos; ++k) // 2^-k = 5^k * 10^-k
        multiplyAdd(5, 0);
    d.scale = twos < 0 ? twos : 0;
    d.digits = std::to_string(n.back());
    for (size_t i = n.size() - 1; i-- > 0;) {
        const std::string group = std::to_string(n[i]);
        d.digits += std::string(9 - group.size(), '0') + group;
    }
    return d;
}

// What a text must read as: the parts of a finite value, zero or infinity.
struct Expected {
    bool negative;
    int exponent;
    std::uint64_t significand;
    bool infinite = false;
};

constexpr Expected Finite(int exponent, std::uint64_t significand, bool negative = false)
{
    return {negative, exponent, significand};
}
constexpr Expected Zero(bool negative = false) { return {negative, -16382, 0}; }
constexpr Expected Infinity(bool negative = false) { return {negative, 0, 0, true}; }

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

void ExpectReads(const std::string& name, const std::string& text, const Expected& want)
{
    const Ext x = DecimalToExt(text);
    SCOPED_TRACE(name + ": " + (text.size() > 80 ? text.substr(0, 60) + "..." : text));
    EXPECT_EQ(x.signBit(), want.negative);
    if (want.infinite) {
        EXPECT_TRUE(x.isInf()) << x;
        return;
    }
    ASSERT_TRUE(x.isFinite()) << x;
    const fatigue::ExtParts p = x.parts();
    EXPECT_EQ(p.exponent, want.exponent);
    EXPECT_EQ(p.significand, want.significand) << std::hex << p.significand << " instead of " << want.significand;
}

} // namespace

TEST(DecimalText, HardCasesGiveTheFormatsBits)
{
    const Decimal above2To64 = Midpoint(kTop, 64); // 2^64 + 1
    const Decimal aboveOddAt2To64 = Midpoint(kTop + 1, 64); // 2^64 + 3
    const Decimal aboveOne = Midpoint(kTop, 0); // 1 + 2^-64
    const Decimal halfSmallest = Midpoint(0, -16382); // 2^-16446
    const Decimal aboveSmallest = Midpoint(1, -16382); // 3 * 2^-16446
    const Decimal belowSmallestNormal = Midpoint(kTop - 1, -16382);
    const Decimal aboveLargest = Midpoint(kAllOnes, 16383); // where overflow begins
    const std::string thousandsOfZeros(12000, '0');

    const struct {
        std::string name;
        std::string text;
        Expected want;
    } cases[] = {
        // The quick path: at most 19 digits and a small power of ten.
        {"one", "1", Finite(0, kTop)},
        {"a tenth", "0.1", Finite(-4, 0xCCCCCCCCCCCCCCCD)},
        {"a field value", "123.456", Finite(6, 0xF6E978D4FDF3B646)},
        {"negative, exponent", "-2.5e-3", Finite(-9, 0xA3D70A3D70A3D70A, true)},
        {"largest exact power", "1e27", Finite(89, 0xCECB8F27F4200F3A)},
        {"smallest quick power", "1E-27", Finite(-90, 0x9E74D1B791E07E48)},
        {"19 nines", "9999999999999999999", Finite(63, 0x8AC7230489E7FFFF)},
        {"sign, point, zeros", "+000123.45600e+0", Finite(6, 0xF6E978D4FDF3B646)},
        // Ties go to the even neighbour; a trace above or below decides them.
        {"tie to even below", above2To64.text(), Finite(64, kTop)},
        {"tie to even above", aboveOddAt2To64.text(), Finite(64, kTop + 2)},
        {"just above a tie", above2To64.above(), Finite(64, kTop + 1)},
        {"just below a tie", aboveOddAt2To64.below(), Finite(64, kTop + 1)},
        {"tie in the fraction", aboveOne.text(), Finite(0, kTop)},
        {"above a fraction tie", aboveOne.above(), Finite(0, kTop + 1)},
        {"below a fraction tie", aboveOne.below(), Finite(0, kTop)},
        {"12,000 zeros then a trace",
         aboveOne.digits + thousandsOfZeros + "1e" + std::to_string(aboveOne.scale - 12001), Finite(0, kTop + 1)},
        {"tie with trailing zeros", aboveOne.digits + thousandsOfZeros + "e" + std::to_string(aboveOne.scale - 12000),
         Finite(0, kTop)},
        // Gradual underflow.
        {"smallest denormal", "3.6451995318824746025e-4951", Finite(-16382, 1)},
        {"half the smallest: tie to zero", halfSmallest.text(), Zero()},
        {"above half the smallest", halfSmallest.above(), Finite(-16382, 1)},
        {"below half the smallest", "-" + halfSmallest.below(), Zero(true)},
        {"tie above the smallest", aboveSmallest.text(), Finite(-16382, 2)},
        {"below that tie", aboveSmallest.below(), Finite(-16382, 1)},
        {"rounds up to the smallest normal", belowSmallestNormal.text(), Finite(-16382, kTop)},
        {"largest denormal", belowSmallestNormal.below(), Finite(-16382, kTop - 1)},
        {"far below", "-1e-5000", Zero(true)},
        // Overflow.
        {"largest finite", "1.18973149535723176502e4932", Finite(16383, kAllOnes)},
        {"just below the overflow tie", aboveLargest.below(), Finite(16383, kAllOnes)},
        {"first overflowing: the tie", aboveLargest.text(), Infinity()},
        {"first overflowing short text", "1.1897314953572317651e4932", Infinity()},
        {"far above", "-1e5000", Infinity(true)},
        // Zeros, huge exponents and long texts.
        {"negative zero", "-0", Zero(true)},
        {"zero with an exponent", "0.000e99999999999999999999999", Zero()},
        {"huge exponent", "1e99999999999999999999999", Infinity()},
        {"huge negative exponent", "-1e-99999999999999999999999", Zero(true)},
        {"10,000 nines", "0." + std::string(10000, '9'), Finite(0, kTop)},
        {"one after 10,000 zeros", "0." + std::string(10000, '0') + "1e10001", Finite(0, kTop)},
        {"no digits", "-.e5", Zero()},
        {"stops at what follows", "2.5e", Finite(1, 0xA000000000000000)},
    };
    for (const auto& c : cases)
        ExpectReads(c.name, c.text, c.want);
}

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64 && defined(__GLIBC__)

// glibc's strtold rounds exactly to the x87 format: random texts of every kind must
// give its bits (zeros with their sign).
TEST(DecimalText, RandomTextsGiveTheCLibrarysBits)
{
    std::mt19937_64 random(20261218);
    const auto below = [&random](long n) { return static_cast<long>(random() % static_cast<std::uint64_t>(n)); };
    const auto digits = [&](long count) {
        std::string s;
        for (long i = 0; i < count; ++i)
            s += static_cast<char>('0' + below(10));
        return s;
    };
    long differences = 0;
    for (int run = 0; run < 30000; ++run) {
        std::string text = below(2) ? "-" : "";
        const long kind = below(5);
        if (kind == 4) { // a tie of 1 + k 2^-63, maybe nudged
            const Decimal tie = Midpoint(kTop | random(), static_cast<int>(below(40)) - 20);
            text += below(3) == 0 ? tie.text() : below(2) ? tie.above() : tie.below();
        } else {
            const long exponents[] = {below(60) - 30, below(10000) - 5000,
                                      4932 - below(25), // the overflow edge
                                      -4951 - below(25)}; // the denormals
            const std::string d = digits(1 + below(below(2) ? 20 : 45));
            const long point = below(static_cast<long>(d.size()) + 1);
            text += d.substr(0, point) + "." + d.substr(point) + "e" + std::to_string(exponents[kind]);
        }
        const long double want = std::strtold(text.c_str(), nullptr);
        const long double got = DecimalToExt(text).toLongDouble();
        if (std::memcmp(&want, &got, 10) != 0 && ++differences <= 10)
            ADD_FAILURE() << text << ": " << got << " instead of " << want;
    }
    EXPECT_EQ(differences, 0);
}

#endif

// The software extended format against the x87 hardware it models: every operation
// on many random operands of every kind (normal, denormal, huge, tiny, halfway cases,
// infinities, zeros of both signs) must give the hardware's bits.
#include "numeric/SoftExtended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64

using fatigue::SoftExtended;

namespace {

// The 80 bits that matter of an x87 value (the rest of a long double is padding).
struct Bits {
    std::uint64_t significand;
    std::uint16_t signExponent;
    bool operator==(const Bits&) const = default;
};

// Reads the value through memcpy because a floating comparison would miss what the test looks for:
// -0 equals +0, and a NaN differs from itself.
Bits BitsOf(long double x)
{
    Bits b{};
    std::memcpy(&b.significand, &x, sizeof b.significand);
    // x87 is little-endian, so the sign and exponent word follows the eight significand bytes.
    std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&x) + sizeof b.significand, sizeof b.signExponent);
    if (std::isnan(x))
        b = {0xC000000000000000ULL, 0x7FFF}; // every NaN counts as one
    return b;
}

class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) { }

    // One draw supplies the significand and a second picks the kind, with 7 to 9 falling to the
    // default. Setting bit 63 fills the 64-bit significand, so the conversion is exact, and the
    // -63 in the exponent scales it to [1, 2).
    long double next()
    {
        const std::uint64_t bits = random_();
        long double x = 0;
        switch (random_() % 10) {
        case 0: x = std::ldexp(static_cast<long double>(bits | 1ULL << 63), Below(40) - 20 - 63); break;
        // Exponents run from -16380 to 16379, so products and quotients of two such values can
        // overflow or underflow.
        case 1: x = std::ldexp(static_cast<long double>(bits | 1ULL << 63), Below(32760) - 16380 - 63); break;
        // The unit is 2^-16445, the smallest denormal. A shift of 0 with the top bit set gives
        // 2^-16382, already the smallest normal.
        case 2: x = std::ldexp(static_cast<long double>(bits >> Below(64)), -16382 - 63); break; // denormal
        case 3: x = std::ldexp(static_cast<long double>(bits | 1ULL << 63), 16383 - 63 - Below(3)); break;
        case 4: x = static_cast<long double>(static_cast<std::int64_t>(bits) >> Below(63)); break; // whole
        // Clearing eight bits leaves 56 significant ones, which makes exact ties likely: with
        // exponents 9 apart, the smaller operand's last kept bit is worth half a unit in the
        // larger one's last place.
        case 5: x = std::ldexp(static_cast<long double>((bits | 1ULL << 63) & ~0xFFULL), Below(20) - 63); break;
        case 6: {
            const long double special[] = {0.0L,
                                           -0.0L,
                                           std::numeric_limits<long double>::infinity(),
                                           1.0L,
                                           0.5L,
                                           std::numeric_limits<long double>::max(),
                                           std::numeric_limits<long double>::min(),
                                           std::numeric_limits<long double>::denorm_min()};
            x = special[Below(8)];
            break;
        }
        default: x = std::ldexp(static_cast<long double>(bits | 1ULL << 63), Below(200) - 100 - 63); break;
        }
        return random_() % 2 ? -x : x;
    }

private:
    // Gives 0 to n - 1; n must be positive, since zero would divide by zero.
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    std::mt19937_64 random_;
};

} // namespace

TEST(SoftExtended, EveryOperationGivesTheHardwaresBits)
{
    Operands operands(20261218);
    const auto soft = [](long double x) { return SoftExtended::FromLongDouble(x); };
    long failures = 0;
    for (int i = 0; i < 400000 && failures < 10; ++i) {
        // volatile makes the hardware operations happen at run time instead of being folded by the
        // compiler.
        volatile long double a = operands.next(), b = operands.next();
        // A result near b: sums and differences that cancel, quotients near 1.
        if (i % 4 == 0)
            b = std::nextafter(a, b) * (i % 8 == 0 ? 1 : 1 + 0x1p-40L);
        const struct {
            const char* name;
            long double hardware;
            SoftExtended software;
        } results[] = {
            {"+", a + b, SoftExtended::Add(soft(a), soft(b))},
            {"-", a - b, SoftExtended::Subtract(soft(a), soft(b))},
            {"*", a * b, SoftExtended::Multiply(soft(a), soft(b))},
            {"/", a / b, SoftExtended::Divide(soft(a), soft(b))},
            {"sqrt", std::sqrt(std::fabs(a)), SoftExtended::SquareRoot(soft(std::fabs(a)))},
        };
        // The count goes up only on a mismatch, and messages stop after ten even if one round of
        // operands passes that number.
        for (const auto& r : results)
            if (!(BitsOf(r.software.toLongDouble()) == BitsOf(r.hardware)) && ++failures <= 10)
                ADD_FAILURE() << std::hexfloat << a << " " << r.name << " " << b << ": hardware " << r.hardware
                              << ", software " << r.software.toLongDouble();
        // Compare answers 2 for unordered operands; zeros of opposite sign must give 0.
        const int expected = std::isnan(a) || std::isnan(b) ? 2 : a < b ? -1 : a > b ? 1 : 0;
        if (SoftExtended::Compare(soft(a), soft(b)) != expected && ++failures <= 10)
            ADD_FAILURE() << std::hexfloat << a << " <=> " << b;
    }
    EXPECT_EQ(failures, 0);
}

TEST(SoftExtended, ConversionsAreExact)
{
    // The minimum matters because its magnitude, 2^63, has no positive int64 counterpart.
    for (const std::int64_t n : {std::int64_t(0), std::int64_t(1), std::int64_t(-7),
                                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(SoftExtended::FromInteger(n).toLongDouble(), static_cast<long double>(n)) << n;
    // 2^64 - 1 fills all 64 significand bits, so the subtraction is exact.
    EXPECT_EQ(SoftExtended::FromUnsigned(~std::uint64_t(0)).toLongDouble(), 0x1p64L - 1);
    // Equality can't tell -0 from +0, so the sign bit is checked.
    EXPECT_TRUE(std::signbit(SoftExtended::FromLongDouble(-0.0L).toLongDouble()));
    EXPECT_TRUE(std::isnan(SoftExtended::FromLongDouble(NAN).toLongDouble()));
}

#endif

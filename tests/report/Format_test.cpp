// The report's number forms: x:w:d (fixed point, right-aligned, half away from zero on
// the 18-digit expansion) and the shortest integer form.
#include "numeric/Real.h"
#include "report/Format.h"
#include "support/ReferenceForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

using namespace fatigue;

TEST(FormatFixed, WritesTheReportForms)
{
    struct Case {
        Ext x;
        int width, decimals;
        const char* expected;
    };
    const Case cases[] = {
        {3.14159L, 5, 2, " 3.14"},
        {480, 3, 1, "480.0"}, // wider than 3: nothing cut, no blank added
        {0.375L, 4, 2, "0.38"},
        {-0.25L, 4, 1, "-0.3"},
        {1000000, 8, 0, " 1000000"},
        {123456789, 8, 0, "123456789"},
        {1234.5L, 3, 1, "1234.5"},
        {-1234.5L, 3, 1, "-1234.5"},
        // Halves go away from zero.
        {2.5L, 1, 0, "3"},
        {0.125L, 4, 2, "0.13"},
        {-2.5L, 2, 0, "-3"},
        {0.5L, 1, 0, "1"},
        {-0.5L, 1, 0, "-1"},
        {3.5L, 4, 0, "   4"},
        // A negative number that rounds to zero keeps its minus.
        {-0.004L, 5, 2, "-0.00"},
        {-0.04L, 5, 1, " -0.0"},
        {-0.4L, 1, 0, "-0"},
        // Zero carries no sign, negative zero neither.
        {0, 5, 2, " 0.00"},
        {-0.0L, 3, 0, "  0"},
        {0, 1, 0, "0"},
        // Magnitudes below 1 get a single leading 0; the carry can add a digit.
        {0.05L, 1, 1, "0.1"},
        {0.049L, 1, 1, "0.0"},
        {9.96L, 4, 1, "10.0"},
        {999.96L, 6, 1, "1000.0"},
        {99999.5L, 1, 0, "100000"},
        {7, 12, 4, "      7.0000"},
        {-7.00005L, 9, 4, "  -7.0001"},
        {12345678.9L, 17, 4, "    12345678.9000"},
        // The rounding decision is taken on the expansion carried to 18 significant
        // digits (17 decimals below 10): values just below a half round away from zero.
        {2.675L, 4, 2, "2.68"}, // 2.67499999999999999995...
        {1.005L, 4, 2, "1.01"}, // 1.00499999999999999999...
        {0.125L - 0x1p-66L, 4, 2, "0.13"}, // 0.12499999999999999998...
        {12.5L - 0x1p-60L, 2, 0, "13"}, // 12.4999999999999999991...
        {0.284999999999999L, 4, 2, "0.28"}, // well below the half: stays
        {1.5e-17L, 1, 17, "0.00000000000000002"},
        {4.9e-18L, 1, 4, "0.0000"},
        // Digit positions beyond the 18th are written as 0.
        {0x1p70L, 1, 0, "1180591620717411300000"}, // 1180591620717411303424
        {0x1p70L, 1, 2, "1180591620717411300000.00"},
        {1234567890123456789.0L, 1, 0, "1234567890123456790"},
        {1.5e-17L, 1, 19, "0.0000000000000000200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ":" << c.width << ":" << c.decimals);
        EXPECT_EQ(FormatFixed(c.x, c.width, c.decimals), c.expected);
    }
}

TEST(FormatFixed, WritesStoredRealsByTheirExactValue)
{
    // 0.9 held as a 6-byte real lies slightly below 0.9, so 837.5 * 0.9 is just below
    // the half 753.75 and is written 753.7; the extended product would give 753.8.
    const Real factor = 0.9;
    EXPECT_LT(factor.value(), 0.9L);
    EXPECT_EQ(FormatFixed(837.5L * factor, 5, 1), "753.7");
    EXPECT_EQ(FormatFixed(837.5L * 0.9L, 5, 1), "753.8");
    // A stored 0.1 is not exactly 0.1 either, but its digits round back to it.
    EXPECT_EQ(FormatFixed(Real(0.1), 1, 4), "0.1000");
    EXPECT_EQ(FormatFixed(Real(4.6), 1, 2), "4.60");
}

TEST(FormatInteger, WritesTheShortestDecimalForm)
{
    struct Case {
        std::int64_t n;
        const char* expected;
    };
    const Case cases[] = {
        {7, "7"},
        {-12, "-12"},
        {-5, "-5"},
        {0, "0"},
        {1000000, "1000000"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatInteger(c.n), c.expected) << c.n;
}

namespace {

// Values of the kinds where a formatter can go wrong, drawn from a seeded generator:
// any bit pattern over the whole range the integer method covers (and a little
// beyond), stored 6-byte reals, exact halves at every decimal place, ties at the 18th
// significant digit, the neighbours of round decimals, whole numbers up to 2^128,
// values around 10^-18 and 10^-17, and the signs, zeros and widths of the reports.
class Values {
public:
    explicit Values(std::uint64_t seed) : random_(seed) { }

    struct Case {
        Ext x;
        int width, decimals;
    };

    Case next()
    {
        Case c{magnitude(), 1 + static_cast<int>(random_() % 17), static_cast<int>(random_() % 5)};
        if (decimalsFromHalf_ >= 0 && random_() % 2)
            c.decimals = decimalsFromHalf_; // the half sits right at the rounding place
        if (random_() % 64 == 0)
            c.decimals = 5 + static_cast<int>(random_() % 15);
        switch (random_() % 8) {
        case 0: c.x = -c.x; break;
        case 1: c.x = -c.x; break;
        case 2:
            if (random_() % 16 == 0)
                c.x = random_() % 2 ? 0.0L : -0.0L;
            break;
        default: break;
        }
        return c;
    }

private:
    std::uint64_t bits() { return random_(); }
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    long double magnitude()
    {
        decimalsFromHalf_ = -1;
        switch (below(9)) {
        case 0: // any significand, binary exponents from 2^-70 to 2^130
            return std::ldexp(static_cast<long double>(bits() | (1ULL << 63)), below(200) - 70 - 63);
        case 1: { // a stored quantity
            const long double decimal = std::pow(10.0L, below(160) / 10.0L - 6) * (1 + below(1000) / 1000.0L);
            return Real(decimal).value().toLongDouble();
        }
        case 2: { // N / 2^j: a decimal expansion of j places ending in 5
            const int j = 1 + below(20);
            decimalsFromHalf_ = j - 1 < 5 ? j - 1 : -1;
            return std::ldexp(static_cast<long double>((bits() >> below(60)) | 1), -j);
        }
        case 3: { // exactly 19 significant digits, the last a 5 (a tie at the 18th):
                  // a / 2^j with a odd and 19 - j digits before the point
            const int j = 1 + below(18);
            const std::uint64_t low = static_cast<std::uint64_t>(std::pow(10.0L, 18 - j)) << j;
            return std::ldexp(static_cast<long double>((low + bits() % (9 * low)) | 1), -j);
        }
        case 4: { // a round decimal and its closest neighbours
            long double v = static_cast<long double>(below(2000000)) / std::pow(10.0L, below(7)) + below(3) * 0.005L;
            if (below(2))
                v = Real(v).value().toLongDouble();
            for (int steps = below(4); steps > 0; --steps)
                v = std::nextafter(v, below(2) ? 0.0L : std::numeric_limits<long double>::infinity());
            return v;
        }
        case 5: { // around a power of ten, and the carries below one
            long double v = std::pow(10.0L, below(40) - 20);
            if (below(2))
                v *= 1 - 5 * std::pow(10.0L, -1 - below(19));
            for (int steps = below(3); steps > 0; --steps)
                v = std::nextafter(v, below(2) ? 0.0L : std::numeric_limits<long double>::infinity());
            return v;
        }
        case 6: // whole numbers up to 2^128
            return std::ldexp(static_cast<long double>(bits()), below(65));
        case 7: // around the smallest magnitudes a report shows
            return std::ldexp(static_cast<long double>(bits() | 1), -below(130) - 5) * (below(2) ? 1 : 1e-10L);
        default: // exact halves of small decimals: k + 0.5, k / 4, k / 8, ...
            decimalsFromHalf_ = below(4);
            return (below(100000) + 0.5L) / (1 << (2 * decimalsFromHalf_));
        }
    }

    std::mt19937_64 random_;
    int decimalsFromHalf_ = -1;
};

// How many values to compare; FATIGUE_FORMAT_VALUES sets another count for a longer
// run by hand.
long ValueCount(long fallback)
{
    const char* text = std::getenv("FATIGUE_FORMAT_VALUES");
    return text ? std::atol(text) : fallback;
}

} // namespace

// The integer method writes every value exactly as the expansion through glibc's
// %.119Le did.
TEST(FormatFixed, MatchesTheExpansionMethodOnEveryKindOfValue)
{
    const long count = ValueCount(300000);
    Values values(20240611);
    long mismatches = 0;
    for (long i = 0; i < count; ++i) {
        const Values::Case c = values.next();
        const std::string ours = FormatFixed(c.x, c.width, c.decimals);
        const std::string reference = testing_support::FormatFixedReference(c.x, c.width, c.decimals);
        if (ours != reference && ++mismatches <= 10) {
            char x[64];
            std::snprintf(x, sizeof x, "%La", c.x.toLongDouble());
            ADD_FAILURE() << x << ":" << c.width << ":" << c.decimals << " gives \"" << ours << "\", not \""
                          << reference << "\"";
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << count << " values";
}

TEST(FormatFixed, AppendsToWhatIsThere)
{
    std::string line = "Sigma_b=";
    AppendFixed(line, 480, 6, 1);
    AppendFixed(line, -0.004L, 6, 2);
    EXPECT_EQ(line, "Sigma_b= 480.0 -0.00");
}

// The report's number forms: x:w:d (fixed point, right-aligned, half away from zero on
// the 18-digit expansion) and the shortest integer form.
#include "report/Format.h"
#include "numeric/Real.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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
        {480, 3, 1, "480.0"},          // wider than 3: nothing cut, no blank added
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
        {2.675L, 4, 2, "2.68"},               // 2.67499999999999999995...
        {1.005L, 4, 2, "1.01"},               // 1.00499999999999999999...
        {0.125L - 0x1p-66L, 4, 2, "0.13"},    // 0.12499999999999999998...
        {12.5L - 0x1p-60L, 2, 0, "13"},       // 12.4999999999999999991...
        {0.284999999999999L, 4, 2, "0.28"},   // well below the half: stays
        {1.5e-17L, 1, 17, "0.00000000000000002"},
        {4.9e-18L, 1, 4, "0.0000"},
        // Digit positions beyond the 18th are written as 0.
        {0x1p70L, 1, 0, "1180591620717411300000"},   // 1180591620717411303424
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

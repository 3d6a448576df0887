// The project's own logarithm and exponential: exact where the value is, and within
// one unit in the last place of the C library's x87 functions (themselves within
// about one unit of the exact value) over the whole range the labs reach.
#include "numeric/Elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace fatigue;

TEST(Elementary, ExactValuesAndLimits)
{
    EXPECT_EQ(NaturalLog(1), 0);
    EXPECT_EQ(Exponential(0), 1);
    EXPECT_EQ(Exponential(-0.0L), 1);
    EXPECT_EQ(NaturalLog(2), Ext(0xB17217F7D1CF79ACp-64L)); // ln 2 rounded to 64 bits
    EXPECT_EQ(NaturalLog(10), Ext(0x935D8DDDAAA8AC17p-62L));
    EXPECT_EQ(Exponential(1), Ext(0xADF85458A2BB4A9Bp-62L)); // e
    EXPECT_TRUE(NaturalLog(-1).isNan());
    EXPECT_TRUE(NaturalLog(0).isInf());
    EXPECT_TRUE(Exponential(11357).isInf());
    EXPECT_TRUE(Exponential(1e6L).isInf());
    EXPECT_EQ(Exponential(-1e6L), 0);
    EXPECT_TRUE(Exponential(11356).isFinite());
    EXPECT_GT(Exponential(-11390), 0); // a denormal
}

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
// Units in the last place between two values of the same sign.
long double UlpsApart(long double a, long double b)
{
    const long double ulp = std::ldexp(1.0L, std::ilogb(b) - 63);
    return std::fabs(a - b) / ulp;
}

TEST(Elementary, WithinOneUnitOfTheLibraryFunctions)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-1, 1);
    long far = 0;
    for (int i = 0; i < 200000; ++i) {
        // Arguments of every size the labs give: lives of 10 to 10^13 cycles,
        // stresses, ratios near 1, products of exponents and logarithms.
        const long double x = std::exp(static_cast<long double>(spread(random)) * (i % 3 == 0 ? 40 : 700)) *
                              (1 + static_cast<long double>(spread(random)) * 0x1p-30L);
        const long double y = static_cast<long double>(spread(random)) * (i % 2 ? 50 : 11000);
        if (UlpsApart(NaturalLog(x).toLongDouble(), std::log(x)) > 1 && ++far <= 5)
            ADD_FAILURE() << "ln " << std::hexfloat << x;
        if (UlpsApart(Exponential(y).toLongDouble(), std::exp(y)) > 1 && ++far <= 5)
            ADD_FAILURE() << "exp " << std::hexfloat << y;
    }
    EXPECT_EQ(far, 0);
}
#endif

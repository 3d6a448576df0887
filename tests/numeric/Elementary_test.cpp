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

// Bits of the results where the steps change: the ends of the power-of-two table
// (beyond them the result is scaled by its parts), results near the overflow and
// among the denormals, denormal and extreme logarithm arguments, and the neighbours
// of 1 and sqrt 2. Every platform must give these bits; a change to the steps that
// moves one shows here.
TEST(Elementary, HardCasesKeepTheirBits)
{
    struct Case {
        const char* what;
        Ext (*function)(Ext);
        ExtParts x, result;
    };
    const Case cases[] = {
        {"M = 128, the last power of the table",
         Exponential,
         {false, 6, 0xB180000000000000ULL},
         {false, 128, 0x838634723CE200F8ULL}},
        {"M = 129, scaled by its parts",
         Exponential,
         {false, 6, 0xB300000000000000ULL},
         {false, 129, 0x8B37E9818586C6E9ULL}},
        {"M = -128", Exponential, {true, 6, 0xB100000000000000ULL}, {false, -128, 0x9FF3883472288D57ULL}},
        {"M = -130", Exponential, {true, 6, 0xB300000000000000ULL}, {false, -130, 0xEB5F05553EF4CBFEULL}},
        {"near the overflow", Exponential, {false, 13, 0xB171000000000000ULL}, {false, 16383, 0xC2C2B72BAC3BA40DULL}},
        {"a denormal result", Exponential, {true, 13, 0xB1F8000000000000ULL}, {false, -16382, 0x0000000000001A0EULL}},
        {"near the smallest normal",
         Exponential,
         {true, 13, 0xB16C000000000000ULL},
         {false, -16382, 0x92CF78AB801959C5ULL}},
        {"tiny", Exponential, {false, -13000, 0xC000000000000000ULL}, {false, 0, 0x8000000000000000ULL}},
        {"r = -ln2/128 at j = 0", Exponential, {true, -8, 0xB17217F7D1CF79ACULL}, {false, -1, 0xFE9E115C7B8F884CULL}},
        {"one", Exponential, {false, 0, 0x8000000000000000ULL}, {false, 1, 0xADF85458A2BB4A9BULL}},
        {"E = 128", NaturalLog, {false, 128, 0xA666666666666666ULL}, {false, 6, 0xB1F86C93B0DD488BULL}},
        {"E = 129, m by its parts", NaturalLog, {false, 129, 0x8CCCCCCCCCCCCCCDULL}, {false, 6, 0xB305C8A6B3EBA62CULL}},
        {"E = -128", NaturalLog, {false, -128, 0x9999999999999999ULL}, {true, 6, 0xB114BEB78A3D1FD3ULL}},
        {"E = -129, m by its parts",
         NaturalLog,
         {false, -129, 0x8000000000000000ULL},
         {true, 6, 0xB2D4FC27C173189FULL}},
        {"a denormal", NaturalLog, {false, -16382, 0x0000123456789ABCULL}, {true, 13, 0xB1A0B61969F64329ULL}},
        {"the smallest denormal",
         NaturalLog,
         {false, -16382, 0x0000000000000001ULL},
         {true, 13, 0xB21B38B6AA03736CULL}},
        {"the smallest normal", NaturalLog, {false, -16382, 0x8000000000000000ULL}, {true, 13, 0xB16C8C671210EB30ULL}},
        {"the largest finite", NaturalLog, {false, 16383, 0xFFFFFFFFFFFFFFFFULL}, {false, 13, 0xB17217F7D1CF79ACULL}},
        {"just above 1", NaturalLog, {false, 0, 0x8000000000000001ULL}, {false, -64, 0xFFFFFFFFFFFFFFFFULL}},
        {"just below 1", NaturalLog, {false, -1, 0xFFFFFFFFFFFFFFFFULL}, {true, -64, 0x8000000000000000ULL}},
        {"sqrt 2 rounded down: i = 181",
         NaturalLog,
         {false, 0, 0xB504F333F9DE6484ULL},
         {false, -2, 0xB17217F7D1CF79ABULL}},
        {"above sqrt 2", NaturalLog, {false, 0, 0xB504F333F9DE6485ULL}, {false, -2, 0xB17217F7D1CF79AEULL}},
        {"above sqrt 2, halved: i = 91",
         NaturalLog,
         {false, 0, 0xB5FFFFFFFFFFFFFFULL},
         {false, -2, 0xB43640F4D8A5761FULL}},
    };
    for (const Case& c : cases) {
        const Ext expected = Ext::FromParts(c.result);
        const Ext result = c.function(Ext::FromParts(c.x));
        EXPECT_EQ(result, expected) << c.what << ": " << result << " instead of " << expected;
    }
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

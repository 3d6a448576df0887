// The numeric helpers of the calculations: Lg, Power (exponent first) and
// RoundToHundreds, with the faults their arguments lead to.
#include "numeric/CheckedMath.h"
#include "numeric/Faults.h"
#include "report/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

using namespace fatigue;

// Every case is a plain comparison, because none of these arguments leads to a fault. Power(2, 10)
// is 10 to the 2nd, 100, and not 2 to the 10th.
TEST(Numeric, LgAndPowerToSixByteRealPrecision)
{
    struct Case {
        const char* what;
        // Both sides are stored as Real, so they are compared after rounding to 40 significant
        // bits. A last-place error of the extended logarithm or exponential is normally lost in
        // that store, which lets the loop ask for exact equality.
        Real result, expected;
    };
    const Case cases[] = {
        {"Lg(1000)", Lg(1000), 3},
        {"Lg(1)", Lg(1), 0},
        {"Lg(0.01)", Lg(0.01), -2},
        {"Lg(1e12)", Lg(1e12L), 12},
        {"Power(2, 10)", Power(2, 10), 100},
        {"Power(0.5, 4)", Power(0.5, 4), 2},
        {"Power(-1, 8)", Power(-1, 8), 0.125},
        {"Power(0, 7)", Power(0, 7), 1},
        {"Power(1.0, 123.25)", Power(1, 123.25), 123.25},
        // A result below the 6-byte range becomes 0.
        {"Power(-50, 10)", Power(-50, 10), 0},
        {"Power(-39, 10)", Power(-39, 10), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.value(), c.expected.value()) << c.what;
}

TEST(Numeric, FaultsOfTheHelpers)
{
    struct Case {
        const char* what;
        // The call is wrapped so that it runs inside the try block of the loop. A plain Real
        // member would be computed while the table is built, and the first fault would end the
        // test there.
        std::function<Real()> call;
        const char* fault;
    };
    // A base of 0 faults even with exponent 0, where pow would give 1. For the overflows, 10^39 is
    // finite in the extended format but above the Real limit of about 1.7e38, while 10^100000 is
    // beyond both.
    const Case cases[] = {
        {"Lg(0)", [] { return Lg(0); }, "Floating point division by zero"},
        {"Lg(-1)", [] { return Lg(-1); }, "Invalid floating point operation"},
        {"Lg(-1e-30)", [] { return Lg(-1e-30L); }, "Invalid floating point operation"},
        {"Power(2, 0)", [] { return Power(2, 0); }, "Floating point division by zero"},
        {"Power(0, 0)", [] { return Power(0, 0); }, "Floating point division by zero"},
        {"Power(0.5, -4)", [] { return Power(0.5, -4); }, "Invalid floating point operation"},
        // Above the 6-byte range, whether or not the extended result is finite.
        {"Power(39, 10)", [] { return Power(39, 10); }, "Floating point overflow"},
        {"Power(200, 10)", [] { return Power(200, 10); }, "Floating point overflow"},
        {"Power(100000, 10)", [] { return Power(100000, 10); }, "Floating point overflow"},
        {"Power(2, 1e30)", [] { return Power(2, 1e30L); }, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const Real r = c.call();
            // Reached only when no fault was raised. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "returned " << r.value();
        } catch (const FloatFault& e) {
            // Compares the characters of the message; EXPECT_EQ on two char pointers would compare
            // addresses.
            EXPECT_STREQ(e.what(), c.fault);
        }
    }
}

// These constants stand at namespace scope so that the lambdas below can use them without a
// capture.
const Ext kInf = std::numeric_limits<long double>::infinity();
const Ext kNaN = std::numeric_limits<long double>::quiet_NaN();
// The top significand bit is clear at the lowest exponent, which makes this a denormal, about
// 2^-16412.8.
const Ext kDenormal = Ext::FromParts({false, -16382, 0x123456789ULL});

TEST(Numeric, CheckedExtendedFunctions)
{
    struct Case {
        const char* what;
        // The result stays an Ext, so a fault seen here comes from the function itself and not
        // from a store into Real.
        std::function<Ext()> call;
        const char* fault;
    };
    const Case cases[] = {
        {"Ln(0)", [] { return Ln(0); }, "Floating point division by zero"},
        {"Ln(-2)", [] { return Ln(-2); }, "Invalid floating point operation"},
        {"Sqrt(-2)", [] { return Sqrt(-2); }, "Invalid floating point operation"},
        {"Exp(1e6)", [] { return Exp(1e6L); }, "Floating point overflow"},
        {"PowExt(0, 2)", [] { return PowExt(0, 2); }, "Floating point division by zero"},
        {"PowExt(-8, 0.5)", [] { return PowExt(-8, 0.5L); }, "Invalid floating point operation"},
        // The special values, sorted out by their bits before any arithmetic.
        {"Ln(-0)", [] { return Ln(-0.0L); }, "Floating point division by zero"},
        {"Ln(inf)", [] { return Ln(kInf); }, "Floating point overflow"},
        {"Ln(-inf)", [] { return Ln(-kInf); }, "Invalid floating point operation"},
        {"Ln(NaN)", [] { return Ln(kNaN); }, "Invalid floating point operation"},
        {"Ln(-denormal)", [] { return Ln(-kDenormal); }, "Invalid floating point operation"},
        {"Exp(NaN)", [] { return Exp(kNaN); }, "Invalid floating point operation"},
        {"Exp(inf)", [] { return Exp(kInf); }, "Floating point overflow"},
        {"PowExt(inf, 2)", [] { return PowExt(kInf, 2); }, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const Ext r = c.call();
            ADD_FAILURE() << "returned " << r;
        } catch (const FloatFault& e) {
            EXPECT_STREQ(e.what(), c.fault);
        }
    }
    EXPECT_EQ(Exp(-1e6L), 0); // an underflow is no fault
    EXPECT_EQ(Exp(-kInf), 0);
    // The logarithm is about -11376.5, while that of the smallest normal number is about -11355.1.
    // An argument flushed to zero would raise the division fault instead.
    EXPECT_LT(Ln(kDenormal), -11355); // a denormal has its logarithm
    EXPECT_EQ(Real(1).value(), 1);
    // The largest finite exponential is no fault.
    const Ext largest = std::nextafter(std::log(std::numeric_limits<long double>::max()), 0.0L);
    // The logarithm of the largest finite value may round up past the true limit, so the argument
    // is taken one step nearer to zero.
    EXPECT_TRUE(Exp(largest).isFinite());
    // One third is not exact in binary, hence a tolerance instead of equality.
    EXPECT_NEAR(static_cast<double>(PowExt(8, 1.0L / 3)), 2.0, 1e-15);
}

TEST(Numeric, RoundToHundredsCutsTheLastTwoDigitsOfTheRoundedNumber)
{
    struct Case {
        Ext x, expected;
    };
    // This is not rounding to the nearest hundred: 57 gives 0 and -12351 gives -12300, since the
    // cut goes towards zero.
    const Case cases[] = {
        {12349.6L, 12300}, // 12350 loses its last two digits
        {12399.6L, 12400}, // rounded to 12400 first
        {99.6L, 100},      {99.5L, 100}, // the half goes up, then 100 keeps its digits
        {99.4L, 0},        {57, 0},          {-57, 0}, // "-00" reads as zero
        {-5, 0},           {-12351, -12300}, {-99.5L, -100}, {149.5L, 100}, // 150 loses its 50
        {49.5L, 0},        {250, 200},       {0, 0},         {39810.717055349725L, 39800},
        {1e12L, 1e12L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        // The expected value is not rounded to Real, so a new case needs one that fits in 40 bits,
        // as 1e12 does.
        EXPECT_EQ(RoundToHundreds(c.x).value(), c.expected);
    }
}

TEST(Numeric, WholeNumberConversions)
{
    struct Case {
        Ext x;
        std::int64_t round, trunc;
    };
    // The last case needs 51 significant bits, and its half goes to the even 1e15.
    const Case cases[] = {
        {2.5L, 2, 2}, // halves go to the even neighbour
        {3.5L, 4, 3},    {-2.5L, -2, -2}, {-2.7L, -3, -2}, // Trunc cuts towards zero
        {2.4999L, 2, 2}, {0, 0, 0},       {1e15L + 0.5L, 1000000000000000, 1000000000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        EXPECT_EQ(Round(c.x), c.round);
        EXPECT_EQ(Trunc(c.x), c.trunc);
    }
    // Both values lie outside the 64-bit integer range, which ends near 9.22e18, so each sign must
    // fault instead of wrapping.
    for (const Ext x : {1e19L, -1e19L}) {
        EXPECT_THROW(Round(x), FloatFault) << x;
        EXPECT_THROW(Trunc(x), FloatFault) << x;
    }
}

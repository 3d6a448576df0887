// Real: every store rounds to the 6-byte real (40 significant bits, magnitudes from
// 2^-128 to just below 2^127); the status flags turn into the hardware's faults.
#include "numeric/Faults.h"
#include "numeric/Real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace fatigue;

TEST(Real, StoreRoundsToFortySignificantBits)
{
    struct Case {
        Ext x, stored;
    };
    const Case cases[] = {
        {1, 1},
        {-3.25L, -3.25L},
        {1 + 0x1p-39L, 1 + 0x1p-39L}, // the last kept bit
        {1 + 0x1p-41L, 1}, // a quarter of it: dropped
        {1 + 0x1p-40L + 0x1p-50L, 1 + 0x1p-39L}, // above the half: up
        {-(1 + 0x1p-40L + 0x1p-50L), -(1 + 0x1p-39L)},
        {2 - 0x1p-41L, 2}, // rounding up into the next power
        {0x1p40L + 0.5L, 0x1p40L}, // 42 bits: the half unit is lost
        {0x1p40L + 3, 0x1p40L + 4},
        {1e12L, 1e12L}, // whole numbers up to 2^40 are exact
        // The ends of the 6-byte range keep their values, of either sign.
        {0x1p-128L, 0x1p-128L},
        {-0x1p-128L * (1 + 0x1p-39L), -0x1p-128L * (1 + 0x1p-39L)},
        {0x1p127L - 0x1p87L, 0x1p127L - 0x1p87L},
        {-(0x1p127L - 0x1p87L + 0x1p60L), -(0x1p127L - 0x1p87L)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        EXPECT_EQ(Real(c.x).value(), c.stored);
    }
}

TEST(Real, DecimalFractionsLoseTheirTailOnStore)
{
    // 0.9 keeps 40 bits of 0.1110011001100..., whose next bit is 0: slightly below 0.9.
    const Real r = 0.9;
    EXPECT_LT(r.value(), 0.9L);
    EXPECT_NEAR(static_cast<double>(r.value()), 0.9, 1e-12);
    EXPECT_NE(r.value(), 0.9L);
    // Storing is idempotent, arithmetic between stores is extended.
    EXPECT_EQ(Real(r.value()).value(), r.value());
    Real sum = r;
    sum += 0.1L;
    EXPECT_EQ(sum.value(), Real(r.value() + 0.1L).value());
}

TEST(Real, TinyMagnitudesBecomeZero)
{
    struct Case {
        Ext x;
        bool zero;
    };
    const Case cases[] = {
        {0x1p-128L, false}, // the smallest 6-byte real, about 2.94e-39
        {3e-39L, false},
        {2.9e-39L, true},
        {-2.9e-39L, true},
        {1e-45L, true},
        {std::numeric_limits<long double>::denorm_min(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        const Real r = c.x;
        if (c.zero)
            EXPECT_EQ(r.value(), 0);
        else
            EXPECT_NE(r.value(), 0);
    }
}

TEST(Real, FaultsAtTheStore)
{
    struct Case {
        Ext x;
        bool fault;
    };
    const Case cases[] = {
        {1.7e38L, false},
        {-1.7e38L, false},
        {0x1p127L - 0x1p87L, false}, // the largest 6-byte real, about 1.7014e38
        {1.71e38L, true},
        {-1.71e38L, true},
        {1e39L, true},
        {1e300L, true},
        {std::numeric_limits<long double>::infinity(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        if (!c.fault) {
            EXPECT_NEAR(static_cast<double>(Real(c.x).value() / c.x), 1.0, 0x1p-40);
            continue;
        }
        try {
            Real r = c.x;
            ADD_FAILURE() << "stored " << r.value();
        } catch (const FloatFault& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}

TEST(Real, FaultsAreFoundFromTheValuesAtTheOperation)
{
    const Ext zero = 0, minusOne = -1, big = 1e4000L;
    struct Case {
        const char* what;
        std::function<Ext()> compute;
        const char* fault;
    };
    const Case cases[] = {
        {"1/0", [&] { return 1 / zero; }, "Floating point division by zero"},
        {"-1/0", [&] { return minusOne / zero; }, "Floating point division by zero"},
        {"sqrt(-1)", [&] { return SquareRootOf(minusOne); }, "Invalid floating point operation"},
        {"0/0", [&] { return zero / zero; }, "Invalid floating point operation"},
        {"big*big", [&] { return big * big; }, "Floating point overflow"},
        {"big/(1/big)", [&] { return big / (1 / big); }, "Floating point overflow"},
        {"-big*big-big*big", [&] { return -big * big; }, "Floating point overflow"},
        // A fault ends the expression where it arises, even where the value would
        // have come back finite.
        {"1/(1/0)", [&] { return 1 / (1 / zero); }, "Floating point division by zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Real r = c.compute();
            ADD_FAILURE() << "stored " << r.value();
        } catch (const FloatFault& e) {
            EXPECT_STREQ(e.what(), c.fault);
        }
    }
    // An infinite operand (a typed number beyond the format) is carried on, and so
    // are NaN and infinity from + - *: the store raises them.
    const Ext infinite = std::numeric_limits<long double>::infinity();
    EXPECT_TRUE((infinite / zero).isInf());
    EXPECT_TRUE((infinite * 2).isInf());
    EXPECT_TRUE((infinite - infinite).isNan());
    EXPECT_TRUE((infinite * zero).isNan());
    EXPECT_THROW(Real(infinite * zero), FloatFault);
}

TEST(Real, UnderflowIsNoFault)
{
    const Ext tiny = 1e-4000L;
    const Real r = tiny * tiny;
    EXPECT_EQ(r.value(), 0);
}

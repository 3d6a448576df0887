// The life equation A * N^m = S0 + C * N^p solved by the scan root finder on
// 10 .. 10^12 cycles.
#include "numeric/SolveLife.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fatigue;

namespace {

// The root of the equation without a bearing term: (A / S0)^(-1/m).
Ext BareRoot(Real A, Real m, Real S0)
{
    return std::pow((Ext(A) / Ext(S0)).toLongDouble(), (-1 / Ext(m)).toLongDouble());
}

} // namespace

TEST(SolveLife, RootInsideTheIntervalComesOutLessThanOneCycleAboveIt)
{
    const Ext root = BareRoot(2305.9L, -0.2069L, 134);
    EXPECT_NEAR(static_cast<double>(root), static_cast<double>(938907.62L), 0.01L);
    const Real N = SolveLife(2305.9L, -0.2069L, 0, 0.153L, 134);
    EXPECT_GT(Ext(N), root);
    EXPECT_LT(Ext(N) - root, 1);
    EXPECT_NEAR(static_cast<double>(Ext(N)), static_cast<double>(938907.63L), 0.01L);
}

TEST(SolveLife, NoChangeOfSignGivesTheUpperEndExactly)
{
    // The acting stress is above the curve already at 10 cycles.
    EXPECT_EQ(Ext(SolveLife(2305.9L, -0.2069L, 0, 0.153L, 3000)), 1e12L);
}

TEST(SolveLife, RootBeyondTheIntervalIsFoundByTheFirstScan)
{
    // (424 / 1)^(1 / 0.2069) is about 5.1e12 cycles, past the interval's upper end.
    const Ext root = BareRoot(424, -0.2069L, 1);
    ASSERT_GT(root, 1e12L);
    ASSERT_LT(root, 1e14L);
    const Real N = SolveLife(424, -0.2069L, 0, 0.153L, 1);
    EXPECT_GT(Ext(N), 1e12L);
    EXPECT_NEAR(static_cast<double>(Ext(N) / root), static_cast<double>(1), 1e-9L);
}

// The step-scan root finder and its use for the power-law life equation.
#include "numeric/CheckedMath.h"
#include "numeric/ScanRoot.h"
#include "numeric/SolveLife.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

using namespace fatigue;

namespace {

// A balance function that counts its evaluations per scan (a scan starts where the
// argument does not move up from the previous evaluation).
struct Counted {
    std::function<Ext(Ext)> f;
    std::vector<long> perScan;
    Ext last = 0;
    Real operator()(Real t)
    {
        if (perScan.empty() || !(t.value() > last))
            perScan.push_back(0);
        ++perScan.back();
        last = t;
        return f(t);
    }
    long evaluations() const { return std::accumulate(perScan.begin(), perScan.end(), 0L); }
    int scans() const { return static_cast<int>(perScan.size()); }
};

} // namespace

TEST(BracketSignChange, OneScan)
{
    struct Case {
        const char* what;
        std::function<Ext(Ext)> f;
        long evaluations;
        Ext L, H; // -7 and -3: left as they were
    };
    // Grid 0, 1, 2, ... (100 steps over 0 .. 100), running on to 9999.
    const Case cases[] = {
        // The first evaluation can't end a scan (p is 0): a change of sign between the
        // first two grid points is found at the second evaluation.
        {"change before the first step", [](Ext t) { return t - 0.5L; }, 2, 0, 1},
        {"positive, then negative", [](Ext t) { return 0.5L - t; }, 2, 0, 1},
        {"change at 37.5", [](Ext t) { return t - 37.5L; }, 39, 37, 38},
        // The scan runs on past the end of the grid.
        {"change past the end", [](Ext t) { return t - 5000.5L; }, 5002, 5000, 5001},
        {"change in the last step", [](Ext t) { return t - 9998.5L; }, 10000, 9998, 9999},
        // 10000 evaluations reach 9999: the step from there to 10000 is never looked at.
        {"change beyond the last evaluation", [](Ext t) { return t - 9999.5L; }, 10000, -7, -3},
        {"no change at all", [](Ext) { return -1.0L; }, 10000, -7, -3},
        // A zero at a grid point gives the product 0 with both neighbours.
        {"zero at a grid point", [](Ext t) { return t - 50; }, 10000, -7, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counted f{c.f};
        Real L = -7, H = -3;
        BracketSignChange(f, 0, 100, 100, L, H);
        EXPECT_EQ(f.evaluations(), c.evaluations);
        EXPECT_EQ(L.value(), c.L);
        EXPECT_EQ(H.value(), c.H);
    }
}

TEST(ScanRoot, EdgeCases)
{
    struct Case {
        const char* what;
        std::function<Ext(Ext)> f;
        Ext low, high; // the result lies in (low, high]
        long evaluations; // 0: not checked
        long firstScan; // evaluations of the first scan
    };
    const Ext e = 0.001L;
    const Case cases[] = {
        // No change of sign: L and H never move, so every pass would repeat the first
        // scan of 10000 evaluations; the result is exactly H0 after that one scan.
        {"negative from the start", [](Ext) { return -1.0L; }, 100 - e, 100, 10000, 10000},
        {"zero at a grid point", [](Ext t) { return t - 50; }, 100 - e, 100, 10000, 10000},
        // The only change of sign lies past H0: found by the first scan, result above H0.
        {"root past H0", [](Ext t) { return t - 5000.5L; }, 5000.5L, 5000.5L + e, 0, 5002},
        // A change of sign before the first grid step: the interval becomes [L0, L0 + s].
        {"root in the first step", [](Ext t) { return t - 0.5L; }, 0.5L, 0.5L + e, 0, 2},
        {"ordinary root", [](Ext t) { return 100 * Exp(-t / 20) - 1; }, 20 * Ln(100.0L), 20 * Ln(100.0L) + e, 0, 94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counted f{c.f};
        const Real r = ScanRoot(f, 0, 100, e);
        EXPECT_GT(r.value(), c.low);
        EXPECT_LE(r.value(), c.high);
        ASSERT_FALSE(f.perScan.empty());
        EXPECT_EQ(f.perScan[0], c.firstScan);
        if (c.evaluations) {
            EXPECT_EQ(f.evaluations(), c.evaluations);
            EXPECT_EQ(f.scans(), 1);
            EXPECT_EQ(r.value(), 100); // exactly H0
        }
    }
}

TEST(ScanRoot, EachPassNarrowsTheIntervalAHundredfold)
{
    // Width 100 down to below 0.001: 100 -> 1 -> 0.01 -> 0.0001, three passes.
    Counted f{[](Ext t) { return t - 37.123456L; }};
    const Real r = ScanRoot(f, 0, 100, 0.001);
    EXPECT_EQ(f.scans(), 3);
    EXPECT_GT(r.value(), 37.123456L);
    EXPECT_LE(r.value(), 37.123456L + 0.0001L * 1.01L);
}

namespace {

// The life equation as its callers state it: A*N^m - C*N^p - S0.
Ext LifeBalance(Real A, Real m, Real C, Real p, Real S0, Ext x) { return A * Exp(m * Ln(x)) - C * Exp(p * Ln(x)) - S0; }

} // namespace

TEST(SolveLife, OrdinaryJointNeedsSevenPassesAndEndsJustPastTheRoot)
{
    const Real A = 2305.9, m = -0.2069, C = 0, p = 0, S0 = 134;
    const Real N = SolveLife(A, m, C, p, S0);
    const Ext root = std::pow(2305.9L / 134, 1 / 0.2069L); // 938907.62...
    EXPECT_GE(N.value(), 938907.63L);
    EXPECT_LT(N.value(), 938907.64L);
    EXPECT_GT(N.value(), root);
    EXPECT_LT(N.value() - root, 1);

    // The same equation through the scan: seven passes, the last one found the root.
    Counted f{[&](Ext x) { return LifeBalance(A, m, C, p, S0, x); }};
    EXPECT_EQ(ScanRoot(f, 10, 1e12L, 1).value(), N.value());
    EXPECT_EQ(f.scans(), 7);
    EXPECT_LT(f.evaluations(), 1000);
    for (long evaluations : f.perScan) // a root inside the interval: at most 101 a pass
        EXPECT_LE(evaluations, 101);
}

TEST(SolveLife, ActingStressAboveTheCurveFromTheStartGivesTenToTheTwelfth)
{
    const Real A = 2305.9, m = -0.2069, C = 0, p = 0, S0 = 3000;
    ASSERT_LT(LifeBalance(A, m, C, p, S0, 10), 0); // f(10) is already negative
    EXPECT_EQ(SolveLife(A, m, C, p, S0).value(), 1e12L);
}

TEST(SolveLife, RootPastTenToTheTwelfthIsFoundByTheFirstScan)
{
    // S0 chosen so that the curve meets it at 5e12 cycles.
    const Real A = 2305.9, m = -0.2069, C = 0, p = 0;
    const Real S0 = A * Exp(m * Ln(5e12L));
    const Ext root = Exp(Ln(S0 / A) / m);
    const Real N = SolveLife(A, m, C, p, S0);
    EXPECT_GT(N.value(), 1e12L);
    EXPECT_GE(N.value(), root);
    // Grid points near 5e12 are 6-byte reals 8 cycles apart: the result is the grid
    // point just past the root of the last pass that could still move.
    EXPECT_LT(N.value() - root, 200);
}

TEST(SolveLife, GrowingActingStressShortensTheLife)
{
    // The acting stress S0 + C*N^p grows with N: the root comes earlier than for C = 0.
    const Real A = 2305.9, m = -0.2069, S0 = 134;
    const Real level = SolveLife(A, m, 0, 0.153, S0);
    const Real growing = SolveLife(A, m, 0.063L * 20, 0.153, S0);
    EXPECT_LT(growing.value(), level.value());
    EXPECT_GT(LifeBalance(A, m, 0.063L * 20, 0.153, S0, growing.value() - 1), 0);
    EXPECT_LE(LifeBalance(A, m, 0.063L * 20, 0.153, S0, growing.value()), 0);
}

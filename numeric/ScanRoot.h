#pragma once
// The step-scan root finder of the life and amplitude equations: scan the interval
// on a grid of 100 steps for a change of sign of F, narrow the interval to the step
// where it changed, and scan again until it is narrower than the tolerance. No
// derivative, no error: an equation without a change of sign yields H0.
//
// The number type is Real for the labs (every grid point and value stored, so each
// step rounds as the reports need); a plain type such as long double gives the same
// scan without the stores, for comparisons.
#include "numeric/Real.h"

#include <type_traits>

namespace fatigue {

// One scan from `start` in `count` steps of (end - start) / count, running on for
// at most 10000 evaluations. On a strict change of sign L and H become the step
// that holds it; otherwise both are left as they were.
template <class Number = Real, class F>
void BracketSignChange(F&& f, std::type_identity_t<Number> start, std::type_identity_t<Number> end, int count,
                       Number& L, Number& H)
{
    Number t = start;
    Number p = 0;
    const Number s = (end - start) / count;
    for (int i = 0; i < 10000; ++i) {
        const Number value = f(static_cast<Number>(t));
        if (value * p < 0) {
            L = t - s;
            H = t;
            return;
        }
        t = t + s;
        p = value;
    }
}

// The upper end of the final interval, after at most 100 scans.
template <class Number = Real, class F>
Number ScanRoot(F&& f, std::type_identity_t<Number> L0, std::type_identity_t<Number> H0, std::type_identity_t<Number> e)
{
    Number L = L0;
    Number H = H0;
    for (int pass = 0; pass < 100; ++pass) {
        const Number lowBefore = L, highBefore = H;
        BracketSignChange<Number>(f, L, H, 100, L, H);
        if (H - L < e)
            break;
        // A scan that found no change of sign left L and H as they were: every later
        // pass would repeat the very same scan and end the same way, so H is already
        // the result the remaining passes would give (an equation without a root
        // yields H0). Stopping here spares a student up to 99 identical scans of
        // 10000 evaluations each.
        if (L == lowBefore && H == highBefore)
            break;
    }
    return H;
}

} // namespace fatigue

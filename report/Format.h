#pragma once
// The report's number forms: number(x, w, d) is x:w:d, fixed point with d decimals
// right-aligned in at least w characters; integer(n) is the shortest decimal form.
#include "numeric/Real.h"

#include <cstdint>
#include <string>

namespace fatigue {

// Fixed-point form of x. The rounding to d decimals is half away from zero, taken on
// the decimal expansion of |x| carried to 18 significant digits (17 decimal places
// below 10); a negative x keeps its minus sign even when its digits round to zero.
std::string FormatFixed(Ext x, int width, int decimals);
// The same form appended to `out`.
void AppendFixed(std::string& out, Ext x, int width, int decimals);

std::string FormatInteger(std::int64_t n);

// x rounded to a whole number with its last two digits then set to zero: the
// fixed-point text x:16:0 loses its last two characters and gets "00" instead.
Real RoundToHundreds(Real x);

} // namespace fatigue

#pragma once
// Numeric helpers shared by the lab calculations. Every fault is raised as a
// FloatFault with the hardware's wording; no NaN or infinity leaves these helpers.
#include "numeric/Real.h"

#include <cstdint>

namespace fatigue {

// Decimal logarithm, ln x / ln 10, rounded to 6-byte-real precision.
Real Lg(Real x);
// base raised to exponent (the exponent comes first), as exp(exponent * ln base).
Real Power(Real exponent, Real base);

// Checked extended-precision functions for use inside formulas (not rounded).
Ext Ln(Ext x); // x = 0: division by zero; x < 0: invalid operation
Ext Exp(Ext x); // too large: overflow; tiny results become 0
Ext Sqrt(Ext x); // x < 0: invalid operation
Ext PowExt(Ext base, Ext exponent); // base^exponent as exp(exponent * ln base)

// Whole-number conversions of the calculations: Round takes halves to the even
// neighbour, Trunc cuts towards zero; a value outside 64 bits is an invalid operation.
std::int64_t Round(Ext x);
std::int64_t Trunc(Ext x);

} // namespace fatigue

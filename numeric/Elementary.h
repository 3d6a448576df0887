#pragma once
// The natural logarithm and the exponential in the extended model, the project's own
// algorithms built from its exactly rounded operations (table steps, a short series,
// the large parts summed exactly), so that every platform gets the same bits, and
// within a small fraction of a unit in the last place of the exact value. Unchecked:
// ln of a negative number is NaN, ln 0 is -infinity, a too large exponential is
// infinity; CheckedMath raises those as faults.
#include "numeric/Extended.h"

namespace fatigue {

Ext NaturalLog(Ext x);
Ext Exponential(Ext x);

} // namespace fatigue

#pragma once
// Every report line is one print statement, its values computed before it. A few
// values can fault only where their field stands on the line (the Lg of a life that
// rounded to 0, a life beyond the largest real): a report broken off there keeps the
// line as far as it went, the fields before the faulting one. ComputeOrCut computes
// such a value; on a fault it writes the items that stand before its field, leaves
// the line open and passes the fault on, so the file ends exactly where it would
// have had the line been written field by field.
#include "numeric/Faults.h"
#include "report/ResultFile.h"

#include <string_view>

namespace fatigue {

namespace cut_line {
inline void Put(ResultFile& f, std::string_view text) { f.text(text); }
inline void Put(ResultFile& f, const Fixed& item) { f.number(item.x, item.width, item.decimals); }
inline void Put(ResultFile& f, const Whole& item) { f.integer(item.n); }
inline void Put(ResultFile& f, const Blanks& item) { f.blanks(item.n); }
} // namespace cut_line

template <class Compute, class... Before>
auto ComputeOrCut(ResultFile& f, Compute&& compute, const Before&... before) -> decltype(compute())
{
    try {
        return compute();
    } catch (const FloatFault&) {
        // The stored items before it are written as they were before the value
        // was reached.
        (cut_line::Put(f, before), ...);
        throw;
    }
}

} // namespace fatigue

/*
 * Turns the floating-point status flags that arithmetic leaves behind into C++ exceptions: clear
 * the flags, calculate, then check.
 */
#include "report/Faults.h"

#include <cfenv>
#include <cstring>

namespace fatigue {

static const char* FaultText(FloatFault::Kind kind)
{
    switch (kind) {
    case FloatFault::InvalidOperation: return "Invalid floating point operation";
    case FloatFault::DivisionByZero: return "Floating point division by zero";
    case FloatFault::Overflow: break;
    }
    return "Floating point overflow";
}

FloatFault::FloatFault(Kind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}

OutputError::OutputError(int errnum) : std::runtime_error(std::strerror(errnum)), code_(errnum) {}

void ClearFloatFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void CheckFloatFlags()
{
    // Underflow and inexact are left out, so ordinary rounding throws nothing.
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised == 0)
        return;
    // Cleared before throwing, or the next check would report the same fault again.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Only one fault is thrown: with invalid and overflow both raised, invalid wins.
    if (raised & FE_DIVBYZERO)
        throw FloatFault(FloatFault::DivisionByZero);
    if (raised & FE_INVALID)
        throw FloatFault(FloatFault::InvalidOperation);
    throw FloatFault(FloatFault::Overflow);
}

} // namespace fatigue

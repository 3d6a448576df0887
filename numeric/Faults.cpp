#include "numeric/Faults.h"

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

FloatFault::FloatFault(Kind kind) : std::runtime_error(FaultText(kind)), kind_(kind) { }

OutputError::OutputError(int errnum) : std::runtime_error(std::strerror(errnum)), code_(errnum) { }

OutputError::OutputError(int errnum, const std::string& message) : std::runtime_error(message), code_(errnum) { }

namespace {

#if defined(__x86_64__) || defined(__i386__)
// feclearexcept saves and reloads the whole x87 environment, which cost more than
// the logarithms and exponentials the checks guard, so the registers are cleared
// directly. FNCLEX also drops the denormal-operand and stack-fault bits, which
// nothing tests.
void ClearFlags()
{
    if (detail::X87Status() & FE_ALL_EXCEPT)
        __asm__ volatile("fnclex");
    unsigned csr = detail::SseStatus();
    if (csr & FE_ALL_EXCEPT) {
        csr &= ~static_cast<unsigned>(FE_ALL_EXCEPT);
        __asm__ volatile("ldmxcsr %0" : : "m"(csr));
    }
}
#elif defined(FE_ALL_EXCEPT)
void ClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
#else
void ClearFlags() { }
#endif

} // namespace

void ClearFloatFlags() { ClearFlags(); }

void detail::RaiseFault(int raised)
{
    ClearFlags();
    if (raised & FE_DIVBYZERO)
        throw FloatFault(FloatFault::DivisionByZero);
    if (raised & FE_INVALID)
        throw FloatFault(FloatFault::InvalidOperation);
    throw FloatFault(FloatFault::Overflow);
}

} // namespace fatigue

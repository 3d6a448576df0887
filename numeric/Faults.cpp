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

FloatFault::FloatFault(Kind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}

OutputError::OutputError(int errnum) : std::runtime_error(std::strerror(errnum)), code_(errnum) {}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// The flags live in the x87 status word (extended arithmetic) and in MXCSR (double
// and float arithmetic). The checks of the solver's balance functions run several
// times per evaluation, so they read and clear both registers directly:
// feclearexcept saves and reloads the whole x87 environment, which cost more than
// the logarithms and exponentials it guards. FNCLEX also drops the denormal-operand
// and stack-fault bits, which nothing tests.
unsigned X87Status()
{
    unsigned short sw;
    __asm__ volatile("fnstsw %0" : "=a"(sw));
    return sw;
}

unsigned SseStatus()
{
    unsigned csr;
    __asm__ volatile("stmxcsr %0" : "=m"(csr));
    return csr;
}

int RaisedFlags() { return static_cast<int>(X87Status() | SseStatus()) & FE_ALL_EXCEPT; }

void ClearFlags()
{
    if (X87Status() & FE_ALL_EXCEPT)
        __asm__ volatile("fnclex");
    unsigned csr = SseStatus();
    if (csr & FE_ALL_EXCEPT) {
        csr &= ~static_cast<unsigned>(FE_ALL_EXCEPT);
        __asm__ volatile("ldmxcsr %0" : : "m"(csr));
    }
}
#else
int RaisedFlags() { return std::fetestexcept(FE_ALL_EXCEPT); }
void ClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
#endif

} // namespace

void ClearFloatFlags() { ClearFlags(); }

void CheckFloatFlags()
{
    const int raised = RaisedFlags() & (FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised == 0)
        return;
    ClearFlags();
    if (raised & FE_DIVBYZERO)
        throw FloatFault(FloatFault::DivisionByZero);
    if (raised & FE_INVALID)
        throw FloatFault(FloatFault::InvalidOperation);
    throw FloatFault(FloatFault::Overflow);
}

} // namespace fatigue

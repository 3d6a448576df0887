#pragma once
// The two ways a lab run can fail: a floating-point fault in the arithmetic, or an
// output error on the result file. Both end the running command at once; the
// lab-run sequence reports the text in the standard error box.
#include <cfenv>
#include <stdexcept>
#include <string>

namespace fatigue {

class FloatFault : public std::runtime_error {
public:
    enum Kind { InvalidOperation, DivisionByZero, Overflow };
    explicit FloatFault(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class OutputError : public std::runtime_error {
public:
    // Carries the system's description of the failure (strerror of errnum) alone.
    explicit OutputError(int errnum);
    // Carries a message that says which file and why; errnum is the system's code of
    // the cause (or the nearest one when the program itself refused the file).
    OutputError(int errnum, const std::string& message);
    int code() const { return code_; }

private:
    int code_;
};

// Clears the floating-point status flags; a calculation starts from a clean state.
void ClearFloatFlags();

namespace detail {

#if defined(__x86_64__) || defined(__i386__)
// The flags live in the x87 status word (extended arithmetic) and in MXCSR (double
// and float arithmetic); both are read directly, as <cfenv>'s FE_ bits. The memory
// clobber keeps the compiler from moving stores of results across the reading.
inline unsigned X87Status()
{
    unsigned short sw;
    __asm__ volatile("fnstsw %0" : "=a"(sw) : : "memory");
    return sw;
}

inline unsigned SseStatus()
{
    unsigned csr;
    __asm__ volatile("stmxcsr %0" : "=m"(csr) : : "memory");
    return csr;
}

inline int RaisedFlags() { return static_cast<int>(X87Status() | SseStatus()) & FE_ALL_EXCEPT; }
#elif defined(FE_DIVBYZERO)
inline int RaisedFlags() { return std::fetestexcept(FE_ALL_EXCEPT); }
#else
// No status flags at all (WebAssembly): nothing is ever recorded.
#define FE_DIVBYZERO 4
#define FE_INVALID 1
#define FE_OVERFLOW 8
inline int RaisedFlags() { return 0; }
#endif

// Clears the flags and throws the fault of the highest rank among `raised`.
[[noreturn]] void RaiseFault(int raised);

} // namespace detail

// Raises the fault that the status flags record since the last clear (division by
// zero, then invalid operation, then overflow), clearing them. Underflow and
// inexact results are not faults: tiny values simply become zero. The solvers check
// several times per evaluation of their equations, so the test of the flags is
// inline; only a fault leaves it.
inline void CheckFloatFlags()
{
    if (const int raised = detail::RaisedFlags() & (FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW))
        detail::RaiseFault(raised);
}

} // namespace fatigue

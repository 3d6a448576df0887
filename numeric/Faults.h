#pragma once
// The two ways a lab run can fail: a floating-point fault in the arithmetic, or an
// output error on the result file. Both end the running command at once; the
// lab-run sequence reports the text in the standard error box.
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
    // Carries the system's description of the failure (strerror of errnum).
    explicit OutputError(int errnum);
    int code() const { return code_; }

private:
    int code_;
};

// Clears the floating-point status flags; a calculation starts from a clean state.
void ClearFloatFlags();
// Raises the fault that the status flags record since the last clear (division by
// zero, then invalid operation, then overflow), clearing them. Underflow and
// inexact results are not faults: tiny values simply become zero.
void CheckFloatFlags();

} // namespace fatigue

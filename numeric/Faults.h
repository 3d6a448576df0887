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
    // Carries the system's description of the failure (strerror of errnum) alone.
    explicit OutputError(int errnum);
    // Carries a message that says which file and why; errnum is the system's code of
    // the cause (or the nearest one when the program itself refused the file).
    OutputError(int errnum, const std::string& message);
    int code() const { return code_; }

private:
    int code_;
};

} // namespace fatigue

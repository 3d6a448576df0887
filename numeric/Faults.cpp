/*
 * Builds the exceptions, fixing each one's message at construction and keeping the kind or error
 * code beside it for the handler.
 */
#include "numeric/Faults.h"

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

// The base class copies the text at once, so a later strerror call cannot change it.
OutputError::OutputError(int errnum) : std::runtime_error(std::strerror(errnum)), code_(errnum) { }

OutputError::OutputError(int errnum, const std::string& message) : std::runtime_error(message), code_(errnum) { }

} // namespace fatigue

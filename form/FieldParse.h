#pragma once
// Parsing of the numeric edit fields: the value a field stores for its text, and the
// 1-based position of the first character that breaks the rules (0 for success).
// Texts that break the rules still deliver a value: the digits read so far taken
// together as one unsigned whole number.
#include "numeric/Real.h"

#include <cstdint>
#include <string_view>

namespace fatigue {

struct RealParse {
    Ext value = 0; // not yet rounded: storing it may be the overflow fault
    int errorPos = 0;
};

struct WholeParse {
    std::uint32_t value = 0; // as a signed variable stores it: bit pattern kept
    int errorPos = 0;
};

RealParse ParseReal(std::string_view text);
WholeParse ParseWhole(std::string_view text);

} // namespace fatigue

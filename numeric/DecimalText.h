#pragma once
// The value of a decimal text in the extended format, exactly rounded: to nearest,
// ties to even, with gradual underflow into the denormals, a too large value as
// infinity and a too small one as zero, both keeping the sign. The same bits on every
// platform, whatever the C library's own reading would give.
#include "numeric/Extended.h"

#include <string_view>

namespace fatigue {

// The text's longest leading number of the shape
//     [+|-] digits [. digits] [(E|e) [+|-] digits]
// with at least one digit before or after the point (no blanks, no hexadecimal, no
// names such as "inf"); what follows it is not read, and a text without such a number
// is 0. Any number of digits is read exactly. An exponent beyond +-10^17 counts as
// that far: every value there is already zero or infinite.
Ext DecimalToExt(std::string_view text);

} // namespace fatigue

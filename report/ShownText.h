#pragma once
// Texts a person typed, as a message or a summary table quotes them: on one line,
// nothing in them that a terminal or a message box would act on, never longer than
// the place they are quoted in.
#include <cstddef>
#include <string>
#include <string_view>

namespace fatigue {

// `utf8` with its control characters made visible as escapes (\r, \n, \t, \x1B,
// \u0085 for the C1 controls and the line and paragraph separators) and each byte
// that is not UTF-8 as \xHH; when the result has more than `maxCharacters`
// characters it is cut to that many, the last one an ellipsis "…".
std::string ShownText(std::string_view utf8, size_t maxCharacters);

// How long a quoted file name or typed text may be in a message.
constexpr size_t kQuotedLength = 80;

} // namespace fatigue

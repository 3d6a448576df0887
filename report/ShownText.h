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

// The characters of a UTF-8 text: the columns it takes on a fixed-pitch terminal.
size_t Characters(std::string_view utf8);

// `text` with blanks after it up to `width` characters, for a column of a table.
std::string Padded(const std::string& text, size_t width);

// How long a quoted file name or typed text may be in a message.
constexpr size_t kQuotedLength = 80;

} // namespace fatigue

#pragma once
#include <string>
#include <string_view>

namespace fatigue {

// UTF-8 text to Windows Cyrillic (cp1251) bytes. A character that cp1251 can't hold,
// or a byte that is not valid UTF-8, becomes "?".
std::string ToCp1251(std::string_view utf8);
// The same bytes appended to `out`.
void AppendCp1251(std::string& out, std::string_view utf8);
// cp1251 bytes to UTF-8, for showing a report on screen.
std::string FromCp1251(std::string_view bytes);

} // namespace fatigue

#pragma once
// The report's number and text forms as they were made before the writer did them
// itself: number(x, w, d) from glibc's exact %.119Le expansion, and the cp1251 text
// through one iconv call per piece. They are kept as the oracles the faster forms are
// compared with, value for value and byte for byte.
#include "numeric/Real.h"

#include <string>
#include <string_view>

namespace testing_support {

std::string FormatFixedReference(fatigue::Ext x, int width, int decimals);
std::string ToCp1251Reference(std::string_view utf8);
std::string FromCp1251Reference(std::string_view bytes);

} // namespace testing_support

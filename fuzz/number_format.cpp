// number(x, w, d) against an independent reading: the printed field is right-aligned
// in at least w characters, has exactly d decimals, and reads back within half a unit
// of the last decimal of x (the 18-digit step may move it by a few units of the 18th
// digit more); and byte for byte against the expansion method through glibc's
// %.119Le. integer(n) reads back as n.
#include "report/Format.h"
#include "support/ReferenceForms.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace fatigue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < sizeof(double) + 2)
        return 0;
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    const int width = data[sizeof raw] % 18;
    const int decimals = data[sizeof raw + 1] % 5;
    const long double x = raw;
    // The reports stay below 10^36; keep to that range.
    if (!std::isfinite(x) || std::fabs(x) >= 1e30L)
        return 0;

    const std::string text = FormatFixed(x, width, decimals);
    if (text != testing_support::FormatFixedReference(x, width, decimals))
        std::abort();
    if (static_cast<int>(text.size()) < width)
        std::abort();
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || (first > 0 && static_cast<int>(text.size()) != width))
        std::abort();
    const std::string field = text.substr(first);
    const size_t point = field.find('.');
    if (decimals == 0 ? point != std::string::npos : field.size() - point - 1 != static_cast<size_t>(decimals))
        std::abort();
    if ((x < 0) != (field[0] == '-'))
        std::abort();
    const long double back = std::strtold(field.c_str(), nullptr);
    const long double unit = std::pow(10.0L, -decimals);
    // The 18-digit step may round up to half a unit of the 17th decimal (below 10) or
    // of the 18th significant digit first.
    const long double slack = std::fmax(std::fabs(x), 1.0L) * 1e-17L;
    if (std::fabs(back - x) > unit / 2 + slack)
        std::abort();

    std::int64_t n;
    std::memcpy(&n, data, sizeof n);
    if (std::strtoll(FormatInteger(n).c_str(), nullptr, 10) != n)
        std::abort();
    return 0;
}

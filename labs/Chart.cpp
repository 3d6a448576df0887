#include "labs/Chart.h"

#include "report/Format.h"

namespace fatigue {

std::string ChartReading(double value, int decimals)
{
    if (decimals != kAsTyped)
        return FormatFixed(value, 0, decimals);
    // As typed: the digits the value has, without trailing zeros.
    std::string text = FormatFixed(value, 0, 6);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace fatigue

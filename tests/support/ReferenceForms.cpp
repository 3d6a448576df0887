#include "support/ReferenceForms.h"

#include "support/Iconv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {

// Adds one unit to the last digit of a decimal digit string, carrying leftwards.
void IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The exact decimal expansion of a positive long double: ax = 0.digits * 10^(point).
struct Expansion {
    std::string digits;
    int point = 0;
};

Expansion Expand(fatigue::Ext ax)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.119Le", ax.toLongDouble());
    Expansion e;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            e.digits += *p;
    e.point = std::atoi(p + 1) + 1;
    return e;
}

// The digits of the expansion scaled by 10^places, rounded half away from zero to a
// whole number.
std::string ScaledDigits(const Expansion& e, int places)
{
    const int keep = e.point + places;
    if (keep < 0)
        return "0";
    std::string digits = e.digits.substr(0, std::min<size_t>(keep, e.digits.size()));
    while (static_cast<int>(digits.size()) < keep)
        digits += '0';
    const bool roundUp = static_cast<size_t>(keep) < e.digits.size() && e.digits[keep] >= '5';
    if (digits.empty())
        digits.assign(1, '0');
    if (roundUp)
        IncrementDigits(digits);
    return digits;
}

} // namespace

std::string FormatFixedReference(fatigue::Ext x, int width, int decimals)
{
    const bool negative = x < 0;
    const fatigue::Ext ax = fatigue::Abs(x);
    std::string digits = "0"; // |x| scaled by 10^decimals, as a whole number
    if (ax != 0) {
        // First the 18-significant-digit expansion: 17 places below 10, fewer above.
        const Expansion e = Expand(ax);
        const int magnitude = e.point - 1; // decimal exponent of the leading digit
        const int places = 17 - std::max(magnitude, 0);
        digits = ScaledDigits(e, places);
        // Then the report's own rounding to the requested decimals.
        const int drop = places - decimals;
        if (drop > 0) {
            const bool roundUp = static_cast<int>(digits.size()) >= drop && digits[digits.size() - drop] >= '5';
            digits = static_cast<int>(digits.size()) > drop ? digits.substr(0, digits.size() - drop) : "0";
            if (roundUp)
                IncrementDigits(digits);
        } else {
            digits.append(-drop, '0');
        }
    }
    while (static_cast<int>(digits.size()) <= decimals)
        digits.insert(digits.begin(), '0');
    std::string out = negative ? "-" : "";
    out += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) {
        out += '.';
        out += digits.substr(digits.size() - decimals);
    }
    if (static_cast<int>(out.size()) < width)
        out.insert(0, width - out.size(), ' ');
    return out;
}

std::string ToCp1251Reference(std::string_view utf8)
{
    static fatigue::IconvConversion conversion("CP1251", "UTF-8");
    std::string out;
    conversion.append(out, utf8);
    return out;
}

std::string FromCp1251Reference(std::string_view bytes)
{
    static fatigue::IconvConversion conversion("UTF-8", "CP1251");
    std::string out;
    conversion.append(out, bytes);
    return out;
}

} // namespace testing_support

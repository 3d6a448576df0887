#include "form/FieldParse.h"

#include "numeric/DecimalText.h"

#include <string>

namespace fatigue {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

RealParse ParseReal(std::string_view text)
{
    size_t i = 0;
    const size_t n = text.size();
    std::string digits; // every digit read, for the value delivered with an error
    auto failAt = [&](size_t index) {
        RealParse r;
        r.errorPos = static_cast<int>(index) + 1;
        // The digits as one whole number, rounded like any number: huge ones stay
        // exact enough for the store to decide whether they fit.
        r.value = digits.empty() ? 0 : DecimalToExt(digits);
        return r;
    };
    while (i < n && text[i] == ' ')
        ++i;
    const size_t numberStart = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i >= n)
        return failAt(i); // empty, blanks only, or a lone sign
    while (i < n && IsDigit(text[i]))
        digits += text[i++];
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            digits += text[i++];
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= n || !IsDigit(text[i]))
            return failAt(i);
        while (i < n && IsDigit(text[i]))
            digits += text[i++];
    }
    if (i < n)
        return failAt(i);

    // A valid text. The point is the only decimal mark, whatever locale the desktop
    // toolkit has set; a mantissa without digits ([.], [E5]) reads as 0.
    RealParse r;
    r.value = DecimalToExt(text.substr(numberStart));
    return r;
}

WholeParse ParseWhole(std::string_view text)
{
    size_t i = 0;
    const size_t n = text.size();
    std::uint64_t value = 0;
    bool negative = false;
    auto result = [&](size_t errorIndex) {
        WholeParse r;
        r.value = static_cast<std::uint32_t>(value);
        r.errorPos = static_cast<int>(errorIndex) + 1;
        return r;
    };
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && text[i] == '$') {
        ++i;
        if (i >= n)
            return result(i);
        for (; i < n; ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0 || value > 0x0FFFFFFF)
                return result(i);
            value = value * 16 + d;
        }
        if (value > 0x7FFFFFFF)
            return result(n);
    } else {
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        if (i >= n)
            return result(i);
        for (; i < n; ++i) {
            if (!IsDigit(text[i]) || value > 214748364)
                return result(i);
            value = value * 10 + (text[i] - '0');
        }
        if (value > (negative ? 0x80000000ULL : 0x7FFFFFFFULL))
            return result(n);
    }
    WholeParse r;
    r.value = static_cast<std::uint32_t>(negative ? (0 - value) : value);
    return r;
}

} // namespace fatigue

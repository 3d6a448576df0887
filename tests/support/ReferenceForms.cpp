#include "support/ReferenceForms.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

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

// One iconv conversion descriptor per direction, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert between UTF-8 and CP1251");
    }
    ~Converter() { iconv_close(cd_); }

    // Converts the whole input; on a character it can't convert it writes "?" and
    // skips one input character (a whole UTF-8 sequence where there is one).
    std::string convert(std::string_view in, bool inputIsUtf8)
    {
        std::string out;
        out.reserve(in.size() * 2);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buf[512];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, dst - buf);
            if (r != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            out += '?';
            size_t skip = 1;
            if (inputIsUtf8 && errno == EILSEQ) {
                const unsigned char lead = static_cast<unsigned char>(*src);
                const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
                // Skip a whole well-formed sequence, or just the bad byte.
                bool wellFormed = len <= srcLeft;
                for (size_t i = 1; wellFormed && i < len; ++i)
                    wellFormed = (static_cast<unsigned char>(src[i]) & 0xC0) == 0x80;
                skip = wellFormed ? len : 1;
            }
            if (skip > srcLeft)
                skip = srcLeft;
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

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
    static Converter conv("CP1251", "UTF-8");
    return conv.convert(utf8, true);
}

std::string FromCp1251Reference(std::string_view bytes)
{
    static Converter conv("UTF-8", "CP1251");
    return conv.convert(bytes, false);
}

} // namespace testing_support

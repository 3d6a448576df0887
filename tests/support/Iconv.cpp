/*
 * Holds one iconv descriptor from construction to destruction and feeds input through it in pieces
 * of up to 512 output bytes, putting a "?" and stepping forward wherever iconv stops on input it
 * can't take.
 */
#include "support/Iconv.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace fatigue {

IconvConversion::IconvConversion(const char* to, const char* from)
    : cd_(iconv_open(to, from)), fromUtf8_(std::strcmp(from, "UTF-8") == 0)
{
    if (cd_ == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
}

// A failed open throws from the constructor, so this never runs on an invalid descriptor.
IconvConversion::~IconvConversion() { iconv_close(static_cast<iconv_t>(cd_)); }

void IconvConversion::append(std::string& out, std::string_view in)
{
    const auto cd = static_cast<iconv_t>(cd_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[512];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Appended before the result is looked at, because iconv may have converted some
        // characters before it stopped.
        out.append(buf, dst - buf);
        if (r != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        out += '?';
        size_t skip = 1;
        if (fromUtf8_ && errno == EILSEQ) {
            const unsigned char lead = static_cast<unsigned char>(*src);
            // With lead 0xE2 the length is 3: two continuation bytes after it make one "?" for all
            // three, while 0xE2 followed by "A" skips just 0xE2 and keeps the "A".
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
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
}

} // namespace fatigue

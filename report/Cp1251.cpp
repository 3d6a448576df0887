#include "report/Cp1251.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace fatigue {
namespace {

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

std::string ToCp1251(std::string_view utf8)
{
    static Converter conv("CP1251", "UTF-8");
    return conv.convert(utf8, true);
}

std::string FromCp1251(std::string_view bytes)
{
    static Converter conv("UTF-8", "CP1251");
    return conv.convert(bytes, false);
}

} // namespace fatigue

// The field parser against its own rules: an error position inside the text or just
// after it, success only for texts of the accepted shape, and the stored value of a
// valid real equal to the C library's reading of the same text.
#include "form/FieldParse.h"

#include <cstdlib>
#include <regex>
#include <string>

using namespace fatigue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const RealParse r = ParseReal(text);
    if (r.errorPos < 0 || r.errorPos > static_cast<int>(size) + 1)
        std::abort();
    static const std::regex realShape(R"( *[+-]?(\d*(\.\d*)?([eE][+-]?\d+)?))");
    std::smatch m;
    const bool shaped = std::regex_match(text, m, realShape) && !m[1].str().empty();
    if ((r.errorPos == 0) != shaped)
        std::abort();
    if (r.errorPos == 0 && m[1].str().find_first_of("0123456789") < m[1].str().find_first_of("eE")) {
        const long double expected = std::strtold(text.c_str(), nullptr);
        if (!(r.value == expected))
            std::abort();
    }

    const WholeParse w = ParseWhole(text);
    if (w.errorPos < 0 || w.errorPos > static_cast<int>(size) + 1)
        std::abort();
    if (w.errorPos == 0) {
        static const std::regex wholeShape(R"( *([+-]?\d+|\$[0-9A-Fa-f]+))");
        if (!std::regex_match(text, wholeShape))
            std::abort();
        const std::string body = text.substr(text.find_first_not_of(' '));
        const long long expected =
            body[0] == '$' ? std::strtoll(body.c_str() + 1, nullptr, 16) : std::strtoll(body.c_str(), nullptr, 10);
        if (static_cast<std::int32_t>(w.value) != expected)
            std::abort();
    }
    return 0;
}

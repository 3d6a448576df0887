#pragma once
// A conversion between two encodings by the C library's iconv, walking over what it
// can't convert: the reference the tests hold the program's own cp1251 converter to.
#include <string>
#include <string_view>

namespace fatigue {

class IconvConversion {
public:
    // Throws std::runtime_error when the library has no such conversion.
    IconvConversion(const char* to, const char* from);
    ~IconvConversion();
    IconvConversion(const IconvConversion&) = delete;
    IconvConversion& operator=(const IconvConversion&) = delete;

    // Converts the whole of `in` onto the end of `out`. A character it can't convert
    // becomes "?" and is skipped: a whole well-formed sequence when the input is
    // UTF-8, otherwise the one byte.
    void append(std::string& out, std::string_view in);

private:
    void* cd_; // the iconv_t
    bool fromUtf8_;
};

} // namespace fatigue

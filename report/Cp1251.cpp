#include "report/Cp1251.h"

#include <array>
#include <cstdint>

namespace fatigue {
namespace {

// The upper half of Windows Cyrillic: the character of each byte from 0x80 on, 0 for
// the one byte the code page leaves undefined (0x98). The lower half is ASCII.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    // 0xC0 to 0xFF: А to я, U+0410 to U+044F in order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B,
    0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439,
    0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// The highest character the code page holds: U+2122, the trade mark sign.
constexpr char32_t kHighest = 0x2122;

// The cp1251 byte of every character from U+0080 to kHighest, 0 where the code page
// has none: one lookup for the conversion from UTF-8.
constexpr std::array<unsigned char, kHighest - 0x7F> kByteOf = [] {
    std::array<unsigned char, kHighest - 0x7F> table{};
    for (size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] != 0)
            table[kUpperHalf[i] - 0x80] = static_cast<unsigned char>(0x80 + i);
    return table;
}();

// The cp1251 byte of a character beyond ASCII, or '?' when the code page has none.
char ByteOf(char32_t code)
{
    const unsigned char byte = code <= kHighest ? kByteOf[code - 0x80] : 0;
    return byte != 0 ? static_cast<char>(byte) : '?';
}

// The character a well-formed UTF-8 sequence starting at s[i] encodes (no overlong
// forms, no surrogates, nothing above U+10FFFF), with its length in *length; 0 for
// anything else.
char32_t DecodeWellFormed(std::string_view s, size_t i, size_t* length)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto continuation = [&](size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    const unsigned char lead = byte(i);
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (!continuation(i + 1))
            return 0;
        code = char32_t(lead & 0x1F) << 6 | (byte(i + 1) & 0x3F);
        *length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(i + 1) || !continuation(i + 2))
            return 0;
        code = char32_t(lead & 0x0F) << 12 | char32_t(byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))
            return 0;
        *length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3))
            return 0;
        code = char32_t(lead & 0x07) << 18 | char32_t(byte(i + 1) & 0x3F) << 12 | char32_t(byte(i + 2) & 0x3F) << 6 |
               (byte(i + 3) & 0x3F);
        if (code < 0x10000 || code > 0x10FFFF)
            return 0;
        *length = 4;
    }
    return code;
}

bool Continuation(std::string_view s, size_t k)
{
    return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
}

// How many bytes one "?" stands for where a malformed sequence starts at s[i]: the
// sequence its lead byte announces (2 to 4 bytes) where that many continuation
// bytes follow, else the one byte. A lead of the old five- and six-byte forms that
// the input ends in the middle of stands for itself alone, as does every byte that
// begins no sequence (but 0xFE and 0xFF, read as four-byte leads). This is how glibc's converter, which the reports of
// earlier versions went through, reads it (a test compares the two).
size_t MalformedLength(std::string_view s, size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    if (lead >= 0xF8 && lead <= 0xFD) {
        const size_t announced = lead < 0xFC ? 5 : 6;
        bool cut = s.size() - i < announced;
        for (size_t k = i + 1; cut && k < s.size(); ++k)
            cut = Continuation(s, k);
        if (cut)
            return 1;
    }
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    for (size_t k = 1; k < length; ++k)
        if (!Continuation(s, i + k))
            return 1;
    return length;
}

// Text that is not well-formed UTF-8: each character that is well formed converts
// as above; one "?" stands for each malformed sequence.
void AppendMalformed(std::string& out, std::string_view in)
{
    size_t i = 0;
    while (i < in.size()) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            out += in[i++];
            continue;
        }
        size_t length = 0;
        const char32_t code = DecodeWellFormed(in, i, &length);
        if (code != 0) {
            if (code < 0xE0000 || code > 0xE007F)
                out += ByteOf(code);
            i += length;
            continue;
        }
        out += '?';
        i += MalformedLength(in, i);
    }
}

} // namespace

void AppendCp1251(std::string& out, std::string_view utf8)
{
    // Every character takes one byte or none, never more than its UTF-8 form: the
    // bytes go straight into room made for the whole input.
    const size_t start = out.size();
    out.resize(start + utf8.size());
    char* const first = out.data() + start;
    char* p = first;
    size_t i = 0;
    while (i < utf8.size()) {
        // ASCII is the same in both.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            *p++ = utf8[i++];
            continue;
        }
        size_t length = 0;
        const char32_t code = DecodeWellFormed(utf8, i, &length);
        if (code == 0) {
            out.resize(start);
            AppendMalformed(out, utf8);
            return;
        }
        // glibc's converter drops the tag characters (U+E0000 to U+E007F) unseen.
        if (code < 0xE0000 || code > 0xE007F)
            *p++ = ByteOf(code);
        i += length;
    }
    out.resize(start + static_cast<size_t>(p - first));
}

std::string ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    AppendCp1251(out, utf8);
    return out;
}

std::string FromCp1251(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        const char32_t code = kUpperHalf[byte - 0x80];
        if (code == 0) {
            out += '?';
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

} // namespace fatigue

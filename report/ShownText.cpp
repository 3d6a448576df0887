/*
 * Turns UTF-8 text into a bounded, single-line form and pads text into columns. ShownText walks
 * the input through Decode, which reports a bad byte as length 0, and builds visible substitutes
 * with Escape. It collects pieces first and joins them afterwards, because whether an ellipsis is
 * needed is known only once the limit is passed. No state is kept between calls.
 */
#include "report/ShownText.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace fatigue {
namespace {

// The code point of the well-formed UTF-8 sequence at s[i] and its length, or a
// length of 0 when the byte there starts none.
std::uint32_t Decode(std::string_view s, size_t i, size_t* length)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t len = 0;
    std::uint32_t min = 0;
    if (lead < 0x80)
        len = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        len = 2, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        len = 3, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        len = 4, min = 0x10000;
    *length = 0;
    // Checked before any continuation byte is read, so a sequence truncated by the end of the text
    // is never read past it.
    if (len == 0 || i + len > s.size())
        return 0;
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    std::uint32_t cp = len == 1 ? lead : lead & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 decodes to 0, below the minimum 0x800,
    // and F4 90 80 80 to 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *length = len;
    return cp;
}

// "\x" or "\u" and the value in upper-case hexadecimal, at least `digits` long.
std::string Escape(const char* prefix, int digits, unsigned value)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string digitsText;
    // Runs at least once, so 0 still yields a digit, then padded to "00".
    do {
        digitsText.insert(digitsText.begin(), hex[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(digitsText.size()) < digits)
        digitsText.insert(0, static_cast<size_t>(digits) - digitsText.size(), '0');
    return prefix + digitsText;
}

} // namespace

std::string ShownText(std::string_view utf8, size_t maxCharacters)
{
    // The shown text as pieces, each a character or a whole escape, so that a cut
    // never splits an escape.
    struct Piece {
        std::string bytes;
        size_t characters;
    };
    std::vector<Piece> pieces;
    size_t characters = 0;
    for (size_t i = 0; i < utf8.size() && characters <= maxCharacters;) {
        size_t length = 0;
        const std::uint32_t cp = Decode(utf8, i, &length);
        std::string escape;
        if (length == 0) {
            escape = Escape("\\x", 2, static_cast<unsigned char>(utf8[i]));
            // Steps over one byte only, so decoding resumes at the very next one.
            length = 1;
        } else if (cp == '\r') {
            escape = "\\r";
        } else if (cp == '\n') {
            escape = "\\n";
        } else if (cp == '\t') {
            escape = "\\t";
        } else if (cp < 0x20 || cp == 0x7F) {
            escape = Escape("\\x", 2, cp);
        } else if ((cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) {
            escape = Escape("\\u", 4, cp);
        }
        if (escape.empty())
            pieces.push_back({std::string(utf8.substr(i, length)), 1});
        else
            pieces.push_back({escape, escape.size()});
        characters += pieces.back().characters;
        i += length;
    }
    const bool cut = characters > maxCharacters;
    std::string out;
    size_t used = 0;
    for (const Piece& piece : pieces) {
        // Reserves one character for the ellipsis: with a limit of 5, "abcdefg" becomes "abcd…".
        if (cut && used + piece.characters + 1 > maxCharacters)
            break;
        out += piece.bytes;
        used += piece.characters;
    }
    if (cut && maxCharacters > 0)
        out += "…";
    return out;
}

size_t Characters(std::string_view utf8)
{
    // Counts every byte except continuation bytes (10xxxxxx), so C3 A9 adds one.
    size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string Padded(const std::string& text, size_t width)
{
    // The comparison keeps the unsigned subtraction from wrapping; longer text is returned uncut.
    const size_t used = Characters(text);
    return text + std::string(width > used ? width - used : 0, ' ');
}

} // namespace fatigue

#include "batch/Csv.h"

#include <cstdint>

namespace fatigue {

bool IsUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        std::uint32_t min = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            len = 2, min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3, min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            len = 4, min = 0x10000;
        } else {
            return false;
        }
        if (i + len > text.size())
            return false;
        std::uint32_t cp = lead & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

namespace {

// The separator the first record uses: its first comma or semicolon outside quotes.
char Separator(std::string_view text)
{
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ',' || c == ';'))
            return c;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
    }
    return ',';
}

} // namespace

bool ParseCsv(std::string_view text, std::vector<CsvRecord>* records, std::string* error)
{
    records->clear();
    if (!IsUtf8(text)) {
        *error = "is not UTF-8 text";
        return false;
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const char sep = Separator(text);

    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        bool endOfRecord = false;
        while (!endOfRecord) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        *error = "line " + std::to_string(opened) + ": a quote is never closed";
                        return false;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n' || (c == '\r' && (i >= text.size() || text[i] != '\n')))
                        ++line;
                    field += c;
                }
                if (i < text.size() && text[i] != sep && text[i] != '\n' && text[i] != '\r') {
                    *error = "line " + std::to_string(line) + ": text after a closing quote";
                    return false;
                }
            } else {
                // A quote inside a field that does not start with one is taken as it is.
                while (i < text.size() && text[i] != sep && text[i] != '\n' && text[i] != '\r')
                    field += text[i++];
            }
            record.fields.push_back(std::move(field));
            if (i >= text.size()) {
                endOfRecord = true;
            } else if (text[i] == sep) {
                ++i;
            } else {
                // CR LF, LF or CR.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                ++i;
                ++line;
                endOfRecord = true;
            }
        }
        bool empty = true;
        for (const std::string& f : record.fields)
            empty = empty && f.empty();
        if (!empty)
            records->push_back(std::move(record));
    }
    return true;
}

} // namespace fatigue

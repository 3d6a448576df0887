#include "batch/Csv.h"

#include "report/Cp1251.h"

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

bool IsCp1251(std::string_view text) { return text.find('\x98') == std::string_view::npos; }

CsvReader::CsvReader(std::string_view text) : text_(text), sep_(Separator(text)) { }

bool CsvReader::next(CsvRecord* record, std::string* error)
{
    while (i_ < text_.size()) {
        record->line = line_;
        record->fields.clear();
        bool more = true;
        while (more) {
            std::string field;
            if (peek() == '"') {
                if (!quotedField(&field, error))
                    return false;
            } else {
                plainField(&field);
            }
            record->fields.push_back(std::move(field));
            more = afterField();
        }
        // Blank lines and records of empty cells (";;;") are left out.
        for (const std::string& f : record->fields)
            if (!f.empty())
                return true;
    }
    error->clear();
    return false;
}

bool CsvReader::atFieldEnd() const
{
    return i_ >= text_.size() || text_[i_] == sep_ || text_[i_] == '\n' || text_[i_] == '\r';
}

// "…": separators and line breaks inside are text, a doubled quote is one quote.
bool CsvReader::quotedField(std::string* field, std::string* error)
{
    const int opened = line_;
    ++i_;
    for (;;) {
        if (i_ >= text_.size()) {
            *error = "строка " + std::to_string(opened) + ": кавычка не закрыта";
            return false;
        }
        const char c = text_[i_++];
        if (c == '"') {
            if (peek() != '"')
                break;
            ++i_;
        } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
            ++line_;
        }
        *field += c;
    }
    if (!atFieldEnd()) {
        *error = "строка " + std::to_string(line_) + ": текст после закрывающей кавычки";
        return false;
    }
    return true;
}

// Up to the next separator or line end; a quote inside is taken as it is.
void CsvReader::plainField(std::string* field)
{
    const size_t start = i_;
    while (!atFieldEnd())
        ++i_;
    field->assign(text_.substr(start, i_ - start));
}

// Steps over what ends a field; returns whether the record goes on.
bool CsvReader::afterField()
{
    if (i_ >= text_.size())
        return false;
    if (text_[i_] == sep_) {
        ++i_;
        return true;
    }
    // CR LF, LF or CR.
    if (text_[i_] == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n')
        ++i_;
    ++i_;
    ++line_;
    return false;
}

bool DecodeCsv(std::string* bytes, std::string* error, bool* wasCp1251)
{
    if (wasCp1251)
        *wasCp1251 = false;
    if (bytes->compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes->erase(0, 3);
        if (!IsUtf8(*bytes)) {
            *error = "не текст UTF-8, хотя начинается с метки порядка байтов UTF-8";
            return false;
        }
    } else if (!IsUtf8(*bytes)) {
        // A Russian spreadsheet's default CSV is in the Windows code page.
        if (!IsCp1251(*bytes)) {
            *error = "не текст ни в UTF-8, ни в cp1251";
            return false;
        }
        *bytes = FromCp1251(*bytes);
        if (wasCp1251)
            *wasCp1251 = true;
    }
    return true;
}

bool ParseCsv(std::string_view text, std::vector<CsvRecord>* records, std::string* error, bool* wasCp1251)
{
    records->clear();
    std::string decoded(text);
    if (!DecodeCsv(&decoded, error, wasCp1251))
        return false;
    CsvReader reader(decoded);
    for (CsvRecord record; reader.next(&record, error);)
        records->push_back(std::move(record));
    return error->empty();
}

} // namespace fatigue

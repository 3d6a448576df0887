#pragma once
// The class table of a batch run: a CSV file as spreadsheets write it (UTF-8, or
// the Windows Cyrillic code page of a Russian spreadsheet's default CSV). The
// first record names the controls, every further record is one student's entries.
#include <string>
#include <string_view>
#include <vector>

namespace fatigue {

struct CsvRecord {
    int line = 0; // the line the record starts on, 1 for the first: the spreadsheet's row
    std::vector<std::string> fields;
};

// Splits `text` into records. Fields are separated by commas, or by semicolons when
// the first record uses a semicolon before any comma (spreadsheets set to a decimal
// comma write them so). A field in double quotes may hold separators, line breaks
// and doubled quotes. Records end at LF, CR LF or CR; a UTF-8 byte order mark at the
// start is skipped; records whose fields are all empty (blank lines, ";;;") are left
// out. Text that is not UTF-8 but is valid cp1251 is read as cp1251 (*wasCp1251 says
// so); the fields are UTF-8 either way. Returns false with the reason in *error for
// text that is neither, or has a broken quote.
bool ParseCsv(std::string_view text, std::vector<CsvRecord>* records, std::string* error, bool* wasCp1251 = nullptr);

// Makes the bytes of a CSV file UTF-8 text as ParseCsv reads them: a byte order
// mark dropped, cp1251 converted. Returns false with the reason for bytes of neither.
bool DecodeCsv(std::string* bytes, std::string* error, bool* wasCp1251 = nullptr);

// The records of decoded text one at a time, as ParseCsv splits them, so that a
// large class table is never held parsed whole. `text` must outlive the reader.
class CsvReader {
public:
    explicit CsvReader(std::string_view text);
    // The next record; false at the end (*error empty) or at a broken quote (the
    // reason in *error).
    bool next(CsvRecord* record, std::string* error);

private:
    char peek() const { return i_ < text_.size() ? text_[i_] : '\0'; }
    bool atFieldEnd() const;
    bool quotedField(std::string* field, std::string* error);
    void plainField(std::string* field);
    bool afterField();

    std::string_view text_;
    char sep_;
    size_t i_ = 0;
    int line_ = 1;
};

// Whether `text` is valid cp1251: every byte but the one the code page leaves
// undefined.
bool IsCp1251(std::string_view text);

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

} // namespace fatigue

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

// Whether `text` is valid cp1251: every byte but the one the code page leaves
// undefined.
bool IsCp1251(std::string_view text);

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

} // namespace fatigue

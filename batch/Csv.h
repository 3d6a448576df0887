#pragma once
// The class table of a batch run: a UTF-8 CSV file as spreadsheets write it. The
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
// out. Returns false with the reason in *error for text that is not UTF-8 or has a
// broken quote.
bool ParseCsv(std::string_view text, std::vector<CsvRecord>* records, std::string* error);

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

} // namespace fatigue

#pragma once
// The class table of a batch run: a CSV file as spreadsheets write it (UTF-8, or
// the Windows Cyrillic code page of a Russian spreadsheet's default CSV). The
// first record names the controls, every further record is one student's entries.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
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

// Where a reader's bytes come from, a piece at a time.
class CsvSource {
public:
    virtual ~CsvSource() = default;
    // The next piece (empty at the end of the text); false with the reason in *error
    // when the bytes can't be had.
    virtual bool next(std::string_view* piece, std::string* error) = 0;
};

// The records of a text one at a time, as ParseCsv splits them, so that a large
// class table is never held parsed whole.
class CsvReader {
public:
    // Decoded text, which must outlive the reader.
    explicit CsvReader(std::string_view text);
    // The text `source` gives, its records separated by `separator` (as its first
    // record's, SeparatorScan), its fields converted from cp1251 when `cp1251`. A
    // byte order mark is the source's to leave out.
    CsvReader(std::unique_ptr<CsvSource> source, char separator, bool cp1251);
    // The next record; false at the end (*error empty), at a broken quote or when the
    // source fails (the reason in *error).
    bool next(CsvRecord* record, std::string* error);
    // Whether the last false of next() was the source's failure, not the text's.
    bool sourceFailed() const { return sourceFailed_; }

private:
    bool more(); // whether a byte is left, fetching the next piece when needed
    char peek() { return more() ? window_[i_] : '\0'; }
    bool isFieldEnd(char c) const { return c == sep_ || c == '\n' || c == '\r'; }
    bool quotedField(std::string* field, std::string* error);
    void plainField(std::string* field);
    bool afterField();

    std::unique_ptr<CsvSource> source_;
    std::string_view window_; // the current piece
    size_t i_ = 0; // the next byte in window_
    char sep_;
    bool cp1251_ = false;
    bool sourceFailed_ = false;
    std::string sourceError_;
    int line_ = 1;
};

// The separator of a text whose pieces are fed in order: the first comma or
// semicolon of its first record outside quotes, else a comma.
class SeparatorScan {
public:
    void feed(std::string_view piece);
    char separator() const { return found_ != 0 ? found_ : ','; }

private:
    bool quoted_ = false;
    bool done_ = false;
    char found_ = 0;
};

// Whether `text` is valid cp1251: every byte but the one the code page leaves
// undefined.
bool IsCp1251(std::string_view text);

// Whether `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// A class table's file, read in pieces of a bounded size and never held whole: a
// first reading finds its code and its separator and keeps a fingerprint of every
// piece; each pass over its records reads the file again and stops with an error
// as soon as the file is no longer the one first read (another size, time of change
// or file under the name, or other bytes), so that a table edited during a run never
// runs rows it does not hold.
class CsvFile {
public:
    CsvFile() = default;
    ~CsvFile();
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    // Opens the regular file `path` (as ReadRegularFile does: without waiting, at
    // most `limit` bytes) and reads it through once. "" or the reason in the
    // system's words.
    std::string open(const std::string& path, size_t limit);
    // After open: false with the reason (as DecodeCsv gives it) for bytes that are
    // neither UTF-8 nor cp1251.
    bool decodable(std::string* error) const;
    // A reader over the records from the first; it fails with kTableChanged when the
    // file changed since open.
    CsvReader records() const;

    static constexpr size_t kPiece = size_t(64) << 10;

private:
    friend class CsvFilePass;
    bool unchanged() const;

    std::string path_;
    int fd_ = -1;
    struct stat info_ { };
    std::vector<uint64_t> fingerprints_; // of each kPiece bytes from the start
    bool byteOrderMark_ = false, utf8_ = false, cp1251_ = false;
    char separator_ = ',';
};

// Why a pass over a CsvFile stopped when the file changed under it.
inline constexpr const char* kTableChanged = "файл изменен, пока его читали";

} // namespace fatigue

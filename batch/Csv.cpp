/*
 * Reads CSV tables into records, either from text in memory or from a file taken in pieces.
 * ParseCsv decodes the whole text first and then runs a CsvReader over it as a single piece.
 * CsvFile::open reads the file once to learn its code, separator and piece fingerprints; records()
 * then gives a CsvReader whose CsvFilePass reads the pieces again and checks them. The reader sees
 * just one window of bytes at a time, so fields, quotes and line ends may be cut anywhere between
 * pieces. A CsvFile must be opened successfully before its records are read, and must outlive its
 * readers.
 */
#include "batch/Csv.h"

#include "report/Cp1251.h"
#include "report/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unistd.h>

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
            // Leads C0 and C1 are refused above because they could only begin overlong forms.
            // `min` is the smallest code point that needs this length.
            len = 2, min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3, min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            len = 4, min = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid here; Utf8Scan holds such a tail
        // back before calling.
        if (i + len > text.size())
            return false;
        // Keeps the payload bits of the lead: the mask is 0x1F for length 2, 0x0F for 3 and 0x07
        // for 4. For D0 9F the lead gives 0x10, and the next byte makes it 0x10 << 6 | 0x1F =
        // 0x41F.
        std::uint32_t cp = lead & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Refuses overlong forms (E0 80 80 gives 0, below 0x800), values past the Unicode range
        // (F4 90 80 80 gives 0x110000) and surrogates (ED A0 80 gives 0xD800).
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

bool IsCp1251(std::string_view text) { return text.find('\x98') == std::string_view::npos; }

void SeparatorScan::feed(std::string_view piece)
{
    for (size_t k = 0; k < piece.size() && !done_; ++k) {
        const char c = piece[k];
        // A doubled quote toggles twice and leaves the state as it was. In "a,b";c the comma is
        // skipped and the semicolon found. The state is kept in members, so a quoted field may run
        // over several pieces.
        if (c == '"') {
            quoted_ = !quoted_;
        } else if (!quoted_ && (c == ',' || c == ';')) {
            found_ = c;
            done_ = true;
        } else if (!quoted_ && (c == '\n' || c == '\r')) {
            // A line end outside quotes stops the scan with found_ still 0, and separator() then
            // answers a comma.
            done_ = true;
        }
    }
}

namespace {

// The whole of a text in memory as one piece.
class WholeText : public CsvSource {
public:
    explicit WholeText(std::string_view text) : text_(text) { }
    bool next(std::string_view* piece, std::string*) override
    {
        *piece = given_ ? std::string_view() : text_;
        // The second call gives an empty piece, which CsvReader takes as the end of the text.
        given_ = true;
        return true;
    }

private:
    std::string_view text_;
    bool given_ = false;
};

char SeparatorOf(std::string_view text)
{
    SeparatorScan scan;
    scan.feed(text);
    return scan.separator();
}

} // namespace

// The text is already UTF-8 here, so the reader is told not to convert from cp1251.
CsvReader::CsvReader(std::string_view text) : CsvReader(std::make_unique<WholeText>(text), SeparatorOf(text), false) { }

CsvReader::CsvReader(std::unique_ptr<CsvSource> source, char separator, bool cp1251)
    : source_(std::move(source)), sep_(separator), cp1251_(cp1251)
{ }

// Fetching replaces window_ and resets i_, so callers must copy what they need from the window
// before calling this or peek(). After the end or a failure it keeps returning false without
// asking the source again.
bool CsvReader::more()
{
    while (i_ >= window_.size()) {
        if (!source_ || sourceFailed_)
            return false;
        if (!source_->next(&window_, &sourceError_)) {
            sourceFailed_ = true;
            window_ = {};
            return false;
        }
        i_ = 0;
        if (window_.empty()) {
            source_.reset(); // the end of the text
            return false;
        }
    }
    return true;
}

bool CsvReader::next(CsvRecord* record, std::string* error)
{
    while (more()) {
        record->line = line_;
        record->fields.clear();
        // Hides the method more() inside this loop. It is true after a separator, so "a," gives
        // two fields, the second one empty.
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
        // A text cut off by a failing source is no record.
        if (sourceFailed_)
            break;
        // Blank lines and records of empty cells (";;;") are left out.
        for (std::string& f : record->fields)
            if (!f.empty()) {
                // Conversion comes after splitting, which can work on raw bytes: separators,
                // quotes and line ends have the same single-byte codes in cp1251 and UTF-8.
                if (cp1251_)
                    for (std::string& field : record->fields)
                        field = FromCp1251(field);
                return true;
            }
    }
    if (sourceFailed_)
        *error = sourceError_;
    else
        error->clear();
    // An empty *error is how a caller tells the end of the text from a failure; ParseCsv relies on
    // it.
    return false;
}

// "…": separators and line breaks inside are text, a doubled quote is one quote.
bool CsvReader::quotedField(std::string* field, std::string* error)
{
    // Kept for the message: line_ moves on with line breaks inside the quotes, while an unclosed
    // quote is reported where it opened.
    const int opened = line_;
    ++i_;
    for (;;) {
        if (!more()) {
            *error = sourceFailed_ ? sourceError_ : "строка " + std::to_string(opened) + ": кавычка не закрыта";
            return false;
        }
        // Copied by value, as the peek() calls below may fetch a new piece and replace window_.
        const char c = window_[i_++];
        if (c == '"') {
            if (peek() != '"')
                break;
            // Skips the second quote of a pair; the first is appended below, so "a""b" yields a"b.
            ++i_;
        } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
            // CR LF counts as one line, at its LF, though both bytes go into the field.
            ++line_;
        }
        *field += c;
    }
    if (more() && !isFieldEnd(window_[i_])) {
        *error = "строка " + std::to_string(line_) + ": текст после закрывающей кавычки";
        return false;
    }
    // A source that fails right after a quote makes peek() return '\0', which looks like a closing
    // quote at the end of the text. Without this check the cut field would pass as complete.
    if (sourceFailed_) {
        *error = sourceError_;
        return false;
    }
    return true;
}

// Up to the next separator or line end; a quote inside is taken as it is.
void CsvReader::plainField(std::string* field)
{
    field->clear();
    while (more()) {
        // Takes the run up to the field's end or the window's end; a field cut by a piece's end is
        // put together over several rounds.
        const size_t start = i_;
        while (i_ < window_.size() && !isFieldEnd(window_[i_]))
            ++i_;
        field->append(window_.substr(start, i_ - start));
        // i_ stays on the separator or line end, which afterField() needs to see.
        if (i_ < window_.size())
            return;
    }
}

// Steps over what ends a field; returns whether the record goes on.
bool CsvReader::afterField()
{
    if (!more())
        return false;
    const char c = window_[i_++];
    if (c == sep_)
        return true;
    // CR LF, LF or CR.
    if (c == '\r' && peek() == '\n')
        ++i_;
    // Counts only the line end that closes a record; breaks inside quotes were counted by
    // quotedField().
    ++line_;
    return false;
}

namespace {

// The code of a table's bytes from what a reading found, as DecodeCsv and CsvFile
// decide it: UTF-8 (after a byte order mark, or without one), else cp1251.
bool CodeOf(bool byteOrderMark, bool utf8, bool cp1251Valid, std::string* error, bool* cp1251)
{
    *cp1251 = false;
    if (byteOrderMark) {
        // The mark's own bytes are also valid cp1251, but a text that begins with it is never
        // tried as cp1251.
        if (!utf8) {
            *error = "не текст UTF-8, хотя начинается с метки порядка байтов UTF-8";
            return false;
        }
    } else if (!utf8) {
        // A Russian spreadsheet's default CSV is in the Windows code page.
        if (!cp1251Valid) {
            *error = "не текст ни в UTF-8, ни в cp1251";
            return false;
        }
        *cp1251 = true;
    }
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

bool DecodeCsv(std::string* bytes, std::string* error, bool* wasCp1251)
{
    if (wasCp1251)
        *wasCp1251 = false;
    // compare() takes no more bytes than there are, so a text shorter than the mark simply has
    // none.
    const bool byteOrderMark = bytes->compare(0, 3, kByteOrderMark) == 0;
    bool cp1251 = false;
    if (!CodeOf(byteOrderMark, IsUtf8(*bytes), IsCp1251(*bytes), error, &cp1251))
        return false;
    // Dropped only after the check, which it can't affect: the mark is itself well-formed UTF-8.
    if (byteOrderMark)
        bytes->erase(0, 3);
    if (cp1251) {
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
    // The reader only views `decoded`, which therefore has to stay alive and unchanged through the
    // loop.
    CsvReader reader(decoded);
    for (CsvRecord record; reader.next(&record, error);)
        records->push_back(std::move(record));
    // After a broken quote, the records read before it remain in *records.
    return error->empty();
}

namespace {

// std::hash promises equal results only within one run of the program, so fingerprints must not be
// stored for a later run.
uint64_t Fingerprint(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// UTF-8 checked a piece at a time: a sequence cut by a piece's end is checked with
// the next piece.
class Utf8Scan {
public:
    void feed(std::string_view piece)
    {
        if (!valid_)
            return;
        std::string text = carry_;
        text.append(piece);
        // Where a sequence that the text's end cuts off begins, if one does.
        size_t cut = text.size();
        // Looks back over at most four bytes for the last byte that is not a continuation. If a
        // piece ends in D0, its length 2 exceeds back = 1, so that byte is carried over and
        // checked together with the next piece's first byte.
        for (size_t back = 1; back <= 4 && back <= text.size(); ++back) {
            const unsigned char c = static_cast<unsigned char>(text[text.size() - back]);
            if ((c & 0xC0) == 0x80)
                continue;
            // A rough length from the lead alone; IsUtf8 still judges the bytes once they are no
            // longer held back.
            const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (length > back)
                cut = text.size() - back;
            break;
        }
        valid_ = IsUtf8(std::string_view(text).substr(0, cut));
        carry_ = text.substr(cut);
    }
    // A carry left at the end is a sequence that was never completed.
    bool valid() const { return valid_ && carry_.empty(); }

private:
    std::string carry_;
    bool valid_ = true;
};

} // namespace

// One pass over a CsvFile's records: each piece read again and compared with its
// fingerprint before the reader sees a byte of it.
class CsvFilePass : public CsvSource {
public:
    explicit CsvFilePass(const CsvFile& file) : file_(file) { }

    bool next(std::string_view* piece, std::string* error) override
    {
        const size_t pieces = file_.fingerprints_.size();
        const uint64_t size = static_cast<uint64_t>(file_.info_.st_size);
        // The check at the end matters too: a file that has grown would still match in the pieces
        // already read.
        if (index_ == pieces) {
            // The end, if the file has not grown or been replaced meanwhile.
            if (!file_.unchanged()) {
                *error = kTableChanged;
                return false;
            }
            *piece = {};
            return true;
        }
        const uint64_t offset = index_ * CsvFile::kPiece;
        // The last piece may be shorter: a file of 100000 bytes has pieces of 65536 and 34464. The
        // subtraction can't wrap, because open() accepted the file only when the bytes it read
        // added up to st_size.
        const size_t expected = static_cast<size_t>(std::min<uint64_t>(CsvFile::kPiece, size - offset));
        if (const std::string why = ReadAt(file_.fd_, offset, expected, &bytes_); !why.empty()) {
            *error = why;
            return false;
        }
        // The state of the file is checked after the read, so a change made during it is noticed
        // as well.
        if (bytes_.size() != expected || Fingerprint(bytes_) != file_.fingerprints_[index_] || !file_.unchanged()) {
            *error = kTableChanged;
            return false;
        }
        *piece = bytes_;
        // The fingerprint covers the mark, so it is removed only after the comparison. The piece
        // views bytes_ and holds until the next call.
        if (index_ == 0 && file_.byteOrderMark_)
            piece->remove_prefix(kByteOrderMark.size());
        ++index_;
        return true;
    }

private:
    const CsvFile& file_;
    size_t index_ = 0;
    std::string bytes_;
};

CsvFile::~CsvFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Meant for one call on an object: fingerprints_ is appended to and never cleared. The descriptor
// stays open for later passes, and the destructor closes it.
std::string CsvFile::open(const std::string& path, size_t limit)
{
    path_ = path;
    if (const std::string why = OpenRegularFile(path, limit, &fd_, &info_); !why.empty())
        return why;
    SeparatorScan separator;
    Utf8Scan utf8;
    // Starts true and is narrowed by each piece; cp1251 has one byte to a character, so pieces can
    // be judged separately.
    cp1251_ = true;
    uint64_t total = 0;
    std::string piece;
    do {
        if (const std::string why = ReadAt(fd_, total, kPiece, &piece); !why.empty())
            return why;
        // Checked again on the bytes really read, as the file may grow after it was opened.
        if (total + piece.size() > limit)
            return LargerThan(limit);
        // Reached by an empty file or one whose size is a multiple of kPiece: 131072 bytes give
        // two full pieces and then an empty one, which must get no fingerprint.
        if (piece.empty())
            break;
        fingerprints_.push_back(Fingerprint(piece));
        std::string_view text = piece;
        if (total == 0 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            byteOrderMark_ = true;
            text.remove_prefix(kByteOrderMark.size());
        }
        separator.feed(text);
        utf8.feed(piece);
        cp1251_ = cp1251_ && IsCp1251(piece);
        total += piece.size();
    } while (piece.size() == kPiece);
    // The file grew or shrank while it was read.
    if (total != static_cast<uint64_t>(info_.st_size) || !unchanged())
        return kTableChanged;
    utf8_ = utf8.valid();
    separator_ = separator.separator();
    return {};
}

bool CsvFile::decodable(std::string* error) const
{
    bool cp1251 = false;
    return CodeOf(byteOrderMark_, utf8_, cp1251_, error, &cp1251);
}

CsvReader CsvFile::records() const
{
    bool cp1251 = false;
    std::string unused;
    // The result is ignored, so callers should ask decodable() first; bytes of neither code would
    // be passed on unconverted.
    CodeOf(byteOrderMark_, utf8_, cp1251_, &unused, &cp1251);
    return CsvReader(std::make_unique<CsvFilePass>(*this), separator_, cp1251);
}

// Size and time come from the open descriptor, device and inode from the path. Both are needed:
// when a save puts a new file under the name, the descriptor still shows the old, unaltered one. A
// path that can't be looked up counts as changed.
bool CsvFile::unchanged() const
{
    struct stat now {
    }, named{};
    return ::fstat(fd_, &now) == 0 && ::stat(path_.c_str(), &named) == 0 && named.st_dev == info_.st_dev &&
           named.st_ino == info_.st_ino && now.st_size == info_.st_size && now.st_mtim.tv_sec == info_.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == info_.st_mtim.tv_nsec;
}

} // namespace fatigue

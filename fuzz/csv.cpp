// The class-table reader fed arbitrary bytes: it parses or refuses with a reason,
// never crashes; the records' lines rise; every cell, as the class summary and the
// messages quote it, is valid UTF-8 on one line and never longer than asked; and the
// text handed over in small pieces, as a table file is read, gives the same records.
#include "batch/Csv.h"

#include "report/ShownText.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace fatigue;

namespace {

// A text given `size` bytes at a time.
class Pieces : public CsvSource {
public:
    Pieces(std::string_view text, size_t size) : text_(text), size_(size) { }
    bool next(std::string_view* piece, std::string*) override
    {
        *piece = text_.substr(0, size_);
        text_.remove_prefix(piece->size());
        return true;
    }

private:
    std::string_view text_;
    size_t size_;
};

// The records of `text` (decoded) read from pieces of `size` bytes, with the error.
std::vector<CsvRecord> InPieces(std::string_view text, size_t size, std::string* why)
{
    SeparatorScan scan;
    for (size_t at = 0; at < text.size(); at += size)
        scan.feed(text.substr(at, size));
    CsvReader reader(std::make_unique<Pieces>(text, size), scan.separator(), false);
    std::vector<CsvRecord> records;
    for (CsvRecord record; reader.next(&record, why);)
        records.push_back(record);
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<CsvRecord> records;
    std::string why;
    const bool parsed = ParseCsv(text, &records, &why);
    std::string decoded(text), unused;
    if (DecodeCsv(&decoded, &unused)) {
        std::string piecesWhy;
        const std::vector<CsvRecord> pieces = InPieces(decoded, size % 7 + 1, &piecesWhy);
        if (piecesWhy != why)
            std::abort();
        if (parsed && (pieces.size() != records.size() ||
                       !std::equal(pieces.begin(), pieces.end(), records.begin(), [](const auto& a, const auto& b) {
                           return a.line == b.line && a.fields == b.fields;
                       })))
            std::abort();
    }
    if (!parsed) {
        if (why.empty())
            std::abort();
        return 0;
    }
    int line = 0;
    for (const CsvRecord& record : records) {
        if (record.line <= line || record.fields.empty())
            std::abort();
        line = record.line;
        for (const std::string& cell : record.fields) {
            if (!IsUtf8(cell))
                std::abort();
            const std::string shown = ShownText(cell, 12);
            if (!IsUtf8(shown))
                std::abort();
            for (unsigned char c : shown)
                if (c < 0x20 || c == 0x7F)
                    std::abort();
            if (Characters(shown) > 12)
                std::abort();
        }
    }
    return 0;
}

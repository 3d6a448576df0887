// The class-table reader fed arbitrary bytes: it parses or refuses with a reason,
// never crashes; the records' lines rise; and every cell, as the class summary and
// the messages quote it, is valid UTF-8 on one line and never longer than asked.
#include "batch/Csv.h"

#include "report/ShownText.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace fatigue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<CsvRecord> records;
    std::string why;
    if (!ParseCsv(text, &records, &why)) {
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

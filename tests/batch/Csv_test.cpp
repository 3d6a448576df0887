// The class table reader: separators, quotes, line ends and the files it refuses.
#include "batch/Csv.h"

#include <gtest/gtest.h>

using fatigue::CsvRecord;
using fatigue::ParseCsv;

namespace {

struct CsvCase {
    const char* what;
    std::string text;
    std::vector<std::pair<int, std::vector<std::string>>> records; // line, fields
};

std::vector<std::pair<int, std::vector<std::string>>> Flatten(const std::vector<CsvRecord>& records)
{
    std::vector<std::pair<int, std::vector<std::string>>> out;
    for (const CsvRecord& r : records)
        out.emplace_back(r.line, r.fields);
    return out;
}

} // namespace

TEST(Csv, SplitsRecordsAsSpreadsheetsWriteThem)
{
    const CsvCase cases[] = {
        {"commas, LF", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"CR LF, no final line end", "a,b\r\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"CR alone", "a,b\r1,2\r", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"semicolons when the header uses them", "a;b\n1,5;2\n", {{1, {"a", "b"}}, {2, {"1,5", "2"}}}},
        {"commas win when they come first", "a,b;c\n1;2,3\n", {{1, {"a", "b;c"}}, {2, {"1;2", "3"}}}},
        {"byte order mark skipped",
         "\xEF\xBB\xBF"
         "a,b\n1,2\n",
         {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"quoted separators and doubled quotes",
         "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n",
         {{1, {"a", "b"}}, {2, {"x, y", "say \"hi\""}}}},
        {"a line break inside quotes keeps the line count",
         "a,b\n\"two\nlines\",1\n3,4\n",
         {{1, {"a", "b"}}, {2, {"two\nlines", "1"}}, {4, {"3", "4"}}}},
        {"empty cells kept, blank and empty records left out",
         "a,b,c\n\n1,,3\n,,\n\r\n4,5,\n",
         {{1, {"a", "b", "c"}}, {3, {"1", "", "3"}}, {6, {"4", "5", ""}}}},
        {"blanks are part of the text", "a,b\n 1 ,2\n", {{1, {"a", "b"}}, {2, {" 1 ", "2"}}}},
        {"a quote inside an unquoted field is text", "a\nO\"Neil\n", {{1, {"a"}}, {2, {"O\"Neil"}}}},
        {"Cyrillic text", "FioEdit\nИванов\n", {{1, {"FioEdit"}}, {2, {"Иванов"}}}},
        // The default CSV of a Russian spreadsheet: cp1251, semicolons.
        {"cp1251 text",
         "FioEdit;Edit5\n\xC8\xE2\xE0\xED\xEE\xE2;4,6\n",
         {{1, {"FioEdit", "Edit5"}}, {2, {"Иванов", "4,6"}}}},
        {"nothing at all", "", {}},
    };
    for (const CsvCase& c : cases) {
        std::vector<CsvRecord> records;
        std::string error;
        ASSERT_TRUE(ParseCsv(c.text, &records, &error)) << c.what << ": " << error;
        EXPECT_EQ(Flatten(records), c.records) << c.what;
    }
}

TEST(Csv, RefusesBrokenQuotesAndTextOfNeitherCode)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a,b\n\"open,2\n", "строка 2: кавычка не закрыта"},
        {"a,b\n\"x\"y,2\n", "строка 2: текст после закрывающей кавычки"},
        {"a\n\xFF\x98\n", "не текст ни в UTF-8, ни в cp1251"}, // 0x98 is no cp1251 character
        {"\xEF\xBB\xBF"
         "a\n\xC8\xE2\n",
         "не текст UTF-8, хотя начинается с метки порядка байтов UTF-8"},
    };
    for (const auto& [text, why] : cases) {
        std::vector<CsvRecord> records;
        std::string error;
        EXPECT_FALSE(ParseCsv(text, &records, &error)) << why;
        EXPECT_EQ(error, why);
    }
}

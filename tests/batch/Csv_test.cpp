// The class table reader: separators, quotes, line ends and the files it refuses.
#include "batch/Csv.h"
#include "report/Cp1251.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

const std::vector<CsvCase>& Cases()
{
    static const std::vector<CsvCase> cases = {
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
    return cases;
}

// A text handed to a reader `size` bytes at a time, as a file read in pieces hands it.
class Pieces : public fatigue::CsvSource {
public:
    Pieces(std::string text, size_t size) : text_(std::move(text)), size_(size) { }
    bool next(std::string_view* piece, std::string*) override
    {
        *piece = std::string_view(text_).substr(std::min(at_, text_.size()), size_);
        at_ += size_;
        return true;
    }

private:
    std::string text_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace

TEST(Csv, SplitsRecordsAsSpreadsheetsWriteThem)
{
    const std::vector<CsvCase>& cases = Cases();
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

// A table read in pieces must give the records the whole text gives, wherever the
// pieces cut it: inside a quote, between CR and LF, inside a letter of two bytes.
TEST(Csv, ReadsTheSameRecordsFromPiecesOfAnySize)
{
    std::vector<CsvCase> cases = Cases();
    cases.push_back({"broken quote", "a,b\n\"open,2\n", {}});
    cases.push_back({"text after a quote", "a,b\n\"x\"y,2\n", {}});
    for (const CsvCase& c : cases) {
        std::vector<CsvRecord> whole;
        std::string wholeError;
        const bool parsed = ParseCsv(c.text, &whole, &wholeError);
        std::string decoded = c.text, why;
        bool cp1251 = false;
        ASSERT_TRUE(fatigue::DecodeCsv(&decoded, &why, &cp1251)) << c.what;
        // A cp1251 file's bytes go to the reader as they are, its fields converted.
        const std::string bytes = cp1251 ? c.text : decoded;
        for (size_t size = 1; size <= 4; ++size) {
            fatigue::SeparatorScan scan;
            for (size_t at = 0; at < bytes.size(); at += size)
                scan.feed(std::string_view(bytes).substr(at, size));
            fatigue::CsvReader reader(std::make_unique<Pieces>(bytes, size), scan.separator(), cp1251);
            std::vector<CsvRecord> records;
            std::string error;
            for (CsvRecord record; reader.next(&record, &error);)
                records.push_back(record);
            EXPECT_EQ(error, wholeError) << c.what << ", pieces of " << size;
            if (parsed) {
                EXPECT_EQ(Flatten(records), Flatten(whole)) << c.what << ", pieces of " << size;
            }
        }
    }
}

namespace {

// The records of a table file, or the error that ended them.
std::pair<std::vector<std::pair<int, std::vector<std::string>>>, std::string> FileRecords(const std::string& path)
{
    fatigue::CsvFile file;
    std::string error = file.open(path, size_t(64) << 20);
    if (!error.empty() || !file.decodable(&error))
        return {{}, error};
    fatigue::CsvReader reader = file.records();
    std::vector<CsvRecord> records;
    for (CsvRecord record; reader.next(&record, &error);)
        records.push_back(record);
    return {Flatten(records), error};
}

} // namespace

TEST(Csv, TableFileReadsAsTheWholeText)
{
    testing_support::TempDir dir;
    std::vector<CsvCase> cases = Cases();
    // Longer than a piece: a quoted cell with a line break and a two-byte letter
    // across its end.
    std::string large = "FioEdit,Edit1\n";
    while (large.size() < fatigue::CsvFile::kPiece - 7)
        large += "Иванов,1\n";
    large += "\"Пе\nтров\",2\n";
    cases.push_back({"larger than a piece", large, {}});
    cases.push_back({"cp1251 larger than a piece", fatigue::ToCp1251(large), {}});
    for (const CsvCase& c : cases) {
        testing_support::WriteFile("class.csv", c.text);
        std::vector<CsvRecord> whole;
        std::string wholeError;
        ParseCsv(c.text, &whole, &wholeError);
        const auto [records, error] = FileRecords("class.csv");
        EXPECT_EQ(error, "") << c.what;
        EXPECT_EQ(records, Flatten(whole)) << c.what;
    }
    for (const std::string text : {"a\n\xFF\x98\n", "\xEF\xBB\xBF"
                                                    "a\n\xC8\xE2\n"}) {
        testing_support::WriteFile("class.csv", text);
        std::vector<CsvRecord> whole;
        std::string wholeError;
        EXPECT_FALSE(ParseCsv(text, &whole, &wholeError));
        EXPECT_EQ(FileRecords("class.csv").second, wholeError);
    }
}

// A table edited while a class runs (an editor saving it, a copy over it) stops the
// pass before any record of the bytes it no longer holds, however it changed: even
// with the size and the time of change kept, the bytes are compared.
TEST(Csv, TableFileThatChangesStopsThePass)
{
    testing_support::TempDir dir;
    std::string text = "FioEdit,Edit1\n";
    for (int row = 1; text.size() < 3 * fatigue::CsvFile::kPiece; ++row)
        text += "Иванов" + std::to_string(row) + ",1\n";
    const size_t late = 2 * fatigue::CsvFile::kPiece + 10; // in the third piece
    const auto keepTimes = [](const char* path, const struct stat& before) {
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path, times, 0), 0);
    };
    const std::pair<const char*, std::function<void(const struct stat&)>> changes[] = {
        {"a row added", [&](const struct stat&) { testing_support::WriteFile("class.csv", text + "Петров,2\n"); }},
        {"cut short", [&](const struct stat&) { ASSERT_EQ(::truncate("class.csv", long(late)), 0); }},
        {"other bytes, same size and time",
         [&](const struct stat& before) {
             const int fd = ::open("class.csv", O_WRONLY);
             ASSERT_EQ(::pwrite(fd, "ЖЖ", 4, long(late)), 4);
             ::close(fd);
             keepTimes("class.csv", before);
         }},
        {"another file under the name",
         [&](const struct stat& before) {
             testing_support::WriteFile("other.csv", text);
             keepTimes("other.csv", before);
             ASSERT_EQ(std::rename("other.csv", "class.csv"), 0);
         }},
        {"removed", [&](const struct stat&) { ASSERT_EQ(std::remove("class.csv"), 0); }},
    };
    for (const auto& [what, change] : changes)
        for (const bool duringThePass : {false, true}) {
            testing_support::WriteFile("class.csv", text);
            struct stat before { };
            ASSERT_EQ(::stat("class.csv", &before), 0);
            fatigue::CsvFile file;
            ASSERT_EQ(file.open("class.csv", size_t(64) << 20), "");
            fatigue::CsvReader reader = file.records();
            CsvRecord record;
            std::string error;
            if (duringThePass) {
                ASSERT_TRUE(reader.next(&record, &error)) << what;
            }
            change(before);
            int lastLine = 0;
            while (reader.next(&record, &error))
                lastLine = record.line;
            EXPECT_TRUE(reader.sourceFailed()) << what << (duringThePass ? ", during the pass" : "");
            EXPECT_EQ(error, fatigue::kTableChanged) << what;
            // Nothing of the third piece was given: its first record starts past `late`.
            EXPECT_LE(lastLine, std::count(text.begin(), text.begin() + long(late), '\n') + 1) << what;
        }
}

// fatigue-labs-batch --check: a submitted report against the program's own for the
// same inputs, and --results: every figure of a report as a CSV column.
#include "batch/Csv.h"
#include "batch/Results.h"
#include "labs/Lab.h"
#include "labs/LabTable.h"
#include "report/Cp1251.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::TestData;
using testing_support::WriteFile;

namespace fs = std::filesystem;

namespace {

// Lists everything below the folder as path:size, with size 0 for folders, so two snapshots
// compare equal when no entry appeared, vanished or changed its size. Contents are not compared.
std::set<std::string> FilesBelow(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.insert(e.path().string() + ":" + std::to_string(e.is_regular_file() ? fs::file_size(e.path()) : 0));
    return names;
}

// The report a single run with these arguments writes, made in a folder of its own.
std::string ReportOf(const std::vector<std::string>& args, const std::string& file)
{
    // The program writes its report into the current folder under a name of its own, so the run
    // gets an empty folder and `file` is read relative to it. The report's bytes are taken before
    // that folder goes.
    const auto here = fs::current_path();
    fs::create_directory("made");
    fs::current_path("made");
    RunBatchProgram(args);
    std::string bytes = ReadFile(file);
    // Go back first: "made" is a relative path and names the right folder only from `here`.
    // Removing it lets a test call this twice and leaves no report lying in the test's own folder.
    fs::current_path(here);
    fs::remove_all("made");
    return bytes;
}

} // namespace

// The class of examples/lab2-check: one report as written, one with an edited figure,
// one re-saved as UTF-8, one missing. The table gives no names: each report's own
// identity line does.
TEST(Check, TheExampleClassGivesEachVerdictAndWritesNothing)
{
    TempDir dir;
    fs::copy(TestData("../examples/lab2-check"), "class", fs::copy_options::recursive);
    fs::current_path("class");
    // Taken before the run and compared after it: the check has to work out the expected reports
    // without leaving a file behind or resizing one.
    const std::set<std::string> before = FilesBelow(".");
    std::string out, err;
    // The exit code is 1 as soon as one report is not a byte-for-byte match; here that is three of
    // the four, the re-saved one included.
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv", "--check", "submitted"}, &out, &err), 1);
    EXPECT_EQ(out, "строка 2: submitted/Lab2_1.res (Иванов, 3-41): совпадает\n"
                   "строка 3: submitted/Lab2_2.res (Петров, 3-41): отличается: строка 17\n"
                   "строка 3: ожидалось:           LgNрасч1=3.8341     для Sigma_aбр= 200МПа  и Sigma_k=  70МПа\n"
                   "строка 3: в файле:             LgNрасч1=3.9341     для Sigma_aбр= 200МПа  и Sigma_k=  70МПа\n"
                   "строка 4: submitted/Lab2_3.res (Сидорова, 3-42): сохранён в другой кодировке; строки совпадают\n"
                   "строка 5: submitted/Lab2_4.res: нет файла\n"
                   "№    файл        фамилия   группа  результат\n"
                   "2    Lab2_1.res  Иванов    3-41    совпадает\n"
                   "3    Lab2_2.res  Петров    3-41    отличается: строка 17\n"
                   "4    Lab2_3.res  Сидорова  3-42    сохранён в другой кодировке; строки совпадают\n"
                   "5    Lab2_4.res  -         -       нет файла\n"
                   "итого: 4 отчета; совпадает 1, строки совпадают 1, отличается 1, нет файла 1\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(FilesBelow("."), before);
}

namespace {

// `cp1251` as an editor saves it in UTF-16 with its byte order mark.
std::string Utf16(const std::string& cp1251, bool littleEndian)
{
    // Goes through UTF-8 and decodes it by hand, one UTF-16 unit per character. Every cp1251
    // character lies below U+10000, so sequences of four bytes and surrogate pairs cannot occur.
    std::u16string units;
    const std::string utf8 = fatigue::FromCp1251(cp1251);
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length: below 0x80 one byte, below 0xE0 two, otherwise three.
        // For "И", bytes D0 98, the second branch gives 0x10 << 6 | 0x18 = 0x0418; for "№", bytes
        // E2 84 96, the last gives 0x2000 | 0x100 | 0x16 = 0x2116.
        if (c < 0x80)
            units += static_cast<char16_t>(c), i += 1;
        else if (c < 0xE0)
            units += static_cast<char16_t>((c & 0x1F) << 6 | (utf8[i + 1] & 0x3F)), i += 2;
        else
            units += static_cast<char16_t>((c & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F)), i += 3;
    }
    // The mark is U+FEFF in the byte order of the text that follows it.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t u : units) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        // The braces build a string of exactly two chars, so the zero high byte of an ASCII
        // character is kept. 0x0418 becomes 18 04 with the little end first and 04 18 with the big
        // end first.
        bytes += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
    }
    return bytes;
}

} // namespace

TEST(Check, SubmittedFilesOfEveryKind)
{
    TempDir dir;
    const std::string report = ReportOf({"2", "FioEdit=Иванов", "GrEdit=3-41"}, "Lab2_1.res");
    std::string lastChanged = report;
    // Inserted in front of the closing CR LF, so the last line grows by one character while the
    // number of lines stays the same.
    lastChanged.insert(lastChanged.size() - 2, "1");
    // Edit1=2 makes the program name the file Lab2_2.res; the case below hands these bytes in as
    // Lab2_1.res.
    const std::string otherVariant = ReportOf({"2", "FioEdit=Иванов", "GrEdit=3-41", "Edit1=2"}, "Lab2_2.res");
    std::string lf, trimmed;
    for (char c : report)
        if (c != '\r')
            lf += c;
    // An editor that trims the blanks at the ends of lines.
    for (size_t start = 0; start < report.size();) {
        // Relies on the report ending with CR LF: `start` then lands exactly on size() after the
        // last line and the loop ends.
        const size_t end = report.find("\r\n", start);
        const std::string line = report.substr(start, end - start);
        // A line of blanks only gives npos, and npos + 1 is 0, so it becomes an empty line rather
        // than an error.
        trimmed += line.substr(0, line.find_last_not_of(' ') + 1) + "\r\n";
        start = end + 2;
    }
    // If no line of the report ended in a blank, the trimmed copy would be the report itself and
    // its case would test nothing.
    ASSERT_NE(trimmed, report);
    // Each line ends in LF, so the number of LFs is also the number of the last line.
    const int lastLine = static_cast<int>(std::count(report.begin(), report.end(), '\n'));
    const std::string cut = report.substr(0, report.size() / 2);
    // Counts the complete lines in the first half of the bytes. A line the cut goes through has no
    // LF left and is not counted, which is the number the verdict gives.
    const int cutAfter = static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));

    // What stands in the folder when the check looks for Lab2_1.res. Folder and DanglingLink make
    // no use of `bytes`. OtherCase writes lab2_1.res instead and needs a file system that tells
    // the two names apart.
    enum Kind { File, Folder, LinkToReport, DanglingLink, OtherCase };
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
        int exit;
        std::string verdict;
    };
    // Exit code 0 goes with the exact match alone. Files whose lines agree but whose encoding,
    // line ends or trailing blanks differ still give 1, with a verdict that says the lines match.
    const Case cases[] = {
        {"as written", report, File, 0, "совпадает"},
        {"the last line changed", lastChanged, File, 1, "отличается: строка " + std::to_string(lastLine)},
        {"another variant's report under this name", otherVariant, File, 1, "отличается: строка 10"},
        {"an empty file", "", File, 1, "пустой файл"},
        {"cut off", cut, File, 1, "файл обрезан после строки " + std::to_string(cutAfter)},
        {"LF line ends", lf, File, 1, "другие концы строк; строки совпадают"},
        {"blanks at the ends trimmed", trimmed, File, 1, "только пробелы в конце строк; строки совпадают"},
        {"UTF-16, little end first", Utf16(report, true), File, 1,
         "сохранён в другой кодировке (UTF-16); строки совпадают"},
        {"UTF-16, big end first", Utf16(report, false), File, 1,
         "сохранён в другой кодировке (UTF-16); строки совпадают"},
        {"a folder", "", Folder, 1, "не читается: это папка, а не файл отчета"},
        {"a link to the report", report, LinkToReport, 1, "не читается: это символическая ссылка, а не файл отчета"},
        {"a link to nothing", "", DanglingLink, 1, "не читается: это символическая ссылка, а не файл отчета"},
        {"the name in other case", report, OtherCase, 1, "нет файла (есть lab2_1.res)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, be it file, folder or link. remove_all deletes a link
        // and not its target, so real.res has to be named too; a name that does not exist is no
        // error.
        for (const char* name : {"Lab2_1.res", "lab2_1.res", "real.res"})
            fs::remove_all(name);
        if (c.kind == Folder)
            fs::create_directory("Lab2_1.res");
        else if (c.kind == File)
            WriteFile("Lab2_1.res", c.bytes);
        else if (c.kind == OtherCase)
            WriteFile("lab2_1.res", c.bytes);
        else if (c.kind == LinkToReport)
            WriteFile("real.res", c.bytes), fs::create_symlink("real.res", "Lab2_1.res");
        else
            fs::create_symlink("nowhere.res", "Lab2_1.res");
        std::string out, err;
        EXPECT_EQ(RunBatchProgram({"2", "FioEdit=Иванов", "GrEdit=3-41", "--check", "Lab2_1.res"}, &out, &err), c.exit);
        // Just the first line is compared, because a differing report is followed by the expected
        // line and the one found. Without a table the line starts with the path and has no row
        // number.
        EXPECT_EQ(out.substr(0, out.find('\n')), "Lab2_1.res: " + c.verdict);
        // A folder, a link or a missing file is a verdict on the report and belongs on standard
        // output, not an error of the program.
        EXPECT_EQ(err, "");
    }
}

// A forged report cannot act on the teacher's terminal: what the check prints of it
// has every control character escaped, its blanks at the end visible and no line
// longer than a screen's worth.
TEST(Check, HostileReportsAreShownSafely)
{
    TempDir dir;
    const std::string report = ReportOf({"2", "FioEdit=Иванов", "GrEdit=3-41"}, "Lab2_1.res");
    const size_t line17 = [&] {
        size_t at = 0;
        for (int i = 1; i < 17; ++i)
            at = report.find("\r\n", at) + 2;
        return at;
    }();
    // Points at the CR, so replacing the bytes from line17 up to here keeps the line end and the
    // numbering of all later lines.
    const size_t end17 = report.find("\r\n", line17);
    struct Case {
        const char* what;
        std::string line; // line 17 of the handed-in file
        std::string shown; // as the check prints it
    };
    // A control byte is shown as \x and two hex digits, and a blank at the end as a middle dot.
    // The NUL is added as std::string(1, '\0') because a literal would end there. The long line
    // has 3 << 20 = 3145728 characters; 299 of them and the ellipsis are shown, 300 in all,
    // followed by the full length.
    const Case cases[] = {
        {"terminal escapes and a NUL",
         "\x1B[2K\x1B[1A" + fatigue::ToCp1251("совпадает") + std::string(1, '\0') + "\x7F ",
         "\\x1B[2K\\x1B[1Aсовпадает\\x00\\x7F·"},
        {"a tab kept, blanks at the end shown", "a\tb  ", "a\tb··"},
        {"a line of 3 MiB", std::string(3 << 20, 'x'), std::string(299, 'x') + "… (3145728 знаков)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("Lab2_1.res", report.substr(0, line17) + c.line + report.substr(end17));
        std::string out, err;
        EXPECT_EQ(RunBatchProgram({"2", "--check", "Lab2_1.res"}, &out, &err), 1);
        EXPECT_NE(out.find("отличается: строка 17\n"), std::string::npos);
        EXPECT_NE(out.find("\nв файле:   " + c.shown + "\n"), std::string::npos) << out.substr(0, 600);
        // Counts bytes of the whole output. Echoing the line of 3 MiB anywhere, even outside the
        // line checked above, would go far past the limit.
        EXPECT_LT(out.size(), 2000u);
    }
}

TEST(Check, TheVerdictDoesNotDependOnTheCurrentFolder)
{
    TempDir dir;
    fs::create_directory("submitted");
    WriteFile("submitted/Lab2_1.res", ReportOf({"2", "FioEdit=Иванов", "GrEdit=3-41"}, "Lab2_1.res"));
    std::string alone, beside;
    // ReportOf has removed its folder, so this first check runs with no Lab2_1.res in the current
    // folder. The arguments leave out name and group, yet the report made with both matches, as
    // they are read from the report.
    EXPECT_EQ(RunBatchProgram({"2", "--check", "submitted/Lab2_1.res"}, &alone), 0);
    // The name an ordinary run would write to here. The second check must neither compare with
    // this file nor overwrite it.
    WriteFile("Lab2_1.res", "another report of the same name");
    EXPECT_EQ(RunBatchProgram({"2", "--check", "submitted/Lab2_1.res"}, &beside), 0);
    EXPECT_EQ(alone, beside);
    EXPECT_EQ(ReadFile("Lab2_1.res"), "another report of the same name");
}

TEST(Check, UnusableArguments)
{
    TempDir dir;
    // A sound table, so that exit code 2 can come from the folder alone.
    WriteFile("class.csv", "Edit1\n1\n");
    std::string err;
    // With --table, --check takes the folder of the reports; without it, a single report.
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv", "--check", "missing-folder"}, nullptr, &err), 2);
    EXPECT_NE(err.find("missing-folder — не папка"), std::string::npos) << err;
    // --check and --chart exclude each other. That a.res does not exist plays no part: a missing
    // report is a verdict with exit code 1, while 2 means the arguments cannot be used.
    EXPECT_EQ(RunBatchProgram({"2", "--check", "a.res", "--chart", "a.png"}, nullptr, &err), 2);
    EXPECT_EQ(RunBatchProgram({"2", "--check"}, nullptr, &err), 2);
}

// Every lab at its initial inputs: the CSV has every column of the lab, and each
// figure is the text its report line prints.
TEST(Results, EveryLabsFiguresAreTheReportsText)
{
    for (const fatigue::LabEntry& entry : fatigue::LabTable()) {
        SCOPED_TRACE("lab " + std::to_string(entry.number));
        TempDir dir;
        const std::string lab = std::to_string(entry.number);
        ASSERT_EQ(RunBatchProgram({lab, "FioEdit=Иванов", "GrEdit=3-41", "--results", "results.csv"}), 0);
        std::vector<fatigue::CsvRecord> records;
        std::string why;
        ASSERT_TRUE(fatigue::ParseCsv(ReadFile("results.csv"), &records, &why)) << why;
        ASSERT_EQ(records.size(), 2u);
        const std::vector<std::string>& header = records[0].fields;
        const std::vector<std::string>& row = records[1].fields;
        ASSERT_EQ(row.size(), header.size());
        const std::vector<fatigue::NamedFigure> columns = fatigue::ResultsColumns(entry.number);
        // With no columns the loop below would check nothing and still pass.
        ASSERT_FALSE(columns.empty());
        // The second cell holds the name of the report file this run wrote.
        const std::vector<std::string> report = ReportLines(row[1]);
        // The figures are the last columns and "result" stands just before them. With 12 header
        // cells and 5 figures, `first` is 7 and "result" is at 6.
        const size_t first = header.size() - columns.size();
        EXPECT_EQ(header[first - 1], "result");
        EXPECT_EQ(row[first - 1], "ok");
        EXPECT_EQ(row[2], "Иванов");
        std::set<std::string> names;
        for (size_t c = 0; c < columns.size(); ++c) {
            const fatigue::NamedFigure& column = columns[c];
            EXPECT_EQ(header[first + c], column.name);
            EXPECT_TRUE(names.insert(column.name).second) << "two columns named " << column.name;
            // column.line counts from 1; checked before it is used as an index.
            ASSERT_LE(column.line, static_cast<int>(report.size()));
            EXPECT_NE(report[static_cast<size_t>(column.line - 1)].find(row[first + c]), std::string::npos)
                << column.name << " = " << row[first + c] << " is not on report line " << column.line;
        }
    }
}

// A lab's columns fit every run of it: each item of each combo box, and inputs that
// take the report's other branches, give a row with every figure. A report printing
// more or fewer figures than its lab names would give that misfit instead of "ok".
TEST(Results, EveryRunOfALabFillsItsColumns)
{
    // Besides the initial inputs, NAME=TEXT: other table look-ups, material groups,
    // numbers of rows, load ratios and stresses that still give a whole report.
    const std::map<int, std::vector<std::vector<std::string>>> inputs = {
        {1,
         {{"Edit8=0.2", "Edit9=0.4", "Edit11=1.5"},
          {"Edit3=600", "Edit4=250", "Edit5=180", "Edit8=0.25", "Edit11=3"},
          {"ComboBox1=другой", "Edit8=0.36", "Edit9=0.17"}}},
        {2, {{"Edit2=500", "Edit3=100", "Edit5=5"}, {"Edit3=150", "Edit4=1.2", "Edit5=4"}}},
        {3, {{"Edit2=250", "Edit3=90"}, {"Edit2=100", "Edit3=150"}}},
        {4, {{"Edit2=60", "Edit3=0.5"}, {"Edit2=5", "Edit3=0.1"}}},
        {5, {{"Edit6=5", "Edit7=7"}, {"Edit6=4", "Edit7=2"}, {"Edit2=200", "Edit3=60", "Edit4=5", "Edit5=30"}}},
        {6, {{"Edit7=5", "Edit5=5"}, {"Edit2=400", "Edit4=6", "Edit6=40", "ComboBox2=другой"}}},
        {7, {{"Edit2=0", "Edit3=1"}, {"Edit2=300", "Edit3=80", "Edit4=1"}}},
        {8, {{"Edit6=180", "ComboBox1=В95пчТ2"}, {"Edit7=-30", "Edit9=-20"}, {"Edit72=6", "Edit80=6", "Edit11=200"}}},
    };
    for (const fatigue::LabEntry& entry : fatigue::LabTable()) {
        SCOPED_TRACE("lab " + std::to_string(entry.number));
        TempDir dir;
        const std::unique_ptr<fatigue::Lab> lab = fatigue::CreateLab(entry.number);
        std::vector<std::map<std::string, std::string>> runs(1); // the initial inputs first
        // A control without items adds no run. A combo box of three adds three, typed as #0, #1
        // and #2, which choose an item by its position.
        for (const fatigue::Control& control : lab->form().controls())
            for (size_t item = 0; item < control.items.size(); ++item)
                runs.push_back({{control.name, "#" + std::to_string(item)}});
        static const std::vector<std::vector<std::string>> none; // a new lab has none yet
        const auto others = inputs.find(entry.number);
        for (const std::vector<std::string>& set : others != inputs.end() ? others->second : none) {
            std::map<std::string, std::string>& run = runs.emplace_back();
            // Split at the first '=': "Edit8=0.2" sets Edit8 to "0.2".
            for (const std::string& typed : set)
                run[typed.substr(0, typed.find('='))] = typed.substr(typed.find('=') + 1);
        }
        // Every row gives every control, its initial text where the run names none,
        // so that no row goes on from the inputs of the row before.
        std::string table;
        for (const fatigue::Control& control : lab->form().controls())
            table += (table.empty() ? "" : ",") + control.name;
        for (size_t r = 0; r < runs.size(); ++r) {
            // Gives each row a variant of its own, so that the rows' reports get different file
            // names. It has to be set before the line is put together and replaces any value the
            // run had for this field.
            runs[r][entry.variantField] = std::to_string(r + 1);
            std::string line;
            for (const fatigue::Control& control : lab->form().controls()) {
                const auto typed = runs[r].find(control.name);
                line += (line.empty() ? "" : ",") +
                        fatigue::CsvField(typed != runs[r].end() ? typed->second : control.text);
            }
            table += "\n" + line;
        }
        WriteFile("class.csv", table + "\n");
        // A class run ends with 0 only if every row succeeds, so one bad set of inputs already
        // shows here; the rows below tell which.
        EXPECT_EQ(RunBatchProgram({std::to_string(entry.number), "--table", "class.csv", "--results", "results.csv"}),
                  0);

        std::vector<fatigue::CsvRecord> records;
        std::string why;
        ASSERT_TRUE(fatigue::ParseCsv(ReadFile("results.csv"), &records, &why)) << why;
        ASSERT_EQ(records.size(), runs.size() + 1);
        const std::vector<std::string>& header = records[0].fields;
        const size_t figures = fatigue::ResultsColumns(entry.number).size();
        // Counted from the end, as the number of input columns differs between labs: 20 header
        // cells with 8 figures put "result" at 11. Without --check no verdict column comes
        // between.
        const size_t result = header.size() - figures - 1;
        ASSERT_EQ(header[result], "result");
        // A name free of blanks, separators and quotes needs no quoting in the CSV, whichever
        // separator is in use.
        for (size_t c = result + 1; c < header.size(); ++c)
            EXPECT_EQ(header[c].find_first_of(" ,;\""), std::string::npos) << "column " << header[c];
        for (size_t r = 1; r < records.size(); ++r) {
            const std::vector<std::string>& row = records[r].fields;
            SCOPED_TRACE("table row " + row[0]);
            ASSERT_EQ(row.size(), header.size());
            EXPECT_EQ(row[result], "ok");
            // A failed row has empty figures, and reporting each of them would bury the one
            // message that matters.
            if (row[result] != "ok")
                continue;
            for (size_t c = result + 1; c < row.size(); ++c)
                EXPECT_NE(row[c], "") << header[c];
        }
    }
}

TEST(Results, AFailedRunHasItsInputsTheFaultAndNoFigures)
{
    TempDir dir;
    // Edit3=0 makes the second row divide by zero; the first row is sound.
    WriteFile("class.csv", "FioEdit,Edit1,Edit3\nИванов,1,60\nПетров,2,0\n");
    // The exit code tells of the failed row, but the sheet is still written with both rows.
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv", "--results", "results.csv"}), 1);
    std::vector<fatigue::CsvRecord> records;
    std::string why;
    ASSERT_TRUE(fatigue::ParseCsv(ReadFile("results.csv"), &records, &why)) << why;
    ASSERT_EQ(records.size(), 3u);
    const std::vector<std::string>& header = records[0].fields;
    const std::vector<std::string>& failed = records[2].fields;
    const size_t result = static_cast<size_t>(std::find(header.begin(), header.end(), "result") - header.begin());
    // The row's line in the table: the header is 1, Иванов 2, Петров 3.
    EXPECT_EQ(failed[0], "3");
    EXPECT_EQ(failed[2], "Петров");
    EXPECT_EQ(failed[result], "Floating point division by zero");
    for (size_t c = result + 1; c < failed.size(); ++c)
        EXPECT_EQ(failed[c], "") << header[c];
    // The good row keeps its figures although another row of the class failed.
    EXPECT_NE(records[1].fields[result + 1], "");
}

TEST(Results, StandardOutputHoldsOnlyTheTable)
{
    TempDir dir;
    std::string out, err;
    // A "-" sends the sheet to standard output, and the message naming the report moves to
    // standard error so that it does not end up among the CSV lines.
    EXPECT_EQ(RunBatchProgram({"4", "--results", "-"}, &out, &err), 0);
    // The match is at position 0, so unlike a results file the output has no byte order mark
    // before the header.
    EXPECT_EQ(out.rfind("row,file,FioEdit,GrEdit,", 0), 0u) << out;
    EXPECT_EQ(err, "Результаты в файле: Lab4_1.res\n");
}

// With --check the sheet holds each row's verdict beside the correct run's figures,
// and the table's extra columns beside the names.
TEST(Results, TheCheckPutsItsVerdictsAndTheExtraColumnsInTheSheet)
{
    TempDir dir;
    fs::copy(TestData("../examples/lab2-check"), "class", fs::copy_options::recursive);
    fs::current_path("class");
    std::string table = ReadFile("class.csv");
    // The first line end is the header's; the new column goes in front of it.
    table.replace(table.find('\n'), 1, ",Зачетка\n");
    // Adds ,z1, ,z2 and so on before each row's line end. The insertion pushes the line end along,
    // so it is searched for again before `at` steps to the next row. The table has to end with a
    // line end, or the last insert would have no position.
    for (size_t at = table.find('\n') + 1, row = 1; at < table.size(); at = table.find('\n', at) + 1, ++row)
        table.insert(table.find('\n', at), ",z" + std::to_string(row)), at = table.find('\n', at);
    WriteFile("class.csv", table);
    std::string out, err;
    EXPECT_EQ(
        RunBatchProgram({"2", "--table", "class.csv", "--check", "submitted", "--results", "../r.csv"}, &out, &err), 1);
    EXPECT_NE(
        out.find("№    файл        фамилия   группа  Зачетка  результат\n2    Lab2_1.res  Иванов    3-41    z1       "
                 "совпадает\n"),
        std::string::npos)
        << out;
    std::vector<fatigue::CsvRecord> records;
    std::string why;
    ASSERT_TRUE(fatigue::ParseCsv(ReadFile("../r.csv"), &records, &why)) << why;
    ASSERT_EQ(records.size(), 5u);
    const std::vector<std::string>& header = records[0].fields;
    const size_t result = static_cast<size_t>(std::find(header.begin(), header.end(), "result") - header.begin());
    ASSERT_LT(result + 1, header.size());
    EXPECT_EQ(header[result + 1], "verdict");
    // Columns 0 to 3 are row, file, FioEdit and GrEdit, so the first extra column is at 4.
    EXPECT_EQ(header[4], "Зачетка");
    const std::vector<std::string> verdicts = {"совпадает", "отличается: строка 17",
                                               "сохранён в другой кодировке; строки совпадают", "нет файла"};
    for (size_t r = 1; r < records.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(records[r].fields[4], "z" + std::to_string(r));
        // "ok" speaks of the program's own run, not of the report handed in: even the row whose
        // report is missing has it, and every figure too.
        EXPECT_EQ(records[r].fields[result], "ok");
        EXPECT_EQ(records[r].fields[result + 1], verdicts[r - 1]);
        // Starts at + 2 to step over "result" and "verdict".
        for (size_t c = result + 2; c < header.size(); ++c)
            EXPECT_NE(records[r].fields[c], "") << header[c];
    }
}

// A text a spreadsheet would run as a formula is written behind an apostrophe;
// numbers stay numbers. A file begins with the byte order mark that makes a
// spreadsheet read the Cyrillic as UTF-8.
TEST(Results, CsvCellsAreNeverFormulas)
{
    // A leading =, +, -, @, tab or CR brings the apostrophe unless the whole text is a number:
    // "-Петров" gets one, "-0.25" does not. CSV quoting comes on top, so the apostrophe stands
    // inside the quotes where the text holds quotes or a CR.
    const std::pair<std::string, std::string> cases[] = {
        {"=1+1", "'=1+1"},         {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
        {"+7 999", "'+7 999"},     {"-Петров", "'-Петров"},
        {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},       {"-0.25", "-0.25"},
        {"+60.0", "+60.0"},        {"1.5E+03", "1.5E+03"},
        {"Иванов", "Иванов"},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(fatigue::CsvTextField(text), field) << text;

    // The identity a handed-in report claims is a text like any other.
    TempDir dir;
    // The argument is split at its first '=', so FioEdit becomes "=1+2".
    WriteFile("Lab2_1.res", ReportOf({"2", "FioEdit==1+2", "GrEdit=@x"}, "Lab2_1.res"));
    EXPECT_EQ(RunBatchProgram({"2", "--check", "Lab2_1.res", "--results", "r.csv"}), 0);
    const std::string csv = ReadFile("r.csv");
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBFrow,file,FioEdit,GrEdit,", 0), 0u) << csv.substr(0, 40);
    // The row cell before the first comma is empty, since a run without a table has no table line
    // to name.
    EXPECT_NE(csv.find("\n,Lab2_1.res,'=1+2,'@x,1,"), std::string::npos) << csv;
}

// docs/results-columns.md is what the program names; FATIGUE_UPDATE_GOLDEN=1 writes it.
TEST(Results, TheColumnsDocumentIsTheProgramsOwn)
{
    const std::string path = TestData("../docs/results-columns.md");
    const std::string document = fatigue::ResultsColumnsDocument();
    // Written before the comparison, so a run with the variable set, to whatever value, renews the
    // document and then passes.
    if (std::getenv("FATIGUE_UPDATE_GOLDEN"))
        WriteFile(path, document);
    EXPECT_EQ(ReadFile(path), document);
}

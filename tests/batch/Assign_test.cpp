// --assign: each student their own inputs, drawn within each field's usual values.
#include "batch/Csv.h"
#include "labs/Lab.h"
#include "labs/LabTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A parse failure is reported through EXPECT_TRUE with the parser's reason, but the function still
// returns what it has. Callers must therefore check the size before they index. The header row is
// record 0, so the student of list position r is at index r.
std::vector<fatigue::CsvRecord> Records(const std::string& file)
{
    std::vector<fatigue::CsvRecord> records;
    std::string why;
    EXPECT_TRUE(fatigue::ParseCsv(ReadFile(file), &records, &why)) << why;
    return records;
}

// The search resumes one character after each hit, so overlapping matches would count too: "aa"
// occurs twice in "aaa". The parts searched for here start with "<" and hold complete tags, so
// they can't overlap themselves.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// A class of 30 for every lab: the same seed draws the same table, every numeric
// input lies within its usual values in the steps a student types, no two students
// share their inputs, and the table runs as it stands (and checks its own reports).
TEST(Assign, EveryLabGivesEachStudentDistinctInputsInTheirUsualValues)
{
    // Зачетка names no control of a lab. It is in the list to show that a foreign column is
    // carried into the class table, where it is expected as column 2.
    std::string students = "FioEdit,GrEdit,Зачетка\n";
    // The group cycles with i % 3, so student 30 lands in 3-40; the sheet check further down
    // relies on that pair.
    for (int i = 1; i <= 30; ++i)
        students += "Студент" + std::to_string(i) + ",3-4" + std::to_string(i % 3) + ",z" + std::to_string(i) + "\n";
    for (const fatigue::LabEntry& entry : fatigue::LabTable()) {
        SCOPED_TRACE("lab " + std::to_string(entry.number));
        TempDir dir;
        WriteFile("students.csv", students);
        const std::string lab = std::to_string(entry.number);
        std::string out, err;
        // ASSERT_EQ leaves the whole test, not just this lab: the later steps read class.csv and
        // would only add follow-on failures.
        ASSERT_EQ(RunBatchProgram(
                      {lab, "--assign", "students.csv", "--out", "class.csv", "--seed", "42", "--sheet", "sheet.html"},
                      &out, &err),
                  0)
            << err;
        const std::string first = ReadFile("class.csv");
        // The repeat leaves out --sheet, so it also shows that asking for the sheet does not
        // change what is drawn.
        ASSERT_EQ(RunBatchProgram({lab, "--assign", "students.csv", "--out", "again.csv", "--seed", "42"}), 0);
        EXPECT_EQ(ReadFile("again.csv"), first);
        ASSERT_EQ(RunBatchProgram({lab, "--assign", "students.csv", "--out", "other.csv", "--seed", "43"}), 0);
        EXPECT_NE(ReadFile("other.csv"), first);

        const std::vector<fatigue::CsvRecord> records = Records("class.csv");
        ASSERT_EQ(records.size(), 31u);
        const std::vector<std::string>& header = records[0].fields;
        EXPECT_EQ(header[2], "Зачетка");
        // A fresh model of the lab supplies the usual values, so the table is judged by the form's
        // own data and not by numbers copied into the test.
        const std::unique_ptr<fatigue::Lab> model = fatigue::CreateLab(entry.number);
        // Holds the drawn inputs of the rows seen so far, one vector per student, in header order.
        std::set<std::vector<std::string>> inputs;
        for (size_t r = 1; r < records.size(); ++r) {
            const std::vector<std::string>& row = records[r].fields;
            ASSERT_EQ(row.size(), header.size());
            EXPECT_EQ(row[0], "Студент" + std::to_string(r));
            std::vector<std::string> own;
            // Columns 0 to 2 come from the student list and are not drawn, so the range checks
            // start at 3.
            for (size_t c = 3; c < header.size(); ++c) {
                const fatigue::Control& control = model->form().at(header[c]);
                // The variant is simply the student's number. It stays out of the set below,
                // because a number that differs in every row would make all rows distinct and hide
                // repeated inputs.
                if (header[c] == entry.variantField) {
                    EXPECT_EQ(row[c], std::to_string(r));
                    continue;
                }
                // Stored before the check for usual values, so an input without them still counts
                // towards telling two students apart.
                own.push_back(row[c]);
                if (!control.usual)
                    continue;
                const fatigue::UsualValues& usual = *control.usual;
                const double value = std::stod(row[c]);
                if (!usual.choices.empty()) {
                    // The comparison is exact: the text in the table must parse to the very double
                    // in the list, so a choice written with digits rounded away fails.
                    EXPECT_NE(std::find(usual.choices.begin(), usual.choices.end(), value), usual.choices.end())
                        << header[c] << "=" << row[c];
                } else {
                    // Both ends of the range are allowed values.
                    EXPECT_GE(value, usual.low) << header[c];
                    EXPECT_LE(value, usual.high) << header[c];
                    // Counts the characters after the point: "4.60" has size 4 and its point at 1,
                    // giving 4 - 1 - 1 = 2 decimals. A text without a point counts as 0, so
                    // whole-number inputs must be written without one.
                    const size_t point = row[c].find('.');
                    EXPECT_EQ(point == std::string::npos ? 0 : row[c].size() - point - 1,
                              static_cast<size_t>(usual.decimals))
                        << header[c] << "=" << row[c];
                }
            }
            // insert reports false in second when an equal vector is already there, which means an
            // earlier student got the same inputs.
            EXPECT_TRUE(inputs.insert(own).second) << "row " << r << " repeats another's inputs";
        }
        // One card per student, each input under its label.
        const std::string sheet = ReadFile("sheet.html");
        EXPECT_EQ(Count(sheet, "<div class=\"card\">"), 30u);
        EXPECT_NE(sheet.find("Студент30, группа 3-40"), std::string::npos);
        for (const fatigue::Control& control : model->form().controls()) {
            // At least 30 and not exactly 30, because controls sharing a label would each add a
            // row per card. Controls without a label have no text to search for.
            if (control.name != entry.variantField && !control.label.empty()) {
                EXPECT_GE(Count(sheet, "<tr><td>" + control.label + "</td>"), 30u) << control.name;
            }
        }

        // The table feeds the class run and the check unchanged.
        ASSERT_EQ(RunBatchProgram({lab, "--table", "class.csv"}, &out, &err), 0) << err;
        // The reports just written are moved away to play the handed-in folder, so the check reads
        // them from there and not from the current folder.
        std::filesystem::create_directory("handed");
        for (const auto& e : std::filesystem::directory_iterator("."))
            if (e.path().extension() == ".res")
                std::filesystem::rename(e.path(), "handed" / e.path().filename());
        EXPECT_EQ(RunBatchProgram({lab, "--table", "class.csv", "--check", "handed"}, &out, &err), 0) << out;
        EXPECT_NE(out.find("итого: 30 отчетов; совпадает 30\n"), std::string::npos) << out;
    }
}

TEST(Assign, UnusableListsAndArguments)
{
    TempDir dir;
    // Both students claim variant 7, so the second one must be refused with the name of the first.
    WriteFile("students.csv", "FioEdit,Edit1\nИванов,7\nПетров,7\n");
    // Edit2 is an input that --assign draws itself, so a list that brings its own column for it is
    // refused.
    WriteFile("fields.csv", "FioEdit,Edit2\nИванов,500\n");
    struct Case {
        std::vector<std::string> args;
        int exit;
        std::string message; // part of the first line of standard error
    };
    // The --seed x case uses fields.csv, whose Edit2 column is unusable too. Expecting the message
    // about the seed fixes the order: the arguments are judged before the list.
    const Case cases[] = {
        {{"2", "--assign", "students.csv", "--out", "c.csv"}, 2, "вариант 7 уже у Иванов"},
        {{"2", "--assign", "fields.csv", "--out", "c.csv"}, 2, "поле Edit2 задает --assign"},
        {{"2", "--assign", "students.csv"}, 2, "--out"},
        {{"2", "--assign", "students.csv", "--out", "students.csv"}, 2, "один и тот же файл"},
        {{"2", "--assign", "fields.csv", "--out", "c.csv", "--seed", "x"}, 2, "--seed"},
        {{"2", "--out", "c.csv"}, 2, "--out идет только с --assign"},
        {{"2", "--assign", "missing.csv", "--out", "c.csv"}, 2, "missing.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string out, err;
        EXPECT_EQ(RunBatchProgram(c.args, &out, &err), c.exit);
        EXPECT_NE(err.substr(0, err.find('\n')).find(c.message), std::string::npos) << err;
        // A refusal must come before the output is created, so no partial table is left behind.
        EXPECT_FALSE(std::filesystem::exists("c.csv"));
    }
    // Without a seed the one drawn is named, so that the table can be made again.
    WriteFile("students.csv", "FioEdit\nИванов\nПетров\n");
    std::string err;
    ASSERT_EQ(RunBatchProgram({"2", "--assign", "students.csv", "--out", "c.csv"}, nullptr, &err), 0);
    // Cuts the number out of the message: 7 is the length of "--seed ", and the text ends at the
    // next space. From "--seed 42 " this takes "42".
    const std::string seed =
        err.substr(err.find("--seed ") + 7, err.find(' ', err.find("--seed ") + 7) - err.find("--seed ") - 7);
    ASSERT_EQ(RunBatchProgram({"2", "--assign", "students.csv", "--out", "d.csv", "--seed", seed}), 0);
    EXPECT_EQ(ReadFile("d.csv"), ReadFile("c.csv"));
}

// The loop of the README, on the files of examples/lab2-loop: the list gives the
// class table committed there, and the check of the handed-in folder the output shown.
TEST(Assign, TheExampleLoopGivesWhatTheReadmeShows)
{
    TempDir dir;
    // The example is copied because the run writes drawn.csv and the results file beside its
    // inputs, and the source tree must stay as it is.
    std::filesystem::copy(testing_support::TestData("../examples/lab2-loop"), "loop",
                          std::filesystem::copy_options::recursive);
    std::filesystem::current_path("loop");
    ASSERT_EQ(RunBatchProgram({"2", "--assign", "students.csv", "--out", "drawn.csv", "--seed", "2026"}), 0);
    EXPECT_EQ(ReadFile("drawn.csv"), ReadFile("class.csv"));
    std::string out, err;
    // The README's workbook, or the same table as CSV where the build writes none.
    const std::string results = FATIGUE_WITH_WORKBOOK ? "r.xlsx" : "r.csv";
    // Exit 1 is the expected outcome: one report differs and one is missing.
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv", "--check", "handed-in", "--results", results}, &out, &err),
              1);
    EXPECT_EQ(err, "class.csv: столбцы, не названные по полю, переносятся в результаты: Email\n");
    // Rows are numbered by their line in class.csv, so the first student is row 2. A report that
    // differs only in trailing spaces has its own count in the total: 2 + 1 + 1 + 1 = 5.
    EXPECT_EQ(out, "строка 2: handed-in/Lab2_1.res: совпадает\n"
                   "строка 3: handed-in/Lab2_2.res: отличается: строка 17\n"
                   "строка 3: ожидалось:           LgNрасч1=4.0893     для Sigma_aбр= 200МПа  и Sigma_k=  79МПа\n"
                   "строка 3: в файле:             LgNрасч1=4.1893     для Sigma_aбр= 200МПа  и Sigma_k=  79МПа\n"
                   "строка 4: handed-in/Lab2_3.res: только пробелы в конце строк; строки совпадают\n"
                   "строка 5: handed-in/Lab2_4.res: нет файла\n"
                   "строка 6: handed-in/Lab2_5.res: совпадает\n"
                   "№    файл        фамилия   группа  Email                 результат\n"
                   "2    Lab2_1.res  Иванов    3-41    ivanov@example.ru     совпадает\n"
                   "3    Lab2_2.res  Петров    3-41    petrov@example.ru     отличается: строка 17\n"
                   "4    Lab2_3.res  Сидорова  3-42    sidorova@example.ru   только пробелы в конце строк; строки "
                   "совпадают\n"
                   "5    Lab2_4.res  Кузнецов  3-42    kuznetsov@example.ru  нет файла\n"
                   "6    Lab2_5.res  Смирнова  3-42    smirnova@example.ru   совпадает\n"
                   "итого: 5 отчетов; совпадает 2, строки совпадают 1, отличается 1, нет файла 1\n");
}

// fatigue-labs-batch LAB --table FILE.csv: a whole class in one call. Every row must
// give the same file, warnings and fault as the single run with the row's cells.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using testing_support::LabRange;
using testing_support::NoSuchLab;
using testing_support::NotWritten;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::TestData;
using testing_support::WriteFile;

namespace {

// The file a single run with these arguments writes, made in a folder of its own.
std::string SingleRunFile(const std::vector<std::string>& args, const std::string& file)
{
    // The starting folder is kept as an absolute path, so the way back does not depend on where
    // the run happens. The exit code is ignored on purpose: callers also compare runs that fail,
    // such as Edit3=0, whose partial file is the thing of interest.
    const auto here = std::filesystem::current_path();
    std::filesystem::create_directory("single");
    std::filesystem::current_path("single");
    RunBatchProgram(args);
    std::string bytes = ReadFile(file);
    std::filesystem::current_path(here);
    // Removing the folder lets the next call in the same test start empty, so a file of an earlier
    // run can't be read by mistake.
    std::filesystem::remove_all("single");
    return bytes;
}

// Directory order is unspecified, hence the sort; tests can then compare with a fixed list. Only
// the current folder is listed, without its subfolders.
std::vector<std::string> ResultFiles()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().extension() == ".res")
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How an unknown control's message goes on: the names the lab does have.
const std::string kLab2Controls = " (ее поля: FioEdit, GrEdit, Edit1, Edit2, Edit3, Edit4, Edit5, ComboBox1)";

} // namespace

TEST(BatchTable, ThreeStudentsOneFaultEachRowAsItsOwnSingleRun)
{
    TempDir dir;
    // The three rows cover a good run, a cell read in part and a calculation fault. In 6x0 the x
    // is the second character, which gives "position: 2".
    WriteFile("class.csv", "FioEdit,GrEdit,Edit1,Edit3\r\n"
                           "Иванов,3-41,1,60\r\n"
                           "Петров,3-41,2,6x0\r\n"
                           "Сидоров,3-41,3,0\r\n");
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 1);
    // A cell the field takes only in part runs as the dialog would, but its row fails.
    EXPECT_EQ(out, "строка 2: Результаты в файле: Lab2_1.res\n"
                   "строка 3: Результаты в файле: Lab2_2.res\n"
                   "№    файл        результат\n"
                   "2    Lab2_1.res  ok\n"
                   "3    Lab2_2.res  ошибка ввода: Edit3: Error at position: 2\n"
                   "4    Lab2_3.res  Floating point division by zero\n");
    // Warnings and faults carry the row number, so one error stream can serve the whole class. Row
    // 4 has no line announcing its file in the output, although a partial file exists.
    EXPECT_EQ(err, "строка 3: Edit3: Error at position: 2\n"
                   "строка 4: Floating point division by zero\n");

    EXPECT_EQ(ReadFile("Lab2_1.res"),
              SingleRunFile({"2", "FioEdit=Иванов", "GrEdit=3-41", "Edit1=1", "Edit3=60"}, "Lab2_1.res"));
    EXPECT_EQ(ReadFile("Lab2_2.res"),
              SingleRunFile({"2", "FioEdit=Петров", "GrEdit=3-41", "Edit1=2", "Edit3=6x0"}, "Lab2_2.res"));
    // The faulty row's file stays as far as it was written, as in a single run.
    EXPECT_EQ(ReadFile("Lab2_3.res"),
              SingleRunFile({"2", "FioEdit=Сидоров", "GrEdit=3-41", "Edit1=3", "Edit3=0"}, "Lab2_3.res"));
    // 16 lines is also what the single-run tests expect to be left after a division by zero from
    // Edit3=0.
    EXPECT_EQ(ReportLines("Lab2_3.res").size(), 16u);
}

TEST(BatchTable, ExampleClassOfTheReadmeRunsCleanWithTheGroupGivenOnce)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--table", TestData("../examples/lab2-class.csv"), "GrEdit=3-99"}, &out, &err), 0);
    EXPECT_EQ(err, "");
    // Exactly these three names: the run must leave no further result file in the folder.
    EXPECT_EQ(ResultFiles(), (std::vector<std::string>{"Lab2_1.res", "Lab2_2.res", "Lab2_3.res"}));
    EXPECT_NE(out.find("2    Lab2_1.res  ok\n3    Lab2_2.res  ok\n4    Lab2_3.res  ok\n"), std::string::npos) << out;
    // The example's own GrEdit column is typed after the common argument, so it wins.
    EXPECT_EQ(ReadFile("Lab2_3.res"), SingleRunFile({"2", "GrEdit=3-99", "FioEdit=Сидорова", "GrEdit=3-42", "Edit1=3",
                                                     "Edit2=460", "Edit3=80", "Edit5=5", "ComboBox1=#2"},
                                                    "Lab2_3.res"));
}

TEST(BatchTable, CommonArgumentsAreTypedBeforeEveryRow)
{
    TempDir dir;
    WriteFile("class.csv", "FioEdit,Edit1\nИванов,1\nПетров,2\n");
    // GrEdit and Edit3 are not columns of this table, so the values in the report can come only
    // from the command line.
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv", "GrEdit=3-41", "Edit3=75"}), 0);
    // The second row is the one compared, because it shows that the common arguments are applied
    // again and not just to the first student.
    EXPECT_EQ(ReadFile("Lab2_2.res"),
              SingleRunFile({"2", "GrEdit=3-41", "Edit3=75", "FioEdit=Петров", "Edit1=2"}, "Lab2_2.res"));
}

TEST(BatchTable, ARepeatedFileNameIsReportedAndTheFirstFileKept)
{
    TempDir dir;
    WriteFile("class.csv", "FioEdit;Edit1\nИванов;1\nПетров;1\nСидоров;2\n");
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 1);
    EXPECT_EQ(err, "строка 3: Lab2_1.res — файл строки 2: второй раз не записывается\n");
    EXPECT_NE(out.find("3    Lab2_1.res  Lab2_1.res — файл строки 2: второй раз не записывается\n"
                       "4    Lab2_2.res  ok\n"),
              std::string::npos)
        << out;
    // Both students have variant 1 but different surnames, so equality with Иванов's single run
    // proves that Петров's row did not overwrite the file.
    EXPECT_EQ(ReadFile("Lab2_1.res"), SingleRunFile({"2", "FioEdit=Иванов", "Edit1=1"}, "Lab2_1.res"));
}

// Many names, each repeated once in another case: every repeat is refused naming
// the row that wrote it, whatever the names' order among the others.
TEST(BatchTable, EveryRepeatAmongManyNamesIsRefusedNamingItsFirstRow)
{
    TempDir dir;
    constexpr int kNames = 150;
    // expected collects the messages in row order while the table is built, and the whole error
    // stream is compared with it later.
    std::string table = "FioEdit;Edit1\n", expected;
    for (int k = 1; k <= kNames; ++k)
        table += "И;v" + std::to_string(k) + "\n";
    // The repeats run backwards and in capitals, so neither the order nor the case of the names
    // helps to find the match. With 150 names, V150 is on row 2 * 150 + 2 - 150 = 152 and V1 on
    // row 301; the first v150 is on row 151 and v1 on row 2, that is k + 1.
    for (int k = kNames; k >= 1; --k) {
        table += "П;V" + std::to_string(k) + "\n";
        expected += "строка " + std::to_string(2 * kNames + 2 - k) + ": Lab2_V" + std::to_string(k) +
                    ".res — файл строки " + std::to_string(k + 1) + ": второй раз не записывается\n";
    }
    WriteFile("class.csv", table);
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 1);
    EXPECT_EQ(err, expected);
    // One file per name: the 150 repeats added none, even where the file system tells v1 from V1.
    EXPECT_EQ(ResultFiles().size(), size_t(kNames));
}

TEST(BatchTable, RowsAControlRefusesOrOfTheWrongWidthFailAloneAndEmptyCellsKeepInitialTexts)
{
    TempDir dir;
    // The byte order mark is a literal of its own for a reason: a hex escape takes every hex digit
    // after it, so the F of FioEdit would otherwise become part of \xBF. The rows then cover a
    // quoted comma, an empty cell, an unknown item text, an unknown item number and a row with too
    // few cells.
    WriteFile("class.csv", "\xEF\xBB\xBF"
                           "FioEdit,Edit1,Edit3,ComboBox1\r\n"
                           "\"Кузнецов, мл.\",1,,Плоская пластина\r\n"
                           "Петров,2,60,Круглая пластина\r\n"
                           "Сидоров,3,60,#7\r\n"
                           "Орлов,4\r\n"
                           "Смирнов,5,60,#1\r\n");
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 1);
    // The two ComboBox1 messages would end a single run with exit 2. In a table they cost only
    // their own row, and the last student still runs.
    EXPECT_EQ(err, "строка 3: ComboBox1 принимает только один из своих пунктов, а не \"Круглая пластина\"\n"
                   "строка 4: в ComboBox1 нет пункта #7\n"
                   "строка 5: ячеек в строке: 2, в строке заголовков: 4\n");
    // A row refused before its run has "-" in the file column, unlike a row whose calculation
    // failed, which shows its file name.
    EXPECT_NE(out.find("№    файл        результат\n"
                       "2    Lab2_1.res  ok\n"
                       "3    -           ComboBox1 принимает только один из своих пунктов, а не \"Круглая пластина\"\n"
                       "4    -           в ComboBox1 нет пункта #7\n"
                       "5    -           ячеек в строке: 2, в строке заголовков: 4\n"
                       "6    Lab2_5.res  ok\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(ResultFiles(), (std::vector<std::string>{"Lab2_1.res", "Lab2_5.res"}));
    // Edit3 is missing from these arguments because its cell is empty: an empty cell must leave
    // the control's initial text alone and not type an empty one over it.
    EXPECT_EQ(ReadFile("Lab2_1.res"),
              SingleRunFile({"2", "FioEdit=Кузнецов, мл.", "Edit1=1", "ComboBox1=Плоская пластина"}, "Lab2_1.res"));
    EXPECT_EQ(ReadFile("Lab2_5.res"),
              SingleRunFile({"2", "FioEdit=Смирнов", "Edit1=5", "Edit3=60", "ComboBox1=#1"}, "Lab2_5.res"));
}

TEST(BatchTable, ASpecialFileOrAnOddVariantFailsItsRowAloneAndEveryCellStaysOnOneLine)
{
    TempDir dir;
    // Opening a FIFO for writing normally blocks until somebody reads from it, so a program that
    // just opened the file would hang here.
    ASSERT_EQ(mkfifo("Lab2_1.res", 0644), 0); // it must not stop the class
    const std::string longVariant(100, 'x');
    WriteFile("class.csv", "FioEdit,Edit1\n"
                           "Иванов,1\n"
                           "Петров,\"2\n3\"\n"
                           "Сидоров," +
                               longVariant +
                               "\n"
                               "\"A\r\nB\x1B\",4\n");
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 1);
    const std::string fifo = NotWritten("Lab2_1.res", "это именованный канал (FIFO), а не обычный файл");
    const std::string newline = NotWritten("Lab2_2\\n3.res", "текст варианта (Edit1) содержит управляющий символ "
                                                             "\\n, недопустимый в имени файла");
    // Two messages and no more: the long variant and the surname with control characters are
    // unusual but usable, so their rows succeed.
    EXPECT_EQ(err, "строка 2: " + fifo + "\nстрока 3: " + newline + "\n");
    // The file column is as wide as its longest cell, which is cut at 80 characters.
    const std::string longFile = "Lab2_" + std::string(74, 'x') + "…";
    // Pads the file column to 80 characters. size() counts bytes, and the "…" of longFile takes
    // three of them in UTF-8, so that name is entered as 80 by hand: 5 for "Lab2_", 74 for the x's
    // and 1 for the ellipsis. Lab2_1.res has 10 and gets 70 spaces.
    const auto row = [&](const std::string& n, const std::string& file, const std::string& result) {
        return n + "    " + file + std::string(80 - (file == longFile ? 80 : file.size()), ' ') + "  " + result + "\n";
    };
    // The header word файл is 4 characters long, so 76 spaces bring it to the same width of 80.
    EXPECT_NE(out.find("№    файл" + std::string(76, ' ') + "  результат\n" + row("2", "Lab2_1.res", fifo) +
                       row("3", "Lab2_2\\n3.res", newline) + row("5", longFile, "ok") + row("6", "Lab2_4.res", "ok")),
              std::string::npos)
        << out;
    // The FIFO must still be there as a FIFO, neither deleted nor replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo("Lab2_1.res"));
    // The shortening is for display only; on disk the file has the full variant of 100 characters
    // in its name.
    EXPECT_TRUE(std::filesystem::is_regular_file("Lab2_" + longVariant + ".res"));
    // A line break or an escape from a cell becomes "?": the identity line stays one line.
    const auto lines = ReportLines("Lab2_4.res");
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[8], std::string(10, ' ') + "Исполнитель:A??B?       Группа:");
}

TEST(BatchTable, UnusableTablesRunNothingAndExitWithTwo)
{
    struct Case {
        std::vector<std::string> args;
        std::string table; // written to class.csv when not empty
        std::string why;
    };
    // The Edit9=1 case has a good table, so it shows that a common argument is checked even when
    // nothing is wrong with the file. The other cases fail on the arguments, on reading the file
    // or on its header and rows.
    const Case cases[] = {
        {{"2", "--table", "missing.csv"}, "", "не удается прочитать missing.csv: No such file or directory"},
        {{"2", "--table", "class.csv"},
         "FioEdit,Edit9\nИванов,1\n",
         "class.csv: в лабораторной работе 2 нет поля Edit9" + kLab2Controls},
        {{"2", "--table", "class.csv"},
         "FioEdit;Combobox1\nИванов;1\n",
         "class.csv: в лабораторной работе 2 нет поля Combobox1" + kLab2Controls},
        {{"2", "--table", "class.csv"},
         "FioEdit,,Edit1\nИванов,,1\n",
         "class.csv: у столбца строки заголовков нет имени поля"},
        {{"2", "--table", "class.csv"}, "FioEdit,Edit1\n", "в class.csv нет строк под строкой заголовков"},
        {{"2", "--table", "class.csv"}, "\n\n", "в class.csv нет строки заголовков"},
        {{"2", "--table", "class.csv"}, "FioEdit\n\xC8\x98\xE2\n", "class.csv: не текст ни в UTF-8, ни в cp1251"},
        {{"2", "--table", "class.csv"}, "FioEdit,Edit1\n\"Иванов,1\n", "class.csv: строка 2: кавычка не закрыта"},
        {{"2", "--table"}, "", "после --table нужно имя файла"},
        {{"2", "--table", "a.csv", "--table", "b.csv"}, "", "--table указан дважды"},
        {{"2", "--table", "class.csv", "--chart", "c.png"},
         "FioEdit\nИванов\n",
         "--chart — для одного расчета, не для --table"},
        {{"2", "--table", "class.csv", "Edit9=1"},
         "FioEdit\nИванов\n",
         "в лабораторной работе 2 нет поля Edit9" + kLab2Controls},
        {{NoSuchLab(), "--table", "class.csv"},
         "FioEdit\nИванов\n",
         "лабораторная работа — число от " + LabRange() + ", а не \"" + NoSuchLab() + "\""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a class.csv of the case before can't stand in for a
        // missing one.
        TempDir dir;
        if (!c.table.empty())
            WriteFile("class.csv", c.table);
        std::string out, err;
        EXPECT_EQ(RunBatchProgram(c.args, &out, &err), 2) << c.why;
        // The first line is compared whole, including the program name in front. The usage follows
        // it and is looked for separately.
        EXPECT_EQ(err.substr(0, err.find('\n')), "fatigue-labs-batch: " + c.why);
        EXPECT_NE(err.find("использование: fatigue-labs-batch РАБОТА"), std::string::npos);
        EXPECT_EQ(out, "");
        // One unusable header or argument stops the class before its first row, so no student gets
        // a file.
        EXPECT_TRUE(ResultFiles().empty()) << c.why;
    }
}

TEST(BatchSingleRun, KeepsItsMessagesAndExitCodes)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out;
        std::string errFirstLine;
    };
    // The shortened quotation is 80 characters long: the escape \n takes 2, then come 77 of the
    // 500 y's and the ellipsis. Codes differ by kind: 1 for a run that was made but failed, 2 for
    // arguments refused before any run.
    const Case cases[] = {
        // A decimal comma on the command line is what the dialog makes of it: a failed run.
        {{"2", "Edit1=4", "Edit5=4,6"}, 1, "Результаты в файле: Lab2_4.res\n", "Edit5: Error at position: 2"},
        {{"2", "Edit3=0"}, 1, "", "Floating point division by zero"},
        {{"2", "Edit9=1"}, 2, "", "fatigue-labs-batch: в лабораторной работе 2 нет поля Edit9" + kLab2Controls},
        {{"2", "ComboBox1=Круглая"},
         2,
         "",
         "fatigue-labs-batch: ComboBox1 принимает только один из своих пунктов, а не \"Круглая\""},
        // A long text is quoted shortened, a line break in it shown as an escape.
        {{"2", "ComboBox1=\n" + std::string(500, 'y')},
         2,
         "",
         "fatigue-labs-batch: ComboBox1 принимает только один из своих пунктов, а не \"\\n" + std::string(77, 'y') +
             "…\""},
        {{"2", "--chart", "c.gif"},
         2,
         "",
         "fatigue-labs-batch: имя файла графика должно кончаться на .png или .pdf, а не \"c.gif\""},
        {{"2", "--chart"}, 2, "", "fatigue-labs-batch: после --chart нужно имя файла"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string out, err;
        EXPECT_EQ(RunBatchProgram(c.args, &out, &err), c.code) << c.errFirstLine;
        EXPECT_EQ(out, c.out);
        // Only the first line is compared, because refused arguments are followed by the usage.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.errFirstLine);
    }
}

// The default CSV of a Russian spreadsheet: cp1251, semicolons, decimal commas, and
// columns of its own (an e-mail) that name no control.
TEST(BatchTable, ATableAsARussianSpreadsheetSavesIt)
{
    TempDir dir;
    WriteFile("class.csv", "FioEdit;GrEdit;Edit1;Edit2;Edit4;Edit5;Email\r\n"
                           "\xC8\xE2\xE0\xED\xEE\xE2;3-41;1;4,8E2;0,9;4,6;iv@example.ru\r\n"); // Иванов
    std::string out, err;
    // Exit 0 although the numbers have commas. In a table of this kind 4,8E2 must be read as 480,
    // while the same comma on the command line is an input error, as the Edit5=4,6 case above
    // shows.
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 0) << err;
    // A column that names no control is accepted with a note here. A column such as Edit9 or
    // Combobox1, which looks like a control's name, makes the table unusable instead.
    EXPECT_EQ(err, "class.csv: столбцы, не названные по полю, переносятся в результаты: Email\n");
    // The single run is given the numbers with points and the surname in UTF-8, so equal files
    // show that both the encoding and the commas were converted.
    EXPECT_EQ(ReadFile("Lab2_1.res"),
              SingleRunFile({"2", "FioEdit=Иванов", "GrEdit=3-41", "Edit1=1", "Edit2=480", "Edit4=0.9", "Edit5=4.6"},
                            "Lab2_1.res"));
    // Text controls take a comma as typed: the variant "1,5" is its own file name.
    WriteFile("class.csv", "Edit1;Edit5\n1,5;4,6\n");
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 0) << err;
    // Lab2_1.res is left from the first table in this test. The new name sorts before it because a
    // comma comes before a point in byte order.
    EXPECT_EQ(ResultFiles(), (std::vector<std::string>{"Lab2_1,5.res", "Lab2_1.res"}));
}

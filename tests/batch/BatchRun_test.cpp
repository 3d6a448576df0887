// fatigue-labs-batch LAB NAME=TEXT...: a lab run typed into the same form model as the
// desktop dialogs. Exit 0 on success, 1 when the run failed (the file stays as far as
// written), 2 for unusable arguments.
#include "labs/lab2/Lab2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace fatigue;
using testing_support::LabRange;
using testing_support::NoSuchLab;
using testing_support::NotWritten;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::TestData;
namespace fs = std::filesystem;

namespace {

const std::string kGolden = "labs/lab2/golden/Lab2_1.res";
const std::string kSurname = "Иванов";
const std::string kAnnounced = "Результаты в файле: " + std::string("Lab2_1.res\n");

// The message of a variant text that can't be part of a file name.
std::string Refused(const std::string& shownFile, const std::string& character)
{
    return NotWritten(shownFile, "текст варианта (Edit1) содержит " + character + ", недопустимый в имени файла") +
           "\n";
}

std::vector<std::string> Entries()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Batch, Lab2AtTheDefaultsWritesTheGoldenReport)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "FioEdit=" + kSurname, "GrEdit=3-41"}, &out, &err), 0);
    EXPECT_EQ(out, kAnnounced);
    EXPECT_EQ(err, "");
    EXPECT_EQ(ReadFile("Lab2_1.res"), ReadFile(TestData(kGolden)));
}

TEST(Batch, FieldsParseByTheirRulesAndTheRunGoesOn)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
        int exit; // 1 when a field is left with a text it did not take whole
    };
    const Case cases[] = {
        // A parse error warns; the digits read so far are the value (1 for Kn: unchanged).
        {{"Edit4=1x"}, "Edit4: Error at position: 2\n", 1},
        {{"Edit2=480x"}, "Edit2: Error at position: 4\n", 1},
        {{"Edit4=", "Edit4=1"}, "Edit4: Error at position: 1\n", 0}, // in the order given; the last text is whole
        // Too large for a 6-byte real: the overflow, and the previous value is kept.
        {{"Edit2=1e39"}, "Edit2: Floating point overflow\n", 1},
        // Numbers in any valid spelling; the variant text is used as typed.
        {{"Edit2=4.8e2", "Edit3=+60.0", "Edit4=  1", "Edit5=46E-1"}, "", 0},
        {{"ComboBox1=#0"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        TempDir dir;
        std::vector<std::string> args = {"2", "FioEdit=" + kSurname, "GrEdit=3-41"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out, err;
        EXPECT_EQ(RunBatchProgram(args, &out, &err), c.exit);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(out, kAnnounced);
        EXPECT_EQ(ReadFile("Lab2_1.res"), ReadFile(TestData(kGolden)));
    }
}

TEST(Batch, ComboBoxTakesAnItemNumberOrItsText)
{
    const Lab2 lab;
    const std::vector<std::string>& items = lab.form().at("ComboBox1").items;
    ASSERT_EQ(items.size(), 3u);
    const std::string golden = ReportLines(TestData(kGolden))[14];
    const std::string prefix = golden.substr(0, golden.size() - items[0].size());
    ASSERT_EQ(prefix + items[0], golden);
    struct Case {
        std::string arg;
        int item;
    };
    const Case cases[] = {
        {"ComboBox1=#2", 2},
        {"ComboBox1=#1", 1},
        {"ComboBox1=" + items[2], 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        TempDir dir;
        EXPECT_EQ(RunBatchProgram({"2", c.arg}), 0);
        const auto lines = ReportLines("Lab2_1.res");
        ASSERT_GT(lines.size(), 14u);
        EXPECT_EQ(lines[14], prefix + items[c.item]);
        EXPECT_NE(ReadFile("Lab2_1.res"), ReadFile(TestData(kGolden)));
    }
}

TEST(Batch, AFailedRunExitsOneAndKeepsTheFileAsWritten)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
        size_t linesKept; // 0: no file at all
        bool folderInTheWay = false; // a folder named like the result file
    };
    const Case cases[] = {
        {{"Edit3=0"}, "Floating point division by zero\n", 16},
        {{"Edit2=150"}, "Invalid floating point operation\n", 16},
        // The warning, then the run with the value the field stored: 0 from [0x].
        {{"Edit3=0x"}, "Edit3: Error at position: 2\nFloating point division by zero\n", 16},
        // Variant texts that are no plain file name: nothing is created anywhere, and
        // the message says which field holds which character.
        {{"Edit1=1?"}, Refused("Lab2_1?.res", "символ «?»"), 0},
        {{"Edit1=*"}, Refused("Lab2_*.res", "символ «*»"), 0},
        {{"Edit1=a\\b"}, Refused("Lab2_a\\b.res", "символ «\\»"), 0},
        {{"Edit1=1/../../x"}, Refused("Lab2_1/../../x.res", "символ «/»"), 0},
        {{"Edit1=1\n2"}, Refused("Lab2_1\\n2.res", "управляющий символ \\n"), 0},
        {{"Edit1=\x1B[2J"}, Refused("Lab2_\\x1B[2J.res", "управляющий символ \\x1B"), 0},
        // The file can't be created: the file and the system's description.
        {{"Edit1=2"}, NotWritten("Lab2_2.res", std::strerror(EISDIR)) + "\n", 0, true},
        {{"Edit1=" + std::string(300, '7')},
         NotWritten("Lab2_" + std::string(74, '7') + "…", std::strerror(ENAMETOOLONG)) + "\n",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        TempDir dir;
        fs::create_directory("run");
        fs::current_path("run");
        fs::create_directory("Lab2_1"); // a folder "1/../../x" could climb out of
        if (c.folderInTheWay)
            fs::create_directory("Lab2_2.res");
        std::vector<std::string> args = {"2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out, err;
        EXPECT_EQ(RunBatchProgram(args, &out, &err), 1);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, c.err);
        fs::current_path("..");
        if (c.linesKept == 0) {
            std::vector<std::string> expected = {"./run", "./run/Lab2_1"};
            if (c.folderInTheWay)
                expected.push_back("./run/Lab2_2.res");
            EXPECT_EQ(Entries(), expected);
        } else {
            EXPECT_EQ(ReportLines("run/Lab2_1.res").size(), c.linesKept);
        }
    }
}

TEST(Batch, UnusableArgumentsExitTwoWithTheUsage)
{
    struct Case {
        std::vector<std::string> args;
        std::string why; // part of the message
    };
    const Case cases[] = {
        {{}, "не указана лабораторная работа"},
        {{"0"}, LabRange()},
        {{NoSuchLab()}, LabRange()},
        {{"-2"}, LabRange()},
        {{"2x"}, LabRange()},
        {{"lab2"}, LabRange()},
        // Exactly a lab's number as the table writes it.
        {{" 2"}, "а не \" 2\""},
        {{"+2"}, "а не \"+2\""},
        {{"02"}, "а не \"02\""},
        {{"2 "}, "а не \"2 \""},
        {{"\n2"}, "а не \"\\n2\""},
        {{"2", "Edit6=1"}, "Edit6"},
        {{"2", "edit2=1"}, "edit2"}, // names are exact
        {{"2", "Edit2"}, "ИМЯ=ТЕКСТ"},
        {{"2", "=5"}, "ИМЯ=ТЕКСТ"},
        {{"2", "ComboBox1=#3"}, "#3"}, // no such item
        {{"2", "ComboBox1=#-1"}, "#-1"},
        {{"2", "ComboBox1=#x"}, "#x"},
        {{"2", "ComboBox1=Plate"}, "ComboBox1"}, // a list-only box
        // Checked before anything is typed or written.
        {{"2", "Edit3=0", "Edit6=1"}, "Edit6"},
        // A text in another encoding (cp1251 "Иванов") is named, never written as "?".
        {{"2", "FioEdit=\xC8\xE2\xE0\xED\xEE\xE2"},
         "аргумент \"FioEdit=\\xC8\\xE2\\xE0\\xED\\xEE\\xE2\" — не текст UTF-8"},
        {{"2", "--results", "r\xFF.csv"}, "имя файла --results \"r\\xFF.csv\" — не текст UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        TempDir dir;
        std::string out, err;
        EXPECT_EQ(RunBatchProgram(c.args, &out, &err), 2);
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_NE(err.find("использование: fatigue-labs-batch РАБОТА [ИМЯ=ТЕКСТ ...]"), std::string::npos) << err;
        EXPECT_TRUE(Entries().empty());
    }
}

TEST(Batch, IdentityFieldsStartEmpty)
{
    TempDir dir;
    EXPECT_EQ(RunBatchProgram({"2"}), 0);
    const auto lines = ReportLines("Lab2_1.res");
    const auto golden = ReportLines(TestData(kGolden));
    ASSERT_EQ(lines.size(), golden.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != 8) {
            EXPECT_EQ(lines[i], golden[i]) << i;
        }
    }
    EXPECT_EQ(lines[8], std::string(10, ' ') + "Исполнитель:" + "       Группа:");
}

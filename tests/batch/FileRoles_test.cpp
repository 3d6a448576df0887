// One file, one role: a batch call whose outputs name one of its inputs or each
// other is refused before anything is written (exit 2, both roles named); standard
// output as the results table is checked like a file; two rows whose report names
// differ only in case write one file on many file systems and are treated as one.
#include "batch/FileRoles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>

using namespace fatigue;
using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Entries()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        names.push_back(entry.path().string() + (entry.is_regular_file() ? ":" + ReadFile(entry.path()) : ""));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileRoles, AnOutputThatIsAnotherFileOfTheCallIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        std::vector<std::string> args;
        std::string message; // the first line of standard error
        // What a build without the drawing module says first: it can't draw or print
        // at all, whatever the files.
        std::string withoutDrawing = "";
    };
    const std::string one = "\" — один и тот же файл: каждому нужен свой";
    const std::string noCharts = "эта сборка не рисует графики (она собрана без программы с окнами)";
    const std::string noPdf = "эта сборка не печатает PDF (она собрана без программы с окнами)";
    const Case cases[] = {
        {{"2", "--results", "Lab2_1.res"},
         "таблица результатов (--results) \"Lab2_1.res\" и отчет расчета \"Lab2_1.res" + one},
        {{"2", "--table", "class.csv", "--results", "./class.csv"},
         "таблица класса (--table) \"class.csv\" и таблица результатов (--results) \"./class.csv" + one},
        {{"2", "--table", "class.csv", "--results", "Lab2_B.res"},
         "таблица результатов (--results) \"Lab2_B.res\" и отчет строки 3 \"Lab2_B.res" + one},
        {{"2", "Edit1=lass", "--table", "class.csv"}, ""}, // a report of its own: runs
        {{"2", "--chart", "x.png", "--results", "x.png"},
         "график (--chart) \"x.png\" и таблица результатов (--results) \"x.png" + one,
         noCharts},
        {{"2", "--pdf", "x.pdf", "--chart", "sub/../x.pdf"},
         "PDF (--pdf) \"x.pdf\" и график (--chart) \"sub/../x.pdf" + one,
         noPdf},
        // The handed-in reports: the file itself, or the one in the folder.
        {{"2", "--check", "handed/Lab2_1.res", "--results", "handed/Lab2_1.res"},
         "таблица результатов (--results) \"handed/Lab2_1.res\" и сданный отчет (--check) "
         "\"handed/Lab2_1.res" +
             one},
        {{"2", "--table", "class.csv", "--check", "handed", "--results", "handed/Lab2_A.res"},
         "таблица результатов (--results) \"handed/Lab2_A.res\" и сданный отчет строки 2 (--check) "
         "\"handed/Lab2_A.res" +
             one},
        {{"2", "--table", "class.csv", "--pdf", ".", "--results", "Lab2_A.pdf"},
         "таблица результатов (--results) \"Lab2_A.pdf\" и PDF строки 2 (--pdf) \"./Lab2_A.pdf" + one,
         noPdf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        TempDir dir;
        WriteFile("class.csv", "Edit1\nA\nB\n");
        fs::create_directory("handed");
        WriteFile("handed/Lab2_1.res", "handed in\r\n");
        WriteFile("handed/Lab2_A.res", "handed in\r\n");
        const std::vector<std::string> before = Entries();
        std::string out, err;
        const int code = RunBatchProgram(c.args, &out, &err);
        if (c.message.empty()) {
            EXPECT_EQ(code, 0) << err;
            continue;
        }
        EXPECT_EQ(code, 2);
        const std::string& message = !FATIGUE_WITH_GUI && !c.withoutDrawing.empty() ? c.withoutDrawing : c.message;
        EXPECT_EQ(err.substr(0, err.find('\n')), "fatigue-labs-batch: " + message);
        EXPECT_EQ(out, "");
        EXPECT_EQ(Entries(), before);
    }
}

// "--results -" onto a full disk or a closed pipe is an output error, exit 1.
TEST(FileRoles, ResultsOnStandardOutputThatCannotBeWrittenFailTheCall)
{
    TempDir dir;
    const std::string call = "'" FATIGUE_BATCH "' 2 --results - >/dev/full 2>err.txt";
    const int status = std::system(call.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(
        ReadFile("err.txt").find("Не удалось записать файл - (standard output): " + std::string(std::strerror(ENOSPC))),
        std::string::npos)
        << ReadFile("err.txt");
    EXPECT_EQ(RunBatchProgram({"2", "--results", "-"}), 0);
}

// Whatever the runner prints (a run's message, a class summary, the help) onto a
// standard output that can't take it fails the call once, naming standard output and
// the cause; a closed standard output fails only a call that had output to write.
TEST(FileRoles, OutputThatStandardOutputCannotTakeFailsTheCall)
{
    struct Case {
        std::string args; // after the program, with the redirection
        int code;
        int cause; // 0: nothing said
    };
    const Case cases[] = {
        {"2 >/dev/full", 1, ENOSPC},
        {"4 --table class.csv >/dev/full", 1, ENOSPC},
        {"--help >/dev/full", 1, ENOSPC},
        {"2 --results - >/dev/full", 1, ENOSPC},
        {"2 >&-", 1, EBADF},
        {"4 --table class.csv >&-", 1, EBADF},
        {"2 --template t.csv >&-", 0, 0}, // nothing to print
        {"2 Edit99=1 >/dev/full", 2, 0}, // unusable arguments keep their code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        std::string table = "FioEdit,Edit1\n";
        for (int row = 1; row <= 300; ++row) // a summary longer than the C library's buffer
            table += "Иванов" + std::to_string(row) + "," + std::to_string(row) + "\n";
        WriteFile("class.csv", table);
        const int status = std::system(("'" FATIGUE_BATCH "' " + c.args + " 2>err.txt").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        const std::string err = ReadFile("err.txt");
        const std::string said = "Не удалось записать файл - (standard output): ";
        if (c.cause == 0) {
            EXPECT_EQ(err.find(said), std::string::npos) << err;
            continue;
        }
        const size_t at = err.find(said + std::strerror(c.cause) + "\n");
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find(said, at + 1), std::string::npos) << "said twice: " << err;
    }
}

// Rows whose variants differ only in case are one file on a USB stick or a share:
// the second is not written over the first.
TEST(FileRoles, RowNamesThatDifferOnlyInCaseAreOneFile)
{
    TempDir dir;
    WriteFile("class.csv", "Edit1,FioEdit\na,Первый\nA,Второй\nвар,Третий\nВАР,Четвертый\n");
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"2", "--table", "class.csv"}, &out, &err), 1);
    EXPECT_NE(err.find("строка 3: Lab2_A.res — файл строки 2: второй раз не записывается"), std::string::npos) << err;
    EXPECT_NE(err.find("строка 5: Lab2_ВАР.res — файл строки 4: второй раз не записывается"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists("Lab2_a.res"));
    EXPECT_FALSE(fs::exists("Lab2_A.res"));
    EXPECT_FALSE(fs::exists("Lab2_ВАР.res"));
    struct Case {
        std::string a, b;
        bool same;
    };
    for (const Case& c : {Case{"Lab2_Ёж.res", "lab2_ёЖ.RES", true}, Case{"Lab2_ПЯ.res", "Lab2_пя.res", true},
                          Case{"Lab2_е.res", "Lab2_ё.res", false}}) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(CaseFolded(c.a) == CaseFolded(c.b), c.same);
    }
}

// --results FILE.xlsx: a real workbook, read back here from its zip parts.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sys/wait.h>
#include <zlib.h>

using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::TempDir;

namespace {

std::uint32_t Le(const std::string& b, size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// The parts of a zip file by name, through its central directory.
std::map<std::string, std::string> Unzip(const std::string& zip)
{
    std::map<std::string, std::string> parts;
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos)
        return parts;
    size_t at = Le(zip, end + 16, 4);
    for (std::uint32_t n = Le(zip, end + 10, 2); n > 0; --n) {
        const std::uint32_t method = Le(zip, at + 10, 2), packed = Le(zip, at + 20, 4), size = Le(zip, at + 24, 4);
        const std::uint32_t nameLength = Le(zip, at + 28, 2), extra = Le(zip, at + 30, 2),
                            comment = Le(zip, at + 32, 2);
        const std::uint32_t local = Le(zip, at + 42, 4);
        const std::string name = zip.substr(at + 46, nameLength);
        const size_t data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
        std::string bytes(size, '\0');
        if (method == 0) {
            bytes = zip.substr(data, size);
        } else {
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(bytes.data());
            z.avail_out = size;
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
        }
        parts[name] = bytes;
        at += 46 + nameLength + extra + comment;
    }
    return parts;
}

} // namespace

TEST(Workbook, FiguresAreNumberCellsInTheReportsDecimalsAndTextsNeverFormulas)
{
#if !FATIGUE_WITH_WORKBOOK
    GTEST_SKIP() << "built without libxlsxwriter";
#endif
    TempDir dir;
    ASSERT_EQ(RunBatchProgram({"2", "FioEdit==1+1", "GrEdit=3-41", "--results", "results.xlsx"}), 0);
    const std::map<std::string, std::string> parts = Unzip(ReadFile("results.xlsx"));
    ASSERT_TRUE(parts.count("xl/worksheets/sheet1.xml")) << parts.size();
    const std::string& sheet = parts.at("xl/worksheets/sheet1.xml");
    const std::string& strings = parts.at("xl/sharedStrings.xml");
    const std::string& styles = parts.at("xl/styles.xml");

    // Lab 2's first figure at the defaults, LgNрасч1=3.7741: a number with four decimals.
    const std::smatch cell = [&] {
        std::smatch m;
        std::regex_search(sheet, m, std::regex("<c r=\"([A-Z]+2)\" s=\"([0-9]+)\"><v>3.7741</v></c>"));
        return m;
    }();
    ASSERT_FALSE(cell.empty()) << sheet.substr(0, 2000);
    EXPECT_NE(styles.find("formatCode=\"0.0000\""), std::string::npos) << styles;
    // The surname a formula would be is a text cell, and nothing is a formula.
    EXPECT_NE(strings.find("<t>=1+1</t>"), std::string::npos) << strings;
    EXPECT_EQ(sheet.find("<f>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"C2\" t=\"s\">"), std::string::npos);
    // The header row: frozen, bold, every column as wide as its longest cell.
    EXPECT_NE(sheet.find("ySplit=\"1\""), std::string::npos);
    EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
    EXPECT_NE(styles.find("<b/>"), std::string::npos);
    EXPECT_NE(sheet.find("<col "), std::string::npos);
}

TEST(Workbook, AFailedWriteNamesTheFile)
{
#if !FATIGUE_WITH_WORKBOOK
    GTEST_SKIP() << "built without libxlsxwriter";
#endif
    TempDir dir;
    std::string err;
    EXPECT_EQ(RunBatchProgram({"2", "--results", "missing-folder/results.xlsx"}, nullptr, &err), 1);
    EXPECT_NE(err.find("missing-folder/results.xlsx"), std::string::npos) << err;
}

// A build with the workbook writer whose module is missing or broken beside the
// program says so, with the module's path and the loader's reason, rather than that
// the build has no libxlsxwriter.
TEST(Workbook, AModuleThatCannotBeLoadedIsNamedWithTheReason)
{
#if !FATIGUE_WITH_WORKBOOK
    GTEST_SKIP() << "built without libxlsxwriter";
#endif
    const std::pair<std::string, std::string> cases[] = {
        {"", "No such file or directory"}, // no module beside the program
        {std::string(512, 'x'), "invalid ELF header"}, // a file, but no shared object
    };
    for (const auto& [module, reason] : cases) {
        SCOPED_TRACE(reason);
        TempDir dir;
        std::filesystem::create_directory("bin");
        std::filesystem::copy_file(FATIGUE_BATCH, "bin/fatigue-labs-batch");
        if (!module.empty())
            testing_support::WriteFile("bin/fatigue-labs-workbook.so", module);
        const int status = std::system("bin/fatigue-labs-batch 2 --results r.xlsx >out.txt 2>err.txt");
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string err = ReadFile("err.txt");
        EXPECT_EQ(err.find("libxlsxwriter"), std::string::npos) << err;
        EXPECT_NE(err.find(dir.path() + "/bin/fatigue-labs-workbook.so"), std::string::npos) << err;
        EXPECT_NE(err.find(reason), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists("r.xlsx"));
        EXPECT_FALSE(std::filesystem::exists("Lab2_1.res")); // nothing ran
    }
}

// cmake --install: the programs in a folder of their own with the fastener tables
// beside them, commands, menu entry, icon and manual pages where the desktop and man
// look for them, the documentation; the installed batch runner works from a clean folder.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

} // namespace

TEST(Install, TreeLayoutAndTheInstalledRunner)
{
    TempDir dir;
    const fs::path prefix = fs::current_path() / "prefix";
    ASSERT_EQ(Shell(Quoted(FATIGUE_CMAKE) + " --install " + Quoted(FATIGUE_BUILD_DIR) + " --prefix " +
                    Quoted(prefix.string())),
              0);

    std::vector<std::string> programs{"fatigue-labs-batch"};
    if (FATIGUE_WITH_GUI)
        programs.push_back("fatigue-labs");
    for (const std::string& p : programs) {
        const fs::path program = prefix / "lib/fatigue-labs" / p;
        ASSERT_TRUE(fs::is_regular_file(program)) << program;
        EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
        // The command is a relative link, so the package can be installed anywhere.
        const fs::path command = prefix / "bin" / p;
        ASSERT_TRUE(fs::is_symlink(command)) << command;
        EXPECT_EQ(fs::read_symlink(command), fs::path("../lib/fatigue-labs") / p);
        EXPECT_TRUE(fs::equivalent(command, program));
    }
    // The fastener tables beside the program, where the browser looks, when the build has them.
    const fs::path builtData = fs::path(FATIGUE_BUILD_DIR) / "bin/Data";
    if (fs::is_directory(builtData)) {
        for (const auto& table : fs::directory_iterator(builtData))
            EXPECT_EQ(ReadFile((prefix / "lib/fatigue-labs/Data" / table.path().filename()).string()),
                      ReadFile(table.path().string()));
    } else {
        EXPECT_FALSE(fs::exists(prefix / "lib/fatigue-labs/Data"));
    }
    if (FATIGUE_WITH_GUI) {
        const std::string entry = ReadFile((prefix / "share/applications/fatigue-labs.desktop").string());
        EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
        for (const char* line : {"\nType=Application\n", "\nExec=fatigue-labs\n", "\nIcon=fatigue-labs\n",
                                 "\nName[ru]=Проектирование самолетных конструкций с учетом усталости\n",
                                 "\nGenericName[ru]=", "\nComment[ru]="})
            EXPECT_NE(entry.find(line), std::string::npos) << line;
        const std::string icon = ReadFile((prefix / "share/icons/hicolor/scalable/apps/fatigue-labs.svg").string());
        EXPECT_NE(icon.find("<svg"), std::string::npos);
        // The software centres' entry launches the menu entry installed beside it.
        const std::string metainfo =
            ReadFile((prefix / "share/metainfo/org.fatigue_labs.FatigueLabs.metainfo.xml").string());
        EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">fatigue-labs.desktop</launchable>"),
                  std::string::npos);
    }
    // Each program's manual page, and the package's changelog, compressed where man
    // and Debian look for them.
    std::vector<std::string> compressed{"share/doc/fatigue-labs/changelog.gz"};
    for (const std::string& p : programs)
        compressed.push_back("share/man/man1/" + p + ".1.gz");
    for (const std::string& file : compressed) {
        const std::string bytes = ReadFile((prefix / file).string());
        EXPECT_GT(bytes.size(), 100u) << file;
        EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << file; // gzip
    }
    // The licence, the README with its pictures and the documents and examples it links.
    const fs::path doc = prefix / "share/doc/fatigue-labs";
    EXPECT_NE(ReadFile((doc / "copyright").string()).find("\nLicense: GPL-3.0+\n"), std::string::npos);
    for (const char* file : {"README.md", "docs/results-columns.md", "docs/controls.md", "docs/main-window.png",
                             "docs/lab2-chart.png", "examples/lab2-class.csv", "examples/lab2-check/class.csv"})
        EXPECT_TRUE(fs::is_regular_file(doc / file)) << file;
    EXPECT_FALSE(fs::exists(doc / "docs/ARCHITECTURE.md"));
    EXPECT_FALSE(fs::exists(doc / "docs/screens"));

    // The installed runner, started through its command from a clean folder, writes
    // the same file as the built one.
    fs::create_directory("clean");
    fs::current_path("clean");
    ASSERT_EQ(Shell(Quoted((prefix / "bin/fatigue-labs-batch").string()) + " 2 FioEdit=Иванов Edit1=5"), 0);
    const std::string installed = ReadFile("Lab2_5.res");
    fs::remove("Lab2_5.res");
    ASSERT_EQ(Shell(Quoted(FATIGUE_BATCH) + " 2 FioEdit=Иванов Edit1=5"), 0);
    EXPECT_EQ(installed, ReadFile("Lab2_5.res"));
    // Its modules are found beside the program, not beside the command's link.
    if (FATIGUE_WITH_GUI) {
        EXPECT_EQ(Shell(Quoted((prefix / "bin/fatigue-labs-batch").string()) + " 2 --chart c.png"), 0);
        EXPECT_GT(fs::file_size("c.png"), 1000u);
        EXPECT_EQ(Shell(Quoted((prefix / "bin/fatigue-labs-batch").string()) + " 2 --results r.xlsx"), 0);
        EXPECT_EQ(ReadFile("r.xlsx").substr(0, 2), "PK"); // a zip archive
    }
}

// Both programs answer --version with the project's version, the desktop program
// also without a screen; the files shipped with them carry the same version.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::TestData;

namespace {

// No screen at all: the toolkit would abort if the program started it.
const std::string kNoScreen = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";

struct Answer {
    std::string program;
    std::vector<std::string> args;
    std::string environment;
    std::string expected; // the whole standard output, or a part of it when `part`
    bool part;
};

} // namespace

TEST(Version, EachProgramAnswersAndExitsZero)
{
    TempDir dir;
    const std::string version = FATIGUE_PROJECT_VERSION;
    std::vector<Answer> answers{{FATIGUE_BATCH, {"--version"}, "", "fatigue-labs-batch " + version + "\n", false}};
    if (FATIGUE_WITH_GUI) {
        const std::string gui = FATIGUE_GUI_PROGRAM;
        answers.push_back({gui, {"--version"}, kNoScreen, "fatigue-labs " + version + "\n", false});
        answers.push_back({gui, {"-v"}, kNoScreen, "fatigue-labs " + version + "\n", false});
        // The toolkit's own options go with it.
        answers.push_back(
            {gui, {"-platform", "offscreen", "--version"}, kNoScreen, "fatigue-labs " + version + "\n", false});
        answers.push_back({gui, {"--help"}, kNoScreen, "-v, --version", true});
        answers.push_back({gui, {"-h"}, kNoScreen, "Lab<N>_", true});
    }
    for (const Answer& a : answers) {
        std::string out, err;
        const std::string call = a.program + " " + testing::PrintToString(a.args);
        EXPECT_EQ(RunProgram(a.program, a.args, &out, &err, a.environment), 0) << call << "\n" << err;
        if (a.part)
            EXPECT_NE(out.find(a.expected), std::string::npos) << call << "\n" << out;
        else
            EXPECT_EQ(out, a.expected) << call;
    }
}

TEST(Version, TheDesktopProgramRefusesAnUnknownOptionBeforeAnyWindow)
{
    if (!FATIGUE_WITH_GUI)
        GTEST_SKIP() << "a build without the desktop program";
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunProgram(FATIGUE_GUI_PROGRAM, {"--lab", "2"}, &out, &err, "QT_QPA_PLATFORM=offscreen"), 2);
    // The program's name, the parser's reason (in the toolkit's language), then the help.
    const size_t reason = err.find("fatigue-labs: ");
    ASSERT_NE(reason, std::string::npos) << err;
    EXPECT_NE(err.find("lab", reason + 14), std::string::npos) << err;
    EXPECT_NE(err.find("--version"), std::string::npos) << err;
}

// The package's changelog and the software centres' entry name the version the
// programs answer with, as their newest entry.
TEST(Version, ShippedFilesNameTheProjectsVersion)
{
    const std::string version = FATIGUE_PROJECT_VERSION;
    const std::string changelog = ReadFile(TestData("../packaging/changelog"));
    EXPECT_EQ(changelog.substr(0, changelog.find(')') + 1), "fatigue-labs (" + version + ")");
    std::smatch release;
    const std::string metainfo = ReadFile(TestData("../packaging/org.fatigue_labs.FatigueLabs.metainfo.xml"));
    ASSERT_TRUE(std::regex_search(metainfo, release, std::regex("<release version=\"([^\"]*)\"")));
    EXPECT_EQ(release[1], version);
}

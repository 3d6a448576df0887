// Every laboratory work of the lab table has all of its parts, and nothing in the tree
// names a lab the table lacks. A new row fails here with the list of what the lab
// still needs, each by its file; docs/ARCHITECTURE.md's checklist is this list.
#include "labs/LabTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace fatigue;
using testing_support::ReadFile;
using testing_support::TestData;

namespace {

namespace fs = std::filesystem;

// A path below the source tree.
std::string Source(const std::string& relative) { return TestData("../" + relative); }

bool Exists(const std::string& relative) { return fs::exists(Source(relative)); }

// The files of a folder below the source tree (none when it is missing).
bool HasFiles(const std::string& relative)
{
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(Source(relative), error))
        if (e.is_regular_file())
            return true;
    return false;
}

bool Contains(const std::string& relative, const std::string& text)
{
    return Exists(relative) && ReadFile(Source(relative)).find(text) != std::string::npos;
}

// What lab `entry` lacks, one line per part, naming the file to add or change.
std::vector<std::string> MissingParts(const LabEntry& entry)
{
    const std::string n = std::to_string(entry.number);
    const std::string lab = "labs/lab" + n + "/Lab" + n;
    const std::string tests = "tests/labs/lab" + n + "/";
    std::vector<std::string> missing;
    const auto need = [&](bool present, const std::string& what) {
        if (!present)
            missing.push_back("lab " + n + ": " + what);
    };
    need(Exists(lab + ".h") && Exists(lab + ".cpp"), "its calculation " + lab + ".h and .cpp");
    need(Exists(lab + "Results.cpp") && entry.resultsColumns,
         "its results columns " + lab + "Results.cpp, named in its row");
    need(Exists("shell/method/lab" + n + ".html"), "its method page shell/method/lab" + n + ".html");
    need(Contains("shell/method/index.html", "href=\"lab" + n + ".html\""),
         "its line in the method index shell/method/index.html");
    need(Exists(tests + "Lab" + n + "_test.cpp"), "its tests " + tests + "Lab" + n + "_test.cpp");
    need(Exists(tests + "golden/" + entry.filePrefix + "1.res"),
         "its golden report " + tests + "golden/" + entry.filePrefix + "1.res");
    need(Exists(tests + "golden/form-and-chart.txt"), "its form and chart dump " + tests + "golden/form-and-chart.txt");
    need(HasFiles("fuzz/corpus/lab" + n), "its fuzz seed in fuzz/corpus/lab" + n + "/");
    need(Contains("docs/results-columns.md", "## Laboratory work " + n + "\n"),
         "its columns in docs/results-columns.md (written by the Results tests)");
    need(Contains("docs/controls.md", "## Laboratory work " + n + "\n"),
         "its controls in docs/controls.md (written by the Controls tests)");
    need(Contains("docs/screens/README.md", "lab" + n + "-input") &&
             Contains("docs/screens/README.md", "lab" + n + "-charts"),
         "its windows in docs/screens (./dev screenshots)");
    return missing;
}

// The numbers of the labN folders below `relative`.
std::set<int> LabFolders(const std::string& relative)
{
    std::set<int> numbers;
    const std::regex name("lab([0-9]+)");
    for (const fs::directory_entry& e : fs::directory_iterator(Source(relative))) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (e.is_directory() && std::regex_match(file, m, name))
            numbers.insert(std::stoi(m[1]));
    }
    return numbers;
}

} // namespace

TEST(LabParts, EveryLabOfTheTableHasEveryPart)
{
    std::vector<std::string> missing;
    for (const LabEntry& entry : LabTable())
        for (const std::string& part : MissingParts(entry))
            missing.push_back(part);

    // Each folder of a lab belongs to a row: a lab is its row first.
    std::set<int> rows;
    for (const LabEntry& entry : LabTable())
        rows.insert(entry.number);
    for (const char* folder : {"labs", "tests/labs", "fuzz/corpus"})
        for (int n : LabFolders(folder))
            if (!rows.count(n))
                missing.push_back(std::string(folder) + "/lab" + std::to_string(n) +
                                  " has no row in labs/LabTable.cpp");

    std::string list;
    for (const std::string& part : missing)
        list += "\n  " + part;
    EXPECT_TRUE(missing.empty()) << "missing:" << list;
}

/*
 * Gives tests a throwaway current folder, reads reports back as UTF-8 lines, runs programs through
 * the shell and derives expected texts from the lab table. RunProgram keeps its captured output in
 * the current folder, which therefore has to be writable and is usually a TempDir.
 */
#include "support/TestSupport.h"

#include "labs/LabTable.h"
#include "report/Cp1251.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "fatigue-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own buffer.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = tmpl;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Steps out of the folder before it is removed; the error code keeps a failure here from
    // throwing out of the destructor.
    std::filesystem::current_path(previous_, ec);
    // A test may have taken write permission away; give it back before removing.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    // The iterator visits only what lies below the folder, so the folder itself gets its
    // permissions here.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> ReportLines(const std::string& path)
{
    const std::string text = fatigue::FromCp1251(ReadFile(path));
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\nb" gives "a" and "b<no CR LF>", so a missing final line end shows up in a comparison;
    // "a\r\n" gives just "a", and an empty file no lines.
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string TestData(const std::string& relative) { return std::string(FATIGUE_TEST_DATA) + "/" + relative; }

int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* out, std::string* err,
               const std::string& environment)
{
    // `environment` stays unquoted so that the shell reads it as a command prefix. After 60
    // seconds timeout ends the program, and 5 seconds later kills it if it is still there.
    std::string cmd = environment + " timeout -k 5 60 '" + program + "'";
    for (const std::string& a : args) {
        std::string quoted = "'";
        // A single quote cannot stand inside single quotes, so each one closes the text, adds an
        // escaped quote and reopens it: a'b becomes 'a'\''b'.
        for (char c : a)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += " " + quoted + "'";
    }
    cmd += " >batch.out 2>batch.err";
    const int status = std::system(cmd.c_str());
    if (out)
        *out = ReadFile("batch.out");
    if (err)
        *err = ReadFile("batch.err");
    std::filesystem::remove("batch.out");
    std::filesystem::remove("batch.err");
    // std::system returns a wait status, not an exit code; -1 means the shell did not exit
    // normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunBatchProgram(const std::vector<std::string>& args, std::string* out, std::string* err)
{
    return RunProgram(FATIGUE_BATCH, args, out, err);
}

std::string NotWritten(const std::string& file, const std::string& cause)
{
    return "Не удалось записать файл " + file + ": " + cause;
}

// `lab` must be a number in the lab table, as the entry found is used directly.
size_t HeaderLines(int lab) { return fatigue::FindLab(lab)->header.size(); }

std::string LabRange()
{
    const auto labs = fatigue::LabTable();
    return std::to_string(labs.front().number) + " до " + std::to_string(labs.back().number);
}

std::vector<int> LabNumbers()
{
    std::vector<int> numbers;
    for (const fatigue::LabEntry& entry : fatigue::LabTable())
        numbers.push_back(entry.number);
    return numbers;
}

// Relies on the table ending with its largest number: a last lab 8 gives "9".
std::string NoSuchLab() { return std::to_string(fatigue::LabTable().back().number + 1); }

} // namespace testing_support

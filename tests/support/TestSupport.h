#pragma once
// Small helpers shared by the tests: a temporary current folder, reading files.
#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// Makes a fresh temporary folder the current directory for the lifetime of the
// object, then goes back and removes it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

std::string ReadFile(const std::string& path); // bytes as they are
void WriteFile(const std::string& path, const std::string& bytes);
std::vector<std::string> ReportLines(const std::string& path); // cp1251 file as UTF-8 lines, CR LF cut
std::string TestData(const std::string& relative); // path below the tests folder
// Runs a program in the current directory; returns the exit code and fills out / err
// with what it printed. A run that hangs is ended after a minute (124). `environment`
// goes before the command, for example "env -u DISPLAY".
int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* out = nullptr,
               std::string* err = nullptr, const std::string& environment = "");
// RunProgram of the batch runner.
int RunBatchProgram(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr);
// The lines of lab `lab`'s report header, as its row of the lab table lays them out.
size_t HeaderLines(int lab);
// The body of a lab's report: line n (from 1, as the report's layout counts them) is
// the n-th line below the header its row of the lab table lays out.
class ReportBody {
public:
    explicit ReportBody(int lab) : header_(HeaderLines(lab)) { }
    size_t header() const { return header_; } // the header's lines
    size_t operator()(size_t n) const { return header_ + n - 1; } // line n's index
    const std::string& line(const std::vector<std::string>& lines, size_t n) const { return lines.at((*this)(n)); }

private:
    size_t header_;
};
// The labs' numbers as the batch runner's messages give them ("1 до 8"), and a
// number no lab has (the table's largest + 1).
std::string LabRange();
std::vector<int> LabNumbers(); // in the table's order
std::string NoSuchLab();
// The message of an output error: the file that was not written and why.
std::string NotWritten(const std::string& file, const std::string& cause);

} // namespace testing_support

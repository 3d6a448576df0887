#include "batch/Check.h"

#include "batch/Csv.h"
#include "report/Cp1251.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fatigue {
namespace {

// Splits text into lines at CR LF, LF or CR; a line end after the last line ends
// it and starts no further line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

// Whether every line of `text` ends in CR LF, the last one included.
bool HasReportLineEnds(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
    }
    return text.empty() || text.back() == '\n';
}

// A report re-saved as UTF-8: its letters are valid UTF-8 sequences (a cp1251 report
// with Russian text never is), or it starts with a byte order mark.
bool SavedAsUtf8(const std::string& text)
{
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        return true;
    bool nonAscii = false;
    for (unsigned char c : text)
        nonAscii |= c >= 0x80;
    return nonAscii && IsUtf8(text);
}

std::string Utf8Line(const std::string& cp1251) { return FromCp1251(cp1251); }

} // namespace

SubmittedReport ReadSubmittedReport(const std::string& path)
{
    SubmittedReport report;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            report.status = SubmittedReport::Missing;
            return report;
        }
        report.status = SubmittedReport::Unreadable;
        report.error = std::strerror(errno);
        return report;
    }
    struct stat info { };
    report.status = SubmittedReport::Unreadable;
    if (::fstat(fd, &info) != 0)
        report.error = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        report.error = "это папка, а не файл отчета";
    else if (!S_ISREG(info.st_mode))
        report.error = "это не обычный файл";
    else if (info.st_size > kMaxSubmittedReport)
        report.error = "файл больше " + std::to_string(kMaxSubmittedReport >> 20) + " МиБ: это не отчет программы";
    else {
        report.bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (done < report.bytes.size()) {
            const ssize_t n = ::read(fd, report.bytes.data() + done, report.bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                report.error = std::strerror(errno);
                break;
            }
            if (n == 0)
                break; // the file shrank while it was read: take what is there
            done += static_cast<size_t>(n);
        }
        report.bytes.resize(done);
        if (report.error.empty())
            report.status = SubmittedReport::Read;
    }
    ::close(fd);
    return report;
}

std::optional<LabSession> IdentityOfReport(const std::string& bytes, HeaderLayout header)
{
    const std::vector<std::string> lines = SplitLines(SavedAsUtf8(bytes) ? ToCp1251(bytes) : bytes);
    std::optional<std::string> surname, group;
    // The text of line i after its indent and `label`, if it has them.
    auto after = [&](size_t i, int indent, const std::string& label) -> std::optional<std::string> {
        if (i >= lines.size())
            return std::nullopt;
        const std::string text = FromCp1251(lines[i]);
        const std::string start = std::string(static_cast<size_t>(indent), ' ') + label;
        if (text.rfind(start, 0) != 0)
            return std::nullopt;
        return text.substr(start.size());
    };
    for (size_t i = 0; i < header.size(); ++i) {
        const HeaderLine& line = header[i];
        if (line.kind == HeaderLineKind::Identity) {
            const std::optional<std::string> rest = after(i, line.indent, "Исполнитель:");
            const std::string groupLabel = "       Группа:";
            const size_t at = rest ? rest->rfind(groupLabel) : std::string::npos;
            if (at == std::string::npos)
                return std::nullopt;
            surname = rest->substr(0, at);
            group = rest->substr(at + groupLabel.size());
        } else if (line.kind == HeaderLineKind::User) {
            surname = after(i, line.indent, "Пользователь:");
        } else if (line.kind == HeaderLineKind::Group) {
            group = after(i, line.indent, "Группа:");
        }
    }
    if (!surname || !group)
        return std::nullopt;
    return LabSession{*surname, *group};
}

CheckVerdict CompareReports(const std::string& expected, const std::string& submitted)
{
    CheckVerdict verdict;
    if (submitted == expected) {
        verdict.matches = true;
        verdict.text = "совпадает";
        return verdict;
    }
    // What an editor may have done to the file, undone before the lines are compared.
    std::vector<std::string> notes;
    std::string normalised = submitted;
    if (SavedAsUtf8(normalised)) {
        notes.push_back("сохранён в другой кодировке");
        if (normalised.rfind("\xEF\xBB\xBF", 0) == 0)
            normalised.erase(0, 3);
        normalised = ToCp1251(normalised);
    }
    if (!HasReportLineEnds(normalised))
        notes.push_back("другие концы строк");
    std::string prefix;
    for (const std::string& note : notes)
        prefix += note + "; ";

    const std::vector<std::string> want = SplitLines(expected);
    const std::vector<std::string> got = SplitLines(normalised);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (i < want.size() && i < got.size() && want[i] == got[i])
            continue;
        verdict.text = prefix + "отличается: строка " + std::to_string(i + 1);
        verdict.detail.push_back(i < want.size() ? "-" + Utf8Line(want[i]) : "-(конец отчета)");
        verdict.detail.push_back(i < got.size() ? "+" + Utf8Line(got[i]) : "+(конец файла)");
        return verdict;
    }
    // Every line is the program's; only the way the file was saved differs.
    verdict.text = prefix + "строки совпадают";
    return verdict;
}

} // namespace fatigue

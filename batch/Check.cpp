#include "batch/Check.h"

#include "batch/Csv.h"
#include "report/Cp1251.h"
#include "report/FileAccess.h"
#include "report/ShownText.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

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

std::string TooLarge()
{
    return "файл больше " + std::to_string(kMaxSubmittedReport >> 20) + " МиБ: это не отчет программы";
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A file beside `path` whose name differs from it only in the case of its letters
// (lab2_26.res for Lab2_26.res): the student's own name for the report.
std::string NameInOtherCase(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string wanted = LowerAscii(slash == std::string::npos ? path : path.substr(slash + 1));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir))
        if (LowerAscii(entry->d_name) == wanted) {
            found = entry->d_name;
            break;
        }
    ::closedir(dir);
    return found;
}

// A line of a handed-in file as the teacher's terminal shows it: what a terminal
// would act on escaped (tabs kept), blanks at its end visible as "·", and a line
// longer than a screen's worth cut with its length named.
std::string ShownLine(const std::string& utf8)
{
    constexpr size_t kLineLimit = 300;
    const std::string tab = "\xEE\x80\x80"; // U+E000 stands in for a tab, which ShownText would escape
    std::string text;
    const size_t characters = Characters(utf8);
    const size_t body = utf8.find_last_not_of(' ') == std::string::npos ? 0 : utf8.find_last_not_of(' ') + 1;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\t')
            text += tab;
        else if (i >= body)
            text += "·";
        else
            text += utf8[i];
    }
    std::string shown = ShownText(text, kLineLimit);
    for (size_t at = shown.find(tab); at != std::string::npos; at = shown.find(tab, at + 1))
        shown.replace(at, tab.size(), "\t");
    if (characters > kLineLimit)
        shown += " (" + std::to_string(characters) + " знаков)";
    return shown;
}

// A file saved as UTF-16 by an editor: its byte order mark, either order.
bool SavedAsUtf16(const std::string& text) { return text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0; }

// UTF-16 text (after its byte order mark) as UTF-8; unpaired halves become U+FFFD.
std::string FromUtf16(const std::string& text)
{
    const bool little = text[0] == '\xFF';
    std::string out;
    const auto unit = [&](size_t i) {
        const auto lo = static_cast<unsigned char>(text[i + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(text[i + (little ? 1 : 0)]);
        return static_cast<std::uint32_t>(hi << 8 | lo);
    };
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        std::uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < text.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// A report's text in the report's own code, undoing a re-save in UTF-16 or UTF-8
// (each named in *notes).
std::string AsCp1251(const std::string& bytes, std::vector<std::string>* notes)
{
    if (SavedAsUtf16(bytes)) {
        if (notes)
            notes->push_back("сохранён в другой кодировке (UTF-16)");
        return ToCp1251(FromUtf16(bytes));
    }
    if (SavedAsUtf8(bytes)) {
        if (notes)
            notes->push_back("сохранён в другой кодировке");
        return ToCp1251(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes);
    }
    return bytes;
}

std::string WithoutTrailingBlanks(const std::string& line)
{
    const size_t end = line.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// The complete lines (ended by CR LF) at the start of a report cut short.
size_t CompleteLines(const std::string& text)
{
    size_t n = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

} // namespace

SubmittedReport ReadSubmittedReport(const std::string& path)
{
    SubmittedReport report;
    // The name itself is looked at first, without following it: a link in the folder
    // handed in could point anywhere (another student's report, a system file).
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            report.status = SubmittedReport::Missing;
            report.otherCase = NameInOtherCase(path);
            return report;
        }
        report.status = SubmittedReport::Unreadable;
        report.error = std::strerror(errno);
        return report;
    }
    report.status = SubmittedReport::Unreadable;
    if (S_ISLNK(info.st_mode))
        report.error = "это символическая ссылка, а не файл отчета";
    else if (S_ISDIR(info.st_mode))
        report.error = "это папка, а не файл отчета";
    else if (!S_ISREG(info.st_mode))
        report.error = "это не обычный файл";
    else if (info.st_size > kMaxSubmittedReport)
        report.error = TooLarge();
    else if (const std::string why = ReadRegularFile(path, kMaxSubmittedReport, &report.bytes); !why.empty())
        report.error = why.rfind("Larger than", 0) == 0 ? TooLarge() : why; // it grew, or changed under the name
    else
        report.status = SubmittedReport::Read;
    return report;
}

std::optional<LabSession> IdentityOfReport(const std::string& bytes, HeaderLayout header)
{
    const std::vector<std::string> lines = SplitLines(AsCp1251(bytes, nullptr));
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
    if (submitted.empty()) {
        verdict.text = "пустой файл";
        return verdict;
    }
    // A file broken off while it was copied: the report's own bytes, up to its end.
    if (submitted.size() < expected.size() && expected.compare(0, submitted.size(), submitted) == 0) {
        verdict.text = "файл обрезан после строки " + std::to_string(CompleteLines(submitted));
        return verdict;
    }
    // What an editor may have done to the file, undone before the lines are compared.
    std::vector<std::string> notes;
    const std::string normalised = AsCp1251(submitted, &notes);
    if (!HasReportLineEnds(normalised))
        notes.push_back("другие концы строк");

    const std::vector<std::string> want = SplitLines(expected);
    const std::vector<std::string> got = SplitLines(normalised);
    bool trimmed = false; // some line differs only in the blanks at its end
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        if (i < want.size() && i < got.size()) {
            if (want[i] == got[i])
                continue;
            if (WithoutTrailingBlanks(want[i]) == WithoutTrailingBlanks(got[i])) {
                trimmed = true;
                continue;
            }
        }
        if (trimmed)
            notes.push_back("только пробелы в конце строк");
        std::string prefix;
        for (const std::string& note : notes)
            prefix += note + "; ";
        verdict.text = prefix + "отличается: строка " + std::to_string(i + 1);
        verdict.detail.push_back("ожидалось: " + (i < want.size() ? ShownLine(FromCp1251(want[i])) : "(конец отчета)"));
        verdict.detail.push_back("в файле:   " + (i < got.size() ? ShownLine(FromCp1251(got[i])) : "(конец файла)"));
        return verdict;
    }
    if (trimmed)
        notes.push_back("только пробелы в конце строк");
    // Every line is the program's; only the way the file was saved differs.
    std::string prefix;
    for (const std::string& note : notes)
        prefix += note + "; ";
    verdict.text = prefix + "строки совпадают";
    return verdict;
}

} // namespace fatigue

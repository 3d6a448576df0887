#include "report/ResultFile.h"

#include "numeric/Faults.h"
#include "report/Cp1251.h"
#include "report/FileAccess.h"
#include "report/Format.h"
#include "report/ShownText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace fatigue {
namespace {

// What a byte of report text becomes in the file. A control character (a line
// break, a tab, an escape or a bell typed into a field or a table cell) would break
// the report's CR LF lines and its columns, so it is written as "?", as a character
// that cp1251 can't hold already is. cp1251 keeps the controls at their Unicode
// values, and the C1 controls have no byte in it, so the converted byte tells.
char ReportByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F ? '?' : c;
}

} // namespace

std::string ForbiddenFileNameCharacter(std::string_view text)
{
    const char* const forbidden = ", недопустимый в имени файла";
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F)
            return "управляющий символ " + ShownText(std::string(1, static_cast<char>(c)), kQuotedLength) + forbidden;
        switch (c) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|': return std::string("символ «") + static_cast<char>(c) + "»" + forbidden;
        default: break;
        }
    }
    return {};
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && ForbiddenFileNameCharacter(name).empty();
}

ResultFile::~ResultFile()
{
    if (fd_ >= 0) {
        try {
            flush();
        } catch (const OutputError&) {
            // The run has already failed; the file keeps what reached it.
        }
        ::close(fd_);
    }
}

void ResultFile::reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    discarding_ = false;
    memory_ = nullptr;
    copy_ = nullptr;
    pending_.clear();
    lines_ = 0;
}

void ResultFile::checkName(const std::string& name)
{
    if (!IsPlainFileName(name)) {
        const std::string bad = ForbiddenFileNameCharacter(name);
        throw OutputError(EINVAL, OutputFailure(name, bad.empty() ? "это не имя файла" : "имя содержит " + bad));
    }
}

void ResultFile::create(const std::string& name)
{
    reset();
    name_ = name;
    checkName(name);
    fd_ = OpenForReplacing(name);
}

void ResultFile::createDiscarding()
{
    reset();
    discarding_ = true;
}

void ResultFile::createInMemory(const std::string& name, std::string* bytes)
{
    reset();
    checkName(name);
    bytes->clear();
    memory_ = bytes;
}

void ResultFile::record(std::string_view figure)
{
    if (figures_)
        figures_->push_back({lines_, std::string(figure)});
}

void ResultFile::text(std::string_view utf8)
{
    const size_t start = pending_.size();
    AppendCp1251(pending_, utf8);
    std::transform(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end(),
                   pending_.begin() + static_cast<std::ptrdiff_t>(start), ReportByte);
}

void ResultFile::character(char c) { text(std::string_view(&c, 1)); }

void ResultFile::number(Ext x, int width, int decimals)
{
    // A non-finite value is raised instead of being written.
    if (x.isNan())
        throw FloatFault(FloatFault::InvalidOperation);
    if (x.isInf())
        throw FloatFault(FloatFault::Overflow);
    const size_t start = pending_.size();
    AppendFixed(pending_, x, width, decimals);
    record(std::string_view(pending_).substr(start));
}

void ResultFile::integer(std::int64_t n)
{
    const std::string figure = FormatInteger(n);
    record(figure);
    pending_ += figure;
}

void ResultFile::endLine()
{
    pending_ += "\r\n";
    ++lines_;
    flush();
}

void ResultFile::line(std::string_view utf8)
{
    text(utf8);
    endLine();
}

void ResultFile::blanks(int n) { pending_.append(static_cast<size_t>(std::max(n, 0)), ' '); }

void ResultFile::flush()
{
    if (discarding_) {
        pending_.clear();
        return;
    }
    if (memory_) {
        *memory_ += pending_;
        pending_.clear();
        return;
    }
    if (fd_ < 0)
        throw OutputError(EBADF, OutputFailure(name_, std::strerror(EBADF)));
    if (copy_)
        *copy_ += pending_;
    try {
        WriteAll(fd_, pending_, name_);
    } catch (const OutputError&) {
        pending_.clear(); // what did not reach the file is not tried again
        throw;
    }
    pending_.clear();
}

void ResultFile::close()
{
    if (discarding_ || memory_) {
        flush();
        reset();
        return;
    }
    flush();
    const int fd = fd_;
    fd_ = -1;
    CloseWritten(fd, name_);
}

} // namespace fatigue

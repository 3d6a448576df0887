#include "report/ResultFile.h"

#include "report/Cp1251.h"
#include "numeric/Faults.h"
#include "report/Format.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fatigue {

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F)
            return false;
        switch (c) {
        case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        default:
            break;
        }
    }
    return true;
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
    if (!IsPlainFileName(name))
        throw OutputError(EINVAL);
}

void ResultFile::create(const std::string& name)
{
    reset();
    checkName(name);
    // A full disk or a file-size limit must be an output error, not the end of the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw OutputError(errno);
    fd_ = fd;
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

void ResultFile::text(std::string_view utf8) { AppendCp1251(pending_, utf8); }

void ResultFile::character(char c) { AppendCp1251(pending_, std::string_view(&c, 1)); }

void ResultFile::number(Ext x, int width, int decimals)
{
    // A fault still pending in the status flags, or a non-finite value, is raised
    // instead of being written.
    CheckFloatFlags();
    if (std::isnan(x))
        throw FloatFault(FloatFault::InvalidOperation);
    if (std::isinf(x))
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
        throw OutputError(EBADF);
    if (copy_)
        *copy_ += pending_;
    size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            pending_.erase(0, done);
            throw OutputError(err);
        }
        done += static_cast<size_t>(n);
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
    if (::close(fd) != 0)
        throw OutputError(errno);
}

} // namespace fatigue

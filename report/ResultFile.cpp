#include "report/ResultFile.h"

#include "report/Cp1251.h"
#include "report/Faults.h"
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

void ResultFile::create(const std::string& name)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    discarding_ = false;
    pending_.clear();
    if (!IsPlainFileName(name))
        throw OutputError(EINVAL);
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
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    discarding_ = true;
    pending_.clear();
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
    AppendFixed(pending_, x, width, decimals);
}

void ResultFile::integer(std::int64_t n) { pending_ += FormatInteger(n); }

void ResultFile::endLine()
{
    pending_ += "\r\n";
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
    if (fd_ < 0)
        throw OutputError(EBADF);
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
    if (discarding_) {
        discarding_ = false;
        pending_.clear();
        return;
    }
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw OutputError(errno);
}

} // namespace fatigue

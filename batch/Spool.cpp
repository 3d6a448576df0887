#include "batch/Spool.h"

#include "report/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fatigue {
namespace {

// Bytes are written to the file, and read back from it, in pieces of this size.
constexpr size_t kPiece = size_t(16) << 10;

} // namespace

Spool::Spool()
{
    // tmpfile() makes the file in TMPDIR and removes its name at once; the copy of
    // its descriptor is closed on exec, as the program's other files are. (Not by
    // F_DUPFD_CLOEXEC: WebAssembly's runtime makes that copy by opening the file's
    // name again, which this file no longer has.)
    if (std::FILE* file = std::tmpfile()) {
        fd_ = ::dup(::fileno(file));
        if (fd_ >= 0)
            ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
        std::fclose(file);
    }
}

Spool::~Spool()
{
    if (fd_ >= 0)
        ::close(fd_);
}

uint64_t Spool::append(std::string_view bytes)
{
    const uint64_t at = size();
    if (fd_ < 0) {
        memory_.append(bytes);
        return at;
    }
    pending_.append(bytes);
    if (pending_.size() >= kPiece)
        writePending();
    return at;
}

void Spool::writePending()
{
    size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t n =
            ::pwrite(fd_, pending_.data() + written, pending_.size() - written, static_cast<off_t>(onFile_ + written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The bytes of this piece the file took count as written: they are read
            // back with the rest.
            pending_.erase(0, written);
            onFile_ += written;
            intoMemory();
            return;
        }
        written += static_cast<size_t>(n);
    }
    onFile_ += written;
    pending_.clear();
}

void Spool::intoMemory()
{
    // What the file won't give back is lost, but no more than that.
    std::string bytes;
    ReadAt(fd_, 0, static_cast<size_t>(onFile_), &bytes);
    bytes.resize(static_cast<size_t>(onFile_), '\0');
    bytes += pending_;
    ::close(fd_);
    fd_ = -1;
    memory_ = std::move(bytes);
    onFile_ = 0;
    pending_.clear();
    pending_.shrink_to_fit();
    window_.clear();
    window_.shrink_to_fit();
}

std::string_view Spool::read(uint64_t at, size_t size)
{
    if (fd_ < 0)
        return at >= memory_.size() ? std::string_view() : std::string_view(memory_).substr(at, size);
    if (at >= onFile_) {
        const uint64_t from = at - onFile_;
        return from >= pending_.size() ? std::string_view() : std::string_view(pending_).substr(from, size);
    }
    // Bytes on the file, some perhaps still pending: written first.
    if (at + size > onFile_ && !pending_.empty()) {
        writePending();
        return read(at, size);
    }
    if (at < windowAt_ || at + size > windowAt_ + window_.size()) {
        windowAt_ = at;
        // A file that fails to give its bytes back gives none: never bytes it
        // doesn't hold.
        if (!ReadAt(fd_, at, std::max(size, kPiece), &window_).empty())
            window_.clear();
    }
    const uint64_t from = at - windowAt_;
    return from >= window_.size() ? std::string_view() : std::string_view(window_).substr(from, size);
}

uint32_t Spool::readWord(uint64_t at)
{
    uint32_t value = 0;
    const std::string_view bytes = read(at, sizeof value);
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

} // namespace fatigue

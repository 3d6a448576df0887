#include "report/FileAccess.h"

#include "numeric/Faults.h"
#include "report/ShownText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fatigue {
namespace {

// Why a file that is not a regular one is not written, in the program's language.
std::string NotRegularForWriting(mode_t mode)
{
    if (S_ISLNK(mode))
        return "это символическая ссылка, а не обычный файл";
    if (S_ISFIFO(mode))
        return "это именованный канал (FIFO), а не обычный файл";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "это устройство, а не обычный файл";
    if (S_ISSOCK(mode))
        return "это сокет, а не обычный файл";
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    return "это не обычный файл";
}

// The same for reading, in the system's words.
std::string NotRegularForReading(mode_t mode)
{
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(mode))
        return "Is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "Is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "Is a socket, not a regular file";
    return "Not a regular file";
}

[[noreturn]] void Refuse(int errnum, const std::string& path, const std::string& cause)
{
    throw OutputError(errnum, OutputFailure(path, cause));
}

[[noreturn]] void SystemFailure(int errnum, const std::string& path) { Refuse(errnum, path, std::strerror(errnum)); }

} // namespace

std::string OutputFailure(std::string_view path, std::string_view cause)
{
    return "Не удалось записать файл " + ShownText(path, kQuotedLength) + ": " + std::string(cause);
}

namespace {

// Opens the regular file `path` for writing without emptying it, and takes the
// exclusive advisory lock on it: a second writer of the same file (another run, a
// second terminal, the desktop program beside a script) is refused instead of
// mixing its lines into the first one's. The lock lasts until the descriptor is
// closed. `create` makes a missing file.
int OpenLocked(const std::string& path, bool create)
{
    // A full disk or a file-size limit must be an output error, not the end of the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // What stands there already is looked at first, so that a device or a FIFO is
    // not even opened. A folder is left to open(), whose refusal says it.
    struct stat there { };
    if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISDIR(there.st_mode))
        Refuse(S_ISLNK(there.st_mode) ? ELOOP : EINVAL, path, NotRegularForWriting(there.st_mode));
    // No O_TRUNC: the file is emptied only once it is known to be a regular file
    // that no one else is writing. O_NOFOLLOW and O_NONBLOCK hold even if the name
    // changes after the look above.
    const int fd =
        ::open(path.c_str(), O_WRONLY | (create ? O_CREAT : 0) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        SystemFailure(errno, path);
    struct stat opened { };
    if (::fstat(fd, &opened) != 0) {
        const int err = errno;
        ::close(fd);
        SystemFailure(err, path);
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        Refuse(EINVAL, path, NotRegularForWriting(opened.st_mode));
    }
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    // A file system without such locks (some network shares) is written unlocked,
    // as before there were locks: only a lock someone else holds refuses the file.
    if (locked != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        Refuse(EWOULDBLOCK, path, kFileBusy);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Closes a descriptor whose failure to close no longer matters.
void CloseQuietly(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace

int OpenForReplacing(const std::string& path)
{
    const int fd = OpenLocked(path, true);
    if (::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        SystemFailure(err, path);
    }
    return fd;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SystemFailure(errno, path);
        }
        done += static_cast<size_t>(n);
    }
}

void CloseWritten(int fd, const std::string& path)
{
    if (::close(fd) != 0 && errno != EINTR)
        SystemFailure(errno, path);
}

FileReplacement::FileReplacement(const std::string& path) : path_(path)
{
    std::signal(SIGXFSZ, SIG_IGN);
    // The file there now is checked as for any replacement (a regular file that may
    // be written) and held locked, so that a second writer is refused, until the new
    // version has taken its name.
    struct stat there { };
    const bool existed = ::lstat(path.c_str(), &there) == 0;
    held_ = existed ? OpenLocked(path, false) : -1;
    struct stat old { };
    if (held_ >= 0 && ::fstat(held_, &old) != 0)
        old.st_mode = 0644;

    // The new version goes into a private file beside it, in the same folder so that
    // the rename at the end is one step of the file system: the name holds either the
    // previous file or the whole new one, never a part.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + base + ".XXXXXX";
    fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        CloseQuietly(held_);
        SystemFailure(err, path);
    }
    temporary_ = temporary;
    // The permissions the file had, or those a new file gets.
    mode_t mode = 0;
    if (held_ >= 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0644 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) {
        const int err = errno;
        discard();
        SystemFailure(err, path);
    }
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard()
{
    CloseQuietly(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    CloseQuietly(held_);
    held_ = -1;
}

void FileReplacement::fail(int errnum)
{
    discard();
    SystemFailure(errnum, path_);
}

void FileReplacement::write(std::string_view bytes)
{
    if (fd_ < 0)
        return; // already given up, its failure said
    try {
        WriteAll(fd_, bytes, path_);
    } catch (const OutputError&) {
        discard();
        throw;
    }
}

void FileReplacement::commit()
{
    if (fd_ < 0)
        return;
    if (::fsync(fd_) != 0 && errno != EINVAL)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno);
    // The name is looked at once more just before it is taken over: something that
    // is not a regular file put there meanwhile is left as it is.
    struct stat there { };
    if (::lstat(path_.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
        discard();
        Refuse(S_ISLNK(there.st_mode) ? ELOOP : EINVAL, path_, NotRegularForWriting(there.st_mode));
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0)
        fail(errno);
    temporary_.clear();
    discard();
}

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    FileReplacement file(path);
    file.write(bytes);
    file.commit();
}

void UseUsableTemporaryFolder()
{
    const char* given = std::getenv("TMPDIR");
    if (!given)
        return;
    struct stat info { };
    if (*given == '/' && ::stat(given, &info) == 0 && S_ISDIR(info.st_mode) && ::access(given, W_OK | X_OK) == 0)
        return;
    ::setenv("TMPDIR", "/tmp", 1);
}

std::string SizeText(size_t bytes)
{
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string OpenRegularFile(const std::string& path, size_t limit, int* fd, struct stat* info)
{
    *fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (*fd < 0)
        return std::strerror(errno);
    std::string why;
    if (::fstat(*fd, info) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(info->st_mode))
        why = NotRegularForReading(info->st_mode);
    else if (info->st_size < 0 || static_cast<unsigned long long>(info->st_size) > limit)
        why = LargerThan(limit);
    if (!why.empty()) {
        ::close(*fd);
        *fd = -1;
    }
    return why;
}

std::string ReadAt(int fd, uint64_t offset, size_t size, std::string* bytes)
{
    bytes->resize(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes->data() + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            bytes->resize(got);
            return std::strerror(error);
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes->resize(got);
    return {};
}

std::string LargerThan(size_t limit) { return "Larger than the limit of " + SizeText(limit); }

std::string ReadRegularFile(const std::string& path, size_t limit, std::string* bytes)
{
    bytes->clear();
    int fd = -1;
    struct stat info { };
    if (const std::string why = OpenRegularFile(path, limit, &fd, &info); !why.empty())
        return why;
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    const std::string tooLarge = LargerThan(limit);
    bytes->reserve(static_cast<size_t>(info.st_size));
    // The file may grow while it is read: no more than one byte beyond the limit is
    // ever asked for.
    char buffer[65536];
    for (;;) {
        const size_t room = limit + 1 - bytes->size();
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            bytes->clear();
            return std::strerror(err);
        }
        if (n == 0)
            break;
        bytes->append(buffer, static_cast<size_t>(n));
        if (bytes->size() > limit) {
            bytes->clear();
            return tooLarge;
        }
    }
    return {};
}

} // namespace fatigue

#include "report/FileAccess.h"

#include "numeric/Faults.h"
#include "report/ShownText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

int OpenForReplacing(const std::string& path)
{
    // A full disk or a file-size limit must be an output error, not the end of the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // What stands there already is looked at first, so that a device or a FIFO is
    // not even opened. A folder is left to open(), whose refusal says it.
    struct stat there { };
    if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISDIR(there.st_mode))
        Refuse(S_ISLNK(there.st_mode) ? ELOOP : EINVAL, path, NotRegularForWriting(there.st_mode));
    // No O_TRUNC: the file is emptied only once it is known to be a regular file.
    // O_NOFOLLOW and O_NONBLOCK hold even if the name changes after the look above.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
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
    if (::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        SystemFailure(err, path);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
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

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    const int fd = OpenForReplacing(path);
    try {
        WriteAll(fd, bytes, path);
    } catch (const OutputError&) {
        ::close(fd);
        ::unlink(path.c_str());
        throw;
    }
    try {
        CloseWritten(fd, path);
    } catch (const OutputError&) {
        ::unlink(path.c_str());
        throw;
    }
}

std::string SizeText(size_t bytes)
{
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string ReadRegularFile(const std::string& path, size_t limit, std::string* bytes)
{
    bytes->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return NotRegularForReading(info.st_mode);
    const std::string tooLarge = "Larger than the limit of " + SizeText(limit);
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit)
        return tooLarge;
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

#pragma once
// How the program opens the files it writes (result files, chart pictures) and the
// files it reads (class tables, the fastener database, reports in the viewer): no
// symbolic link, FIFO or device in a folder can redirect a write, stop the program
// on open, or feed it more than it can hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace fatigue {

// The cause of an output error when another program (or another run) is writing
// the file at this moment.
inline constexpr const char* kFileBusy = "файл занят другой программой";

// Opens `path` so that its contents can be replaced: creates the file, or opens the
// regular file already there and only then empties it. A symbolic link, a FIFO, a
// device, a socket or anything else that is not a regular file is refused and left
// as it is: it is never followed, written into or waited on. The file is held under
// an exclusive lock until its descriptor is closed; one that another writer holds is
// refused with kFileBusy and left as it is. Returns the file's descriptor
// (close-on-exec). Throws OutputError naming the file and the cause, the system's
// description where the system refused it.
int OpenForReplacing(const std::string& path);

// Writes all of `bytes` to `fd`, the open file `path`. Throws OutputError naming the
// file and the system's description; what was written before stays.
void WriteAll(int fd, std::string_view bytes, const std::string& path);

// Closes `fd`, the open file `path`; a failure the system reports only then (a
// delayed write) is an OutputError like one of WriteAll.
void CloseWritten(int fd, const std::string& path);

// Replaces what `path` holds by `bytes` in one go (a chart picture, a PDF, a results
// table): the name is checked and locked as OpenForReplacing does, the bytes go
// into a private file in the same folder, flushed to the disk, which then takes
// the name. A write that fails keeps the previous file as it was (and leaves no new
// one); anything refused is left as it was. Throws OutputError naming the file and
// the cause.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The same replacement made piece by piece, for a file too large to be held whole
// first (the results table of a large class): the name is checked and locked when
// this is made, each write() goes into the private file beside it, and commit()
// flushes it to the disk and gives it the name. Destroyed without a commit (a
// write that failed, a call that ends early), the private file is removed and the
// previous file stays as it was. Each step throws OutputError as WriteWholeFile does.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    [[noreturn]] void fail(int errnum);
    void discard(); // closes both files and removes the private one

    std::string path_;
    std::string temporary_; // the private file, "" once it has the name or is gone
    int held_ = -1; // the previous file, locked while it is being replaced
    int fd_ = -1; // the private file
};

// The text of an output error: "Не удалось записать файл <path>: <cause>", the path
// shown on one line and shortened when it is long.
std::string OutputFailure(std::string_view path, std::string_view cause);

// Reads the regular file `path` whole into *bytes when it holds at most `limit`
// bytes. The file is opened without waiting (a FIFO or a device never holds the
// program up) and refused unless it is a regular file; a larger file is refused
// before it is read. Returns "" on success, else the reason in the system's words
// ("No such file or directory", "Is a directory", "Is a FIFO, not a regular file",
// "Larger than the limit of 64 MiB").
std::string ReadRegularFile(const std::string& path, size_t limit, std::string* bytes);

// Opens the regular file `path` for reading as ReadRegularFile does (without
// waiting, refused unless a regular file of at most `limit` bytes), for a file read
// in pieces: *fd (close-on-exec, the caller's to close) and its status *info, or the
// reason with *fd -1.
std::string OpenRegularFile(const std::string& path, size_t limit, int* fd, struct stat* info);

// Reads up to `size` bytes at `offset` of the open file `fd` into *bytes, fewer only
// at the end of the file. Returns "" or the system's reason (*bytes then holds what
// was read before the failure).
std::string ReadAt(int fd, uint64_t offset, size_t size, std::string* bytes);

// "Larger than the limit of 64 MiB": the reason a file above `limit` is refused.
std::string LargerThan(size_t limit);

// Makes TMPDIR name a usable folder before anything makes a temporary file or
// folder: one that is set but missing, not a folder, or not writable is replaced by
// /tmp, so that nothing is made at the root or in a folder of the name's choosing.
void UseUsableTemporaryFolder();

// A size for a message: "64 MiB", "512 KiB", or bytes.
std::string SizeText(size_t bytes);

} // namespace fatigue

#pragma once
// What a large class run puts aside until its end (the summary's rows, the names of
// the files written) goes into a private temporary file, so that it takes no memory
// however many rows there are.
#include <cstdint>
#include <string>
#include <string_view>

namespace fatigue {

// Bytes appended in order and read back from any place. They wait in a private
// temporary file (removed by the system once closed); where no such file can be made,
// or once it can't take more (a full temporary folder), they are kept in memory, what
// the file held read back first, so nothing is lost either way.
class Spool {
public:
    Spool();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // Appends `bytes`; returns the place they start at.
    uint64_t append(std::string_view bytes);
    // The `size` bytes from `at` (fewer past the end).
    std::string_view read(uint64_t at, size_t size);
    // The 4-byte whole number appended at `at` (its bytes as this machine orders
    // them), 0 past the end.
    uint32_t readWord(uint64_t at);
    uint64_t size() const { return fd_ < 0 ? memory_.size() : onFile_ + pending_.size(); }

private:
    void writePending(); // the pending bytes onto the file, or all into memory
    void intoMemory();

    int fd_ = -1; // the file, -1 once the bytes are in memory
    uint64_t onFile_ = 0; // bytes the file holds
    std::string pending_; // bytes after those, not yet written
    std::string memory_; // every byte, when there is no file
    std::string window_; // bytes read back from the file, from windowAt_
    uint64_t windowAt_ = 0;
};

} // namespace fatigue

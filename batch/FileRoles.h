#pragma once
// One file, one role: the files a batch call reads and writes (the class table, the
// reports of its runs, the handed-in reports of a check, the results table, the
// chart, the PDFs) are told apart by what they are on the disk, so that no output
// replaces an input or another output.
#include <string>
#include <string_view>
#include <vector>

namespace fatigue {

struct FileRole {
    std::string role; // how a message names it: "the results table (--results)"
    std::string path;
};

// The message for the first two entries that are one file (the same device and
// inode for files that exist, the same normalized path otherwise), naming both
// roles; "" when every entry is a file of its own.
std::string SharedFile(const std::vector<FileRole>& files);

// `utf8` as a file system that ignores case compares it: Latin and Cyrillic capitals
// made small ("Lab2_A.res" and "lab2_a.res" are one file on a USB stick or a
// Windows share).
std::string CaseFolded(std::string_view utf8);

} // namespace fatigue

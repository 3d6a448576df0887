/*
 * Detects when two files given to one batch call are the same file, and separately folds letter
 * case in UTF-8 names. SharedFile takes the identity of each path in turn and compares it with
 * those before it, stopping at the first clash. Its path comparison stays case-sensitive.
 */
#include "batch/FileRoles.h"

#include "report/ShownText.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fatigue {
namespace {

struct Identity {
    std::optional<std::pair<dev_t, ino_t>> inode; // when the file exists
    std::string normalized;
};

Identity IdentityOf(const std::string& path)
{
    Identity id;
    // stat follows symbolic links, so a link and its target count as one file.
    struct stat info { };
    if (::stat(path.c_str(), &info) == 0)
        id.inode = std::make_pair(info.st_dev, info.st_ino);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    id.normalized = (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
    return id;
}

bool SameFile(const Identity& a, const Identity& b)
{
    if (a.inode && b.inode)
        return *a.inode == *b.inode;
    // Reached when stat failed for at least one path, as for an output not yet written, so only
    // the spelling can be compared.
    return a.normalized == b.normalized;
}

std::string Named(const FileRole& file) { return file.role + " \"" + ShownText(file.path, kQuotedLength) + "\""; }

} // namespace

std::string SharedFile(const std::vector<FileRole>& files)
{
    std::vector<Identity> ids;
    ids.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        ids.push_back(IdentityOf(files[i].path));
        for (size_t j = 0; j < i; ++j)
            if (SameFile(ids[j], ids[i]))
                return Named(files[j]) + " и " + Named(files[i]) + " — один и тот же файл: каждому нужен свой";
    }
    return {};
}

std::string CaseFolded(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The 0 at the end fits none of the ranges below, so a cut-off D0 is copied unchanged.
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) { // А..П -> а..п
            out += '\xD0';
            out += static_cast<char>(next + 0x20);
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) { // Р..Я -> р..я
            // Small letters from р on have lead byte D1, so both bytes change: Р, D0 A0, becomes
            // D1 80.
            out += '\xD1';
            out += static_cast<char>(next - 0x20);
            ++i;
        } else if (c == 0xD0 && next >= 0x80 && next <= 0x8F) { // Ѐ..Џ (Ё among them) -> ѐ..џ
            out += '\xD1';
            out += static_cast<char>(next + 0x10);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace fatigue

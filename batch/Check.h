#pragma once
// Checks of submitted reports: the report a student handed in against the one the
// program writes for the same inputs, byte for byte. A report re-saved by an editor
// (UTF-8, other line ends) is named as such and compared again after undoing that,
// so an honest re-save can be told from a changed figure.
#include "report/Header.h"

#include <optional>
#include <string>
#include <vector>

namespace fatigue {

// The largest file taken as a submitted report: far above any report's size.
inline constexpr long long kMaxSubmittedReport = 4 << 20;

// A submitted file as read from disk.
struct SubmittedReport {
    enum Status { Read, Missing, Unreadable } status = Missing;
    std::string bytes;
    std::string error; // why it could not be read (Unreadable)
    std::string otherCase; // a Missing file's name in the case its folder has it, if any
};

// Reads the file at `path`: a regular file of at most kMaxSubmittedReport bytes,
// opened without waiting on a FIFO or a device. A symbolic link is refused, not
// followed, and named as a link even when it points nowhere.
SubmittedReport ReadSubmittedReport(const std::string& path);

// The surname and group on a submitted report's identity line(s), as the lab's
// header places them; nothing when the header does not hold them.
std::optional<LabSession> IdentityOfReport(const std::string& bytes, HeaderLayout header);

struct CheckVerdict {
    bool matches = false;
    std::string text; // "совпадает", "отличается: строка K", ...
    // The differing line, "ожидалось: " the program's, "в файле:   " the file's (UTF-8,
    // shown safely: control characters escaped, blanks at the end as "·", cut to 300
    // characters).
    std::vector<std::string> detail;
};

// Compares a submitted report with the expected one (cp1251, CR LF, as written).
CheckVerdict CompareReports(const std::string& expected, const std::string& submitted);

} // namespace fatigue

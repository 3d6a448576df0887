#pragma once
// The header block at the top of every report, one table row per lab.
#include "report/ResultFile.h"

#include <string>

namespace fatigue {

// Surname and study group of the latest lab run that went ahead.
struct LabSession {
    std::string surname;
    std::string group;
};

// Writes lab `lab`'s header lines (1 to 8) with the session's identity and the
// variant text as typed.
void WriteHeader(ResultFile& file, int lab, const LabSession& session, const std::string& variant);

} // namespace fatigue

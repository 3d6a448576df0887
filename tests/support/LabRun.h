#pragma once
// Runs of a lab inside a test (GoogleTest only).
#include "labs/Lab.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Texts typed into a lab's dialog, in order: (control, text).
using Entries = std::vector<std::pair<const char*, const char*>>;

// Types the entries, closes the lab's dialog with OK and writes its report, as the
// lab-run sequence does; returns the report's lines.
std::vector<std::string> RunReport(fatigue::Lab& lab, const fatigue::LabSession& session = {"Иванов", "3-41"});
std::vector<std::string> RunTyped(fatigue::Lab& lab, const Entries& entries,
                                  const fatigue::LabSession& session = {"Иванов", "3-41"});

// Closes the lab's dialog with OK and writes its report, expecting the floating-point
// fault whose text is `fault`; returns the report's lines as far as they were written.
std::vector<std::string> RunExpectingFault(fatigue::Lab& lab, const char* fault,
                                           const fatigue::LabSession& session = {});

} // namespace testing_support

#pragma once
// Runs of a lab inside a test (GoogleTest only).
#include "labs/Lab.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Texts typed into a lab's dialog, in order: (control, text).
using Entries = std::vector<std::pair<const char*, const char*>>;
// Combo items selected in a lab's dialog, in order: (control, item index).
using Selections = std::vector<std::pair<const char*, int>>;

// Types the entries, closes the lab's dialog with OK and writes its report, as the
// lab-run sequence does; returns the report's lines.
std::vector<std::string> RunReport(fatigue::Lab& lab, const fatigue::LabSession& session = {"Иванов", "3-41"});
std::vector<std::string> RunTyped(fatigue::Lab& lab, const Entries& entries,
                                  const fatigue::LabSession& session = {"Иванов", "3-41"});

// As the lab-run sequence with a student at the dialog: the dialog is shown (its
// activation event runs), the items are selected and the texts typed, OK closes it,
// and the report is written. Returns the result file's name.
std::string RunShown(fatigue::Lab& lab, const Selections& selections, const Entries& entries,
                     const fatigue::LabSession& session = {"Иванов", "3-41"});

// Closes the lab's dialog with OK and writes its report, expecting the floating-point
// fault whose text is `fault`; returns the report's lines as far as they were written.
std::vector<std::string> RunExpectingFault(fatigue::Lab& lab, const char* fault,
                                           const fatigue::LabSession& session = {});

} // namespace testing_support

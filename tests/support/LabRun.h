#pragma once
// Runs of a lab inside a test (GoogleTest only).
#include "labs/Lab.h"

#include <string>
#include <vector>

namespace testing_support {

// Closes the lab's dialog with OK and writes its report, expecting the floating-point
// fault whose text is `fault`; returns the report's lines as far as they were written.
std::vector<std::string> RunExpectingFault(fatigue::Lab& lab, const char* fault,
                                           const fatigue::LabSession& session = {});

} // namespace testing_support

#pragma once
// A lab's declared data as plain text, one line per item: its input form (every
// control with its kind, label, initial text, items, whether text can be typed, the
// selected item and the value its variable holds) and its chart window (plots, axes,
// ranges, series with their titles, markers and points, notes). A test compares the
// text with a golden file, so a changed literal shows as one line of a diff instead
// of being restated by hand in a test.
#include "form/Form.h"
#include "labs/Chart.h"

#include <string>

namespace testing_support {

std::string DumpForm(const fatigue::Form& form);
std::string DumpChartWindow(const fatigue::ChartWindow& window);

// Compares `actual` with the golden file `relative` (a path below the tests folder).
// With FATIGUE_UPDATE_GOLDEN=1 in the environment it writes `actual` there instead
// and the check passes: review the change with git diff.
void ExpectGoldenText(const std::string& actual, const std::string& relative);

} // namespace testing_support

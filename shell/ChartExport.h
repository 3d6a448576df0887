#pragma once
// The chart window of a batch run, drawn without a screen.
#include <string>

namespace fatigue {

class Lab;

// Starts the toolkit on its offscreen platform the first time it is needed (never
// for runs without a chart), builds the lab's chart window as the desktop program
// would, activates it and saves what it shows into `file` (PNG or PDF). Returns
// false with the reason in *error.
bool WriteChartWindow(Lab& lab, const std::string& file, std::string* error);

// Ends the toolkit if WriteChartWindow started it.
void EndChartToolkit();

} // namespace fatigue

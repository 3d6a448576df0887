#pragma once
// What a batch run draws with the toolkit, without a screen: the chart window and
// the printed report.
#include <string>

namespace fatigue {

class Lab;

// Starts the toolkit on its offscreen platform the first time it is needed (never
// for runs without a chart), builds the lab's chart window as the desktop program
// would, activates it and saves what it shows into `file` (PNG or PDF). Returns
// false with the reason in *error.
bool WriteChartWindow(Lab& lab, const std::string& file, std::string* error);

// Prints `report` (the bytes of the result file `title`) onto the PDF file `file`
// exactly as the viewer prints it on the default printer's pages, starting the
// toolkit as WriteChartWindow does. Returns false with the reason in *error; *note
// gets the remark on a turned page, or "".
bool WriteReportPdfFile(const std::string& report, const std::string& title, const std::string& file, std::string* note,
                        std::string* error);

// Ends the toolkit if WriteChartWindow or WriteReportPdfFile started it.
void EndChartToolkit();

} // namespace fatigue

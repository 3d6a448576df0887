#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fatigue {

class Lab;

// Exit codes of the batch runner.
enum BatchExit { BatchOk = 0, BatchRunFailed = 1, BatchUsage = 2 };

// Draws the lab's chart window, as it would show right after the run, into a PNG or
// PDF file (by the name's extension). Returns false with the reason in *error.
using ChartWriter = std::function<bool(Lab& lab, const std::string& file, std::string* error)>;

// Prints a report (the bytes of its result file `title`) onto the PDF file `file`,
// as the desktop program's viewer prints it. Returns false with the reason in
// *error; *note gets a remark on how it was printed (a turned page) or "".
using ReportPdfWriter = std::function<bool(const std::string& report, const std::string& title, const std::string& file,
                                           std::string* note, std::string* error)>;

// args: LAB [NAME=TEXT ...] [--chart FILE] [--pdf FILE], or LAB --table FILE.csv
// [NAME=TEXT ...] [--pdf FOLDER]. Writes the result files into the current
// directory. Without a chart writer the runner draws no charts and refuses --chart;
// without a PDF writer it refuses --pdf.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ChartWriter& chartWriter = {}, const ReportPdfWriter& pdfWriter = {});

} // namespace fatigue

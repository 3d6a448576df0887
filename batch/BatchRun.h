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

// args: LAB [NAME=TEXT ...] [--chart FILE], or LAB --table FILE.csv [NAME=TEXT ...].
// Writes the result files into the current directory. Without a chart writer the
// runner draws no charts and refuses --chart.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ChartWriter& chartWriter = {});

} // namespace fatigue

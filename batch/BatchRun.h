#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace fatigue {

// Exit codes of the batch runner.
enum BatchExit { BatchOk = 0, BatchRunFailed = 1, BatchUsage = 2 };

// args: LAB [NAME=TEXT ...]. Writes the result file into the current directory.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace fatigue

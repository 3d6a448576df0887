#pragma once
// A program run in a fresh process, as a student or a teacher starts it: its
// wall-clock time from its start to its end, its own peak resident set (the
// kernel's figure; it is started through bench-launch so that the figure is not
// the suite's) and what it wrote to standard output.
#include <string>
#include <vector>

namespace fatigue::bench {

struct ProcessRun {
    double ms = 0; // from its start to its end
    double lineMs = -1; // from its start to the line it was watched for, -1 if none came
    double peakRssMiB = 0;
    int exitCode = -1; // -1 when it was killed
    std::string out;
};

// Runs argv[0] (a path) with argv in the folder `cwd` ("" for the current one), with
// the NAME=VALUE settings of `env` in place of any of those names in the environment;
// standard error goes to /dev/null. With `line`, notes when standard output first
// holds it. A run longer than 60 s is killed. Throws std::runtime_error when it
// can't be started.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::string& cwd = {},
                      const std::vector<std::string>& env = {}, const std::string& line = {});

} // namespace fatigue::bench

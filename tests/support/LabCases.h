#pragma once
// Tables of lab runs shared by every lab's tests (GoogleTest only). A lab's test file
// lists its cases and instantiates the suites with them:
//   INSTANTIATE_TEST_SUITE_P(Lab1, LabFault, ::testing::ValuesIn(kFaults), LabFaultName);
// The test bodies are in tests/labs/LabCases_test.cpp.
#include "support/LabRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

namespace testing_support {

// A run that a floating-point fault ends: the texts typed into the lab's dialog, the
// fault's text, and what stays on disk.
struct FaultCase {
    int lab;
    Entries entries;
    const char* fault;
    size_t linesKept; // report lines, header included; an unfinished last line counts
    const char* lastLine = nullptr; // when set, the last line kept (an unfinished one ends in "<no CR LF>")
};

class LabFault : public ::testing::TestWithParam<FaultCase> { };
std::string LabFaultName(const ::testing::TestParamInfo<FaultCase>& info);
void PrintTo(const FaultCase& c, std::ostream* out);

// A run whose whole report is a golden file: selections, typed texts and the file
// below the tests folder. The identity is "Иванов", "3-41".
struct GoldenCase {
    int lab;
    const char* golden;
    Selections selections;
    Entries entries = {};
};

class LabGoldenReport : public ::testing::TestWithParam<GoldenCase> { };
std::string LabGoldenName(const ::testing::TestParamInfo<GoldenCase>& info);
void PrintTo(const GoldenCase& c, std::ostream* out);

} // namespace testing_support

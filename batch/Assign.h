#pragma once
// Each student their own data: a class table drawn from a list of students, every
// numeric input within its usual values, no two students with the same inputs.
#include <cstdint>
#include <ostream>
#include <string>

namespace fatigue {

struct AssignRequest {
    int lab = 0;
    std::string students; // the list of students (CSV)
    std::string table; // the class table written (--out)
    std::string sheet; // the printable assignment sheet (--sheet), or ""
    std::uint64_t seed = 0;
};

// Reads the list, draws the table (and the sheet) and writes them. Returns the
// batch runner's exit code; messages go to err.
int AssignInputs(const AssignRequest& request, std::ostream& err);

} // namespace fatigue

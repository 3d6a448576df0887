// The columns of Lab 7's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab7ResultsColumns()
{
    // The life N and the mass M of each design, named after the parameter that
    // differs from the base design (d=5, b=35, S=2.0 mm): web thickness S, pitch b,
    // diameter d. The design's fixed d, b and S are left out.
    std::vector<std::string> names = {"N_base", "M_base", "", "", ""};
    for (const std::string design : {"S2_5", "S3_5", "b30", "b25", "d6", "d7"})
        names.insert(names.end(), {"", "", "", "N_" + design, "M_" + design});
    return names;
}

} // namespace fatigue

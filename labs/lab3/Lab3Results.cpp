// The columns of Lab 3's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab3ResultsColumns()
{
    // The eleven specimen kinds, numbered down the three tables (sleeves, bolts,
    // rivets), each at the two typed stresses (S01, S02) and, in the table below
    // it, at the fixed 90 MPa: N<kind>_<stress> and LgN<kind>_<stress>.
    std::vector<std::string> names;
    auto life = [&](int kind, const char* stress) {
        names.push_back("N" + std::to_string(kind) + "_" + stress);
        names.push_back("LgN" + std::to_string(kind) + "_" + stress);
    };
    int first = 1;
    for (int kinds : {4, 4, 3}) {
        for (int kind = first; kind < first + kinds; ++kind) {
            life(kind, "S01");
            life(kind, "S02");
        }
        for (int kind = first; kind < first + kinds; ++kind)
            life(kind, "S90");
        first += kinds;
    }
    return names;
}

} // namespace fatigue

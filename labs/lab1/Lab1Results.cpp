// The columns of Lab 1's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab1ResultsColumns()
{
    std::vector<std::string> names;
    // The smooth-specimen curve, one row per point: its stress (the typed amplitudes
    // or the fixed 175 and 140 MPa) is the row's key and left out.
    for (const char* point : {"Sa1", "S175", "Sa2", "S140"}) {
        names.push_back("");
        for (const char* symbol : {"LgSigma_aгл_", "LgN_", "N_"})
            names.push_back(symbol + std::string(point));
    }
    // The curves of the two holes and of the fillet at the three base lives, the
    // base life (the row's key) left out: <symbol><curve>_<life>.
    for (const std::string curve : {"1", "2", "F"}) {
        if (curve != "F")
            names.push_back("d_b" + curve); // the hole ratio of the table's heading
        for (const char* life : {"1e4", "1e5", "1e6"}) {
            names.push_back("");
            for (const char* symbol : {"Sigma_aгл", "Alfa_sigma", "q", "K_sigma", "Sigma_aн", "LgSigma_aн"})
                names.push_back(symbol + curve + "_" + life);
        }
    }
    // The design for 500000 cycles: its life and the hole ratio repeated from above
    // are left out.
    for (const char* name : {"", "Sigma_aн1_5e5", "", "d", "b", "Delta"})
        names.push_back(name);
    return names;
}

} // namespace fatigue

// The columns of Lab 5's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab5ResultsColumns()
{
    const char* const rivets[] = {"34052", "34040"}; // ОСТ1 34052-85 and ОСТ1 34040-79
    const char* const levels[] = {"G01", "G02"}; // Sigma_брр01 and Sigma_брр02
    std::vector<std::string> names;
    // The base curves of the two rivet types at five lives, the life (the row's key)
    // left out: Gбрр0_<rivet>_<life>.
    for (const char* life : {"1e4", "4e4", "1e5", "5e5", "1e6"}) {
        names.push_back("");
        for (const char* rivet : rivets)
            for (const char* symbol : {"Gбрр0_", "LgGбрр0_"})
                names.push_back(symbol + std::string(rivet) + "_" + life);
    }
    // The joint table: each row's quantity for the joints of Rows1 and Rows2 rows
    // (n1, n2), each rivet type and each stress level, in the report's column order:
    // <row>_<joint>_<rivet>_<level>. The first row, the stress levels as typed, is
    // left out.
    for (int k = 0; k < 8; ++k)
        names.push_back("");
    for (const char* row : {"LgGбрр0", "Fбр", "P", "Кн1", "Рср", "Ркэ1", "Fсм", "Gсм", "Рл", "Gл", "Gи", "N", "LgN"})
        for (const char* joint : {"n1", "n2"})
            for (const char* rivet : rivets)
                for (const char* level : levels)
                    names.push_back(std::string(row) + "_" + joint + "_" + rivet + "_" + level);
    // The three-row joint by the experimental expression, at each stress level (the
    // level as typed left out).
    for (const char* level : levels) {
        names.push_back("");
        for (const char* symbol : {"LgGбрр0_exp_", "N_exp_", "LgN_exp_"})
            names.push_back(symbol + std::string(level));
    }
    return names;
}

} // namespace fatigue

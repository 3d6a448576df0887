// The columns of Lab 8's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab8ResultsColumns()
{
    // One block per load level L1..L3 and cut-out type 1..7: the stress
    // concentration factor Kt<type>_L<level> and the durability N<type>_L<level>.
    // The type's size and thickness (inputs) and the level's stress, repeated in
    // every block, are left out.
    std::vector<std::string> names;
    for (int level = 1; level <= 3; ++level)
        for (int type = 1; type <= 7; ++type) {
            const std::string at = std::to_string(type) + "_L" + std::to_string(level);
            names.insert(names.end(), {"Kt" + at, "", "", "", "N" + at});
        }
    return names;
}

} // namespace fatigue

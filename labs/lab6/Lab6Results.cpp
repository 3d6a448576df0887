// The columns of Lab 6's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab6ResultsColumns()
{
    // The inputs as the report echoes them and the three equivalent stresses.
    std::vector<std::string> names = {"Sigma_дир", "Delt_рег", "Bc", "Delt_н", "Sigma_э60", "Sigma_э80", "Sigma_э100"};
    // The basic bolt diameter and the one 1 mm smaller, each with its sheet
    // thickness and, at each equivalent stress, the life, the sheets and the mass
    // efficiency: <symbol>_Sэ<stress>_<variant>. The stress, repeated as the block's
    // heading, and the required life Nз, repeated in every block, are left out.
    for (const char* variant : {"base", "mod"}) {
        names.push_back(std::string("d_") + variant);
        names.push_back(std::string("Delt_l_") + variant);
        for (const char* stress : {"60", "80", "100"}) {
            const std::string at = std::string("_Sэ") + stress + "_" + variant;
            names.insert(names.end(), {"", "N" + at, ""});
            for (const char* sheet : {"Delt1", "Delt2", "Delt3", "Delt4"})
                names.push_back(sheet + at);
            names.push_back("mэф" + at);
        }
    }
    return names;
}

} // namespace fatigue

// The columns of Lab 2's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab2ResultsColumns()
{
    // The inputs as the report echoes them, the contact stresses of the curves (the
    // typed one and the fixed 115 and 150 MPa), the plate kind's coefficients.
    std::vector<std::string> names = {"Sigma_b", "Sigma_k", "Sigma_k115", "Sigma_k150", "LgNzad", "kn", "km"};
    // The nine stress levels, each at the three contact stresses and without fretting:
    // LgN<level>_<curve>; the level's stress and the contact stress are repeated on
    // every line and left out.
    const char* const curves[] = {"Sk", "Sk115", "Sk150", "Sk0"};
    for (int level = 1; level <= 9; ++level)
        for (const char* curve : curves) {
            names.push_back("LgN" + std::to_string(level) + "_" + curve);
            names.push_back(""); // Sigma_aбр
            if (std::string(curve) != "Sk0")
                names.push_back(""); // Sigma_k
        }
    // The strengthening the fretting corrosion calls for, and the life it provides.
    names.push_back("Kусил");
    names.push_back("N");
    return names;
}

} // namespace fatigue

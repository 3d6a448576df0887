// The columns of Lab 4's results table, in the order of the report's figures.
#include <string>
#include <vector>

namespace fatigue {

std::vector<std::string> Lab4ResultsColumns()
{
    // The material's constants and the inputs as the report echoes them, then the
    // static sizing: each computed size and the size accepted ("Принимаем").
    std::vector<std::string> names = {"Sigma_b", "Sigma_т", "E",    "Pразр",     "k1", "k2",    "k3",
                                      "d",       "d_prin",  "Delt", "Delt_prin", "B",  "B_prin"};
    // The bolt's and the lug's lives at each load ratio; the ratio, repeated as the
    // block's heading, is left out.
    for (const char* k : {"k1", "k2", "k3"}) {
        names.push_back("");
        for (const char* symbol : {"LgNб_", "Nб_", "LgNп_", "Nп_"})
            names.push_back(symbol + std::string(k));
    }
    return names;
}

} // namespace fatigue

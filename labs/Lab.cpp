#include "labs/Lab.h"

#include "report/Faults.h"

namespace fatigue {

std::string Lab::fileName() const { return "Lab" + std::to_string(number_) + "_" + variant() + ".res"; }

std::string RunLab(Lab& lab, const LabSession& session)
{
    ClearFloatFlags(); // flags left by whatever ran before are not this run's faults
    const std::string name = lab.fileName();
    ResultFile file;
    file.create(name);
    lab.writeReport(file, session);
    file.close();
    return name;
}

} // namespace fatigue

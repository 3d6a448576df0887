#include "labs/LabRun.h"

#include "numeric/Faults.h"

namespace fatigue {

IdentityForm::IdentityForm()
{
    form_.caption = "ФИО и № группы";
    form_.width = 209;
    form_.height = 144;
    form_.addText("FioEdit", "Фамилия", "").width = 121;
    form_.addText("GrEdit", "Группа", "").width = 57;
}

LabSession IdentityForm::session() const { return {form_.textOf("FioEdit"), form_.textOf("GrEdit")}; }

std::string RunLab(Lab& lab, const LabSession& session, const ReportSinks& sinks)
{
    ClearFloatFlags(); // flags left by whatever ran before are not this run's faults
    const std::string name = lab.fileName();
    ResultFile file;
    std::string scratch;
    if (sinks.toFile) {
        file.create(name);
        file.keepCopy(sinks.bytes);
    } else {
        file.createInMemory(name, sinks.bytes ? sinks.bytes : &scratch);
    }
    file.recordFigures(sinks.figures);
    WriteHeader(file, lab.entry().header, session, lab.variant());
    lab.writeBody(file);
    file.close();
    return name;
}

RunOutcome RunLabSequence(Lab& lab, const IdentityForm& identity, const RunDriver& driver)
{
    RunOutcome outcome;
    if (!driver.identity() || !driver.inputs())
        return outcome;
    outcome.file = lab.fileName();
    if (driver.refuseFile) {
        outcome.message = driver.refuseFile(outcome.file);
        if (!outcome.message.empty()) {
            outcome.status = RunOutcome::Refused;
            return outcome;
        }
    }
    try {
        RunLab(lab, identity.session(), driver.sinks);
        outcome.status = RunOutcome::Written;
    } catch (const FloatFault& fault) {
        outcome.status = RunOutcome::Failed;
        outcome.message = fault.what();
    } catch (const OutputError& fault) {
        outcome.status = RunOutcome::Failed;
        outcome.message = fault.what();
    }
    return outcome;
}

} // namespace fatigue

#include "labs/LabRun.h"

#include "numeric/Faults.h"
#include "report/FileAccess.h"

#include <cerrno>
#include <new>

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
    const std::string name = lab.fileName();
    // A variant text that can't be part of a file name is the student's to mend:
    // the message says which field and which character.
    if (const std::string bad = ForbiddenFileNameCharacter(lab.variant()); !bad.empty())
        throw OutputError(EINVAL, OutputFailure(name, std::string("текст варианта (") + lab.entry().variantField +
                                                          ") содержит " + bad));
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

namespace {

// The sequence itself. It fills `outcome` as it goes, so that a run cut off by
// exhausted memory still tells its file.
RunOutcome& RunSequence(Lab& lab, const IdentityForm& identity, const RunDriver& driver, RunOutcome& outcome)
{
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

} // namespace

RunOutcome RunLabSequence(Lab& lab, const IdentityForm& identity, const RunDriver& driver)
{
    // Texts of many megabytes typed into the fields can exhaust the memory anywhere
    // in the run; it ends like any other failure, the file keeps what was written.
    RunOutcome outcome;
    try {
        return RunSequence(lab, identity, driver, outcome);
    } catch (const std::bad_alloc&) {
        outcome.status = RunOutcome::Failed;
        outcome.message = kOutOfMemory;
        return outcome;
    }
}

} // namespace fatigue

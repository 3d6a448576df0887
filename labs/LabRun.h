#pragma once
// The lab-run sequence, written once and driven by both the desktop program and the
// batch runner: the identity dialog, the lab's input dialog, then the result file.
// The drivers only show (or type into) the two dialogs; what is written, and how a
// fault ends the run, is decided here, so both write the same bytes.
#include "form/Form.h"
#include "labs/Lab.h"

#include <functional>
#include <string>
#include <vector>

namespace fatigue {

// The identity dialog as a form: the surname (FioEdit) and the group (GrEdit), plain
// texts that stay from run to run.
class IdentityForm {
public:
    IdentityForm();
    Form& form() { return form_; }
    const Form& form() const { return form_; }
    LabSession session() const;

private:
    Form form_;
};

// How one lab run ended.
struct RunOutcome {
    enum Status {
        Cancelled, // a dialog was closed without OK (or its driver refused a text)
        Refused, // the driver refused the result file once its name was known
        Written, // the report was written
        Failed, // a fault ended the run; the file keeps what was written
    } status = Cancelled;
    std::string file; // the result file's name, once both dialogs were closed with OK
    std::string message; // the fault's or the refusal's text
};

// Where a run's report goes besides (or instead of) its result file.
struct ReportSinks {
    // False for a check of a submitted report: no file is written (its name is still
    // refused as a real run would refuse it), the report exists only in `bytes`.
    bool toFile = true;
    // When set, the report's bytes are kept here too.
    std::string* bytes = nullptr;
    // When set, every number the report prints is recorded here (the results table).
    std::vector<PrintedFigure>* figures = nullptr;
};

// What the sequence asks of the one who drives it.
struct RunDriver {
    // Each shows its dialog until it is closed: true for OK, false for Cancel.
    std::function<bool()> identity;
    std::function<bool()> inputs;
    // Optional: may refuse the result file by its name, returning the reason.
    std::function<std::string(const std::string& file)> refuseFile;
    ReportSinks sinks;
};

// Runs the sequence. A fault, an output error or exhausted memory ends the run as
// Failed with its message; nothing of them leaves this function.
RunOutcome RunLabSequence(Lab& lab, const IdentityForm& identity, const RunDriver& driver);

// The message of a run that ran out of memory.
inline constexpr const char* kOutOfMemory = "Недостаточно памяти: расчет прерван";

// The writing step of a run: forms the file name, creates the file, writes the
// header and the body, closes it. Returns the file name. A FloatFault or an
// OutputError ends it; the file keeps what was written.
std::string RunLab(Lab& lab, const LabSession& session, const ReportSinks& sinks = {});

} // namespace fatigue

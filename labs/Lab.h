#pragma once
// A laboratory work as the lab-run sequence sees it: an input form, a calculation
// that writes the report into an open result file and keeps what the chart needs,
// and the chart window's content built from those kept results.
#include "form/Form.h"
#include "labs/Chart.h"
#include "report/Header.h"
#include "report/ResultFile.h"

#include <memory>
#include <string>

namespace fatigue {

class Lab {
public:
    explicit Lab(int number) : number_(number) {}
    virtual ~Lab() = default;
    Lab(const Lab&) = delete;
    Lab& operator=(const Lab&) = delete;

    int number() const { return number_; }
    Form& form() { return form_; }
    const Form& form() const { return form_; }

    // The control whose text is the variant ("Edit1"; Lab 8 has "Edit13").
    virtual std::string variantField() const { return "Edit1"; }
    std::string variant() const { return form_.textOf(variantField()); }
    // "Lab<N>_" + the variant text as typed + ".res".
    std::string fileName() const;

    // Writes the header and the body into `file` (already created) and keeps the
    // results the chart window reads.
    virtual void writeReport(ResultFile& file, const LabSession& session) = 0;
    // The chart window as it is drawn on activation now.
    virtual ChartWindow chartWindow() const = 0;

protected:
    Form form_;

private:
    int number_;
};

// Steps 5 to 7 of a lab run, shared by the desktop program and the batch runner:
// form the file name, create the file, write the report, close it. Returns the
// file name. A FloatFault or OutputError ends it; the file keeps what was written.
std::string RunLab(Lab& lab, const LabSession& session);

// The eight laboratory works, created once. Returns nullptr for a lab that
// does not exist.
//
// Floating-point faults are read from the processor's status flags, which any code
// (the toolkit's drawing, say) may leave set: every entry into the core from outside
// — creating a lab, the form's events and edits, a run, the chart content — starts
// by clearing them.
std::unique_ptr<Lab> CreateLab(int number);

} // namespace fatigue

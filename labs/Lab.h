#pragma once
// A laboratory work as the lab-run sequence sees it: an input form, a calculation
// that writes the report body into an open result file and keeps what the chart
// needs, and the chart window's content built from those kept results. Everything
// else the program knows about a lab is its row of the lab table.
#include "form/Form.h"
#include "labs/Chart.h"
#include "labs/LabTable.h"
#include "report/Header.h"
#include "report/ResultFile.h"

#include <memory>
#include <string>

namespace fatigue {

class Lab {
public:
    explicit Lab(int number);
    virtual ~Lab() = default;
    Lab(const Lab&) = delete;
    Lab& operator=(const Lab&) = delete;

    int number() const { return entry_.number; }
    const LabEntry& entry() const { return entry_; }
    Form& form() { return form_; }
    const Form& form() const { return form_; }

    // The text of the variant field as typed.
    std::string variant() const { return form_.textOf(entry_.variantField); }
    // The table's prefix + the variant text as typed + ".res".
    std::string fileName() const;

    // Writes the report below its header into `file` and keeps the results the
    // chart window reads.
    virtual void writeBody(ResultFile& file) = 0;
    // The chart window as it is drawn on activation now.
    virtual ChartWindow chartWindow() const = 0;

protected:
    Form form_;

private:
    const LabEntry& entry_;
};

// The laboratory work `number`, newly built, or nullptr for a lab that does not exist.
std::unique_ptr<Lab> CreateLab(int number);

} // namespace fatigue

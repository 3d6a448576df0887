/*
 * Plays a person's steps on a lab's form and then has the core write the report. Texts and combo
 * items go in first, the form is closed next, and RunLab comes last.
 */
#include "support/LabRun.h"

#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace testing_support {

std::vector<std::string> RunTyped(fatigue::Lab& lab, const Entries& entries, const fatigue::LabSession& session)
{
    for (const auto& [control, text] : entries)
        lab.form().setText(control, text);
    lab.form().close();
    return ReportLines(fatigue::RunLab(lab, session));
}

std::vector<std::string> RunReport(fatigue::Lab& lab, const fatigue::LabSession& session)
{
    return RunTyped(lab, {}, session);
}

std::string RunShown(fatigue::Lab& lab, const Selections& selections, const Entries& entries,
                     const fatigue::LabSession& session)
{
    fatigue::Form& form = lab.form();
    form.activate();
    // Items are chosen after activation and before typing, so a typed text has the last word over
    // what those two steps left.
    for (const auto& [control, item] : selections)
        form.select(form.at(control), item);
    for (const auto& [control, text] : entries)
        form.setText(control, text);
    form.close();
    return fatigue::RunLab(lab, session);
}

std::vector<std::string> RunExpectingFault(fatigue::Lab& lab, const char* fault, const fatigue::LabSession& session)
{
    lab.form().close();
    try {
        fatigue::RunLab(lab, session);
        ADD_FAILURE() << "the run went through";
    } catch (const fatigue::FloatFault& e) {
        EXPECT_STREQ(e.what(), fault);
    }
    // RunLab returned no name because it threw, so the lab's own file name leads to the partial
    // report.
    return ReportLines(lab.fileName());
}

} // namespace testing_support

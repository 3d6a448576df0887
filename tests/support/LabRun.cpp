#include "support/LabRun.h"

#include "report/Faults.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace testing_support {

std::vector<std::string> RunExpectingFault(fatigue::Lab& lab, const char* fault, const fatigue::LabSession& session)
{
    lab.form().close();
    try {
        fatigue::RunLab(lab, session);
        ADD_FAILURE() << "the run went through";
    } catch (const fatigue::FloatFault& e) {
        EXPECT_STREQ(e.what(), fault);
    }
    return ReportLines(lab.fileName());
}

} // namespace testing_support

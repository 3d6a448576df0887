// The check of a handed-in report fed arbitrary bytes as the file: the verdict is
// always named, "совпадает" only for the exact bytes, and every line it would print
// of the file is safe on a terminal (valid UTF-8, no control character but a tab,
// cut to its limit), as is the identity the file claims.
#include "batch/Check.h"

#include "batch/Csv.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "report/ShownText.h"

#include <cstdlib>
#include <memory>
#include <string>

using namespace fatigue;

namespace {

// Lab 2's report at its initial inputs, as the program writes it.
const std::string& Expected()
{
    static const std::string report = [] {
        std::unique_ptr<Lab> lab = CreateLab(2);
        lab->form().activate();
        lab->form().close();
        std::string bytes;
        RunLab(*lab, {"Иванов", "3-41"}, {false, &bytes, nullptr});
        return bytes;
    }();
    return report;
}

// A line as the check prints it: UTF-8, nothing a terminal acts on, not too long.
void RequireSafe(const std::string& line, size_t maxCharacters)
{
    if (!IsUtf8(line))
        std::abort();
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            std::abort();
        if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0)
            std::abort(); // a C1 control
    }
    if (Characters(line) > maxCharacters)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string submitted(reinterpret_cast<const char*>(data), size);
    const CheckVerdict verdict = CompareReports(Expected(), submitted);
    if (verdict.text.empty() || verdict.matches != (submitted == Expected()))
        std::abort();
    if (verdict.text == "совпадает" && !verdict.matches)
        std::abort();
    for (const std::string& line : verdict.detail)
        RequireSafe(line, 11 + 300 + 20); // label, the line, its length
    if (const std::optional<LabSession> who = IdentityOfReport(submitted, CreateLab(2)->entry().header)) {
        RequireSafe(ShownText(who->surname, kQuotedLength), kQuotedLength);
        RequireSafe(ShownText(who->group, kQuotedLength), kQuotedLength);
    }
    return 0;
}

// One lab run fed arbitrary field texts: the input is split at line feeds, one text
// per control of the lab's dialog in order (a combo box takes "#K" or a text), then
// the dialog closes and the report is written into a scratch folder. The run must
// end in a report or a named fault, never a crash, and no report may show NaN or
// infinity.
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace fatigue;

namespace {

void EnterScratchFolder()
{
    static bool entered = false;
    if (entered)
        return;
    char folder[] = "/tmp/fatigue-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0)
        std::abort();
    entered = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    EnterScratchFolder();
    std::unique_ptr<Lab> lab = CreateLab(FUZZ_LAB);
    Form& form = lab->form();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    form.activate();
    std::string text;
    for (Control& control : form.controls()) {
        if (!std::getline(in, text))
            break;
        if (control.name == lab->entry().variantField)
            text = "v"; // one file name for every run
        // Some reports print typed texts as they are: keep the letters of "nan" and
        // "inf" out of them so that the check below sees only printed numbers.
        for (char& c : text)
            if (std::strchr("nNaAiIfF", c))
                c = 'x';
        if (control.kind == ControlKind::Combo && text.size() > 1 && text[0] == '#') {
            form.select(control, std::atoi(text.c_str() + 1));
            continue;
        }
        try {
            form.setText(control, text);
        } catch (const std::invalid_argument&) {
            // a list-only box refuses a text that is not one of its items
        }
    }
    form.close();
    try {
        const std::string name = RunLab(*lab, {"Фамилия", "Группа"});
        std::ifstream report(name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(report)), {});
        std::transform(bytes.begin(), bytes.end(), bytes.begin(), [](unsigned char c) { return std::tolower(c); });
        if (bytes.find("nan") != std::string::npos || bytes.find("inf") != std::string::npos)
            std::abort();
        (void)lab->chartWindow();
    } catch (const FloatFault&) {
    } catch (const OutputError&) {
    }
    return 0;
}

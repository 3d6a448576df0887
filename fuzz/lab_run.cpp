// One lab run fed arbitrary field texts: the input is split at line feeds, one text
// per control of the lab's dialog in order (a combo box takes "#K" or a text), the
// variant field included, then the dialog closes and the report is written into a
// scratch folder. The run must end in a report or a named fault, never a crash; no
// printed number may read NaN or infinity, whatever letters ("nan", "inf",
// "Infinity") were typed; and no report line may end other than in CR LF.
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "report/Cp1251.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace fatigue;

namespace {

char scratchFolder[] = "/tmp/fatigue-fuzz-XXXXXX";

void EnterScratchFolder()
{
    static bool entered = false;
    if (entered)
        return;
    if (!mkdtemp(scratchFolder) || chdir(scratchFolder) != 0)
        std::abort();
    entered = true;
    // Every run removes its report, so the folder is empty at the end.
    std::atexit([] { ::rmdir(scratchFolder); });
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The report with every typed text blanked out, as the report writes it (cp1251,
// control characters as "?"), so that only the report's own letters and numbers
// are left to look at. Occurrences are found in the report as it is, so that one
// text blanked first can't hide another that overlaps it.
std::string WithoutTypedTexts(const std::string& bytes, const std::vector<std::string>& typed)
{
    const std::string report = Lower(bytes);
    std::vector<bool> typedHere(report.size(), false);
    for (const std::string& text : typed) {
        std::string written = ToCp1251(text);
        for (char& c : written)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = '?';
        written = Lower(written);
        if (written.empty())
            continue;
        for (size_t at = report.find(written); at != std::string::npos; at = report.find(written, at + 1))
            std::fill_n(typedHere.begin() + static_cast<std::ptrdiff_t>(at), written.size(), true);
    }
    std::string own = report;
    for (size_t i = 0; i < own.size(); ++i)
        if (typedHere[i])
            own[i] = '\x01';
    return own;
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
    std::vector<std::string> typed;
    std::string text;
    for (Control& control : form.controls()) {
        if (!std::getline(in, text))
            break;
        if (control.kind == ControlKind::Combo && text.size() > 1 && text[0] == '#') {
            form.select(control, std::atoi(text.c_str() + 1));
            continue;
        }
        typed.push_back(text);
        try {
            form.setText(control, text);
        } catch (const std::invalid_argument&) {
            // a list-only box refuses a text that is not one of its items
        }
    }
    form.close();
    const std::string name = lab->fileName();
    try {
        RunLab(*lab, {"Фамилия", "Группа"});
        std::ifstream report(name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(report)), {});
        const std::string own = WithoutTypedTexts(bytes, typed);
        if (own.find("nan") != std::string::npos || own.find("inf") != std::string::npos)
            std::abort();
        for (size_t i = 0; i < bytes.size(); ++i) {
            const bool lineFeedAlone = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
            const bool returnAlone = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
            if (lineFeedAlone || returnAlone)
                std::abort();
        }
        (void)lab->chartWindow();
    } catch (const FloatFault&) {
    } catch (const OutputError&) { }
    ::unlink(name.c_str()); // a new variant is a new file: the folder stays small
    return 0;
}

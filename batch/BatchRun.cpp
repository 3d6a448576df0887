#include "batch/BatchRun.h"

#include "labs/Lab.h"
#include "report/Faults.h"

#include <stdexcept>

namespace fatigue {
namespace {

const char* const kUsage =
    "usage: fatigue-labs-batch LAB [NAME=TEXT ...]\n"
    "  LAB        the laboratory work, 1 to 8\n"
    "  NAME=TEXT  types TEXT into a control: FioEdit, GrEdit (identity dialog) or one of\n"
    "             the lab's dialog (Edit1, Edit2, ..., ComboBox1); a combo box takes #K\n"
    "             to select item K\n";

int Usage(std::ostream& err, const std::string& why)
{
    err << "fatigue-labs-batch: " << why << "\n" << kUsage;
    return BatchUsage;
}

struct Assignment {
    std::string name;
    std::string text;
};

} // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return Usage(err, "no laboratory work given");
    int number = 0;
    try {
        size_t used = 0;
        number = std::stoi(args[0], &used);
        if (used != args[0].size())
            number = 0;
    } catch (const std::exception&) {
        number = 0;
    }
    if (number < 1 || number > 8)
        return Usage(err, "the laboratory work must be 1 to 8, not \"" + args[0] + "\"");
    std::unique_ptr<Lab> lab = CreateLab(number);
    if (!lab)
        return Usage(err, "laboratory work " + args[0] + " is not available");
    Form& form = lab->form();

    // Check every argument before anything is typed.
    LabSession session;
    std::vector<Assignment> typed;
    for (size_t i = 1; i < args.size(); ++i) {
        const size_t eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return Usage(err, "expected NAME=TEXT, got \"" + args[i] + "\"");
        Assignment a{args[i].substr(0, eq), args[i].substr(eq + 1)};
        if (a.name == "FioEdit")
            session.surname = a.text;
        else if (a.name == "GrEdit")
            session.group = a.text;
        else if (!form.find(a.name))
            return Usage(err, "laboratory work " + std::to_string(number) + " has no control " + a.name);
        else
            typed.push_back(std::move(a));
    }

    // The input dialog is shown, the texts are typed in the order given, OK closes it.
    form.activate();
    for (const Assignment& a : typed) {
        Control& control = form.at(a.name);
        if (control.kind == ControlKind::Combo && a.text.size() > 1 && a.text[0] == '#') {
            int item = -1;
            try {
                size_t used = 0;
                item = std::stoi(a.text.substr(1), &used);
                if (used != a.text.size() - 1)
                    item = -1;
            } catch (const std::exception&) {
                item = -1;
            }
            if (item < 0 || item >= static_cast<int>(control.items.size()))
                return Usage(err, a.name + " has no item " + a.text);
            form.select(control, item);
            continue;
        }
        ChangeOutcome outcome;
        try {
            outcome = form.setText(control, a.text);
        } catch (const std::invalid_argument&) {
            return Usage(err, a.name + " takes only one of its items, not \"" + a.text + "\"");
        }
        if (outcome.overflow)
            err << a.name << ": " << FloatFault(FloatFault::Overflow).what() << "\n";
        else if (outcome.errorPos != 0)
            err << a.name << ": Error at position: " << outcome.errorPos << "\n";
    }
    form.close();

    try {
        const std::string name = RunLab(*lab, session);
        out << "Результаты в файле: " << name << "\n";
    } catch (const FloatFault& e) {
        err << e.what() << "\n";
        return BatchRunFailed;
    } catch (const OutputError& e) {
        err << e.what() << "\n";
        return BatchRunFailed;
    }
    return BatchOk;
}

} // namespace fatigue

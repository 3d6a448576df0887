#include "batch/BatchRun.h"

#include "batch/Csv.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "report/FileAccess.h"
#include "report/ShownText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace fatigue {
namespace {

const char* const kUsage =
    "usage: fatigue-labs-batch LAB [NAME=TEXT ...] [--chart FILE]\n"
    "       fatigue-labs-batch LAB --table FILE.csv [NAME=TEXT ...]\n"
    "  LAB           the laboratory work, 1 to 8\n"
    "  NAME=TEXT     types TEXT into a control: FioEdit, GrEdit (identity dialog) or one of\n"
    "                the lab's dialog (Edit1, Edit2, ..., ComboBox1); a combo box takes #K\n"
    "                to select item K\n"
    "  --chart FILE  after the run, draws the lab's chart window into FILE (.png or .pdf)\n"
    "  --table FILE  one run per row of a UTF-8 CSV file (at most 64 MiB) whose header\n"
    "                row names the controls; NAME=TEXT arguments are typed before every\n"
    "                row's cells\n";

// The largest class table read: far more than any class, far less than the memory
// its cells take once parsed.
constexpr size_t kTableLimit = size_t(64) << 20;

// A text from the command line or a table cell, as a message quotes it.
std::string Quoted(const std::string& text) { return "\"" + ShownText(text, kQuotedLength) + "\""; }

// "1 to 8": the numbers of the lab table.
std::string LabRange()
{
    const auto labs = LabTable();
    return std::to_string(labs.front().number) + " to " + std::to_string(labs.back().number);
}

int Usage(std::ostream& err, const std::string& why)
{
    err << "fatigue-labs-batch: " << why << "\n" << kUsage;
    return BatchUsage;
}

struct Assignment {
    std::string name;
    std::string text;
};

// Returns the message for a control name that neither dialog has, or "".
std::string CheckName(const IdentityForm& identity, Lab& lab, const std::string& name)
{
    if (identity.form().find(name) || lab.form().find(name))
        return {};
    return "laboratory work " + std::to_string(lab.number()) + " has no control " + ShownText(name, kQuotedLength);
}

// Types `text` into `control` of `form` as the batch runner's NAME=TEXT does: a
// combo box also takes #K for item K. Warnings go to err after `prefix`. Returns
// the reason when the control refuses the text, else "".
std::string Type(Form& form, Control& control, const std::string& text, const std::string& prefix, std::ostream& err)
{
    if (control.kind == ControlKind::Combo && text.size() > 1 && text[0] == '#') {
        int item = -1;
        try {
            size_t used = 0;
            item = std::stoi(text.substr(1), &used);
            if (used != text.size() - 1)
                item = -1;
        } catch (const std::exception&) {
            item = -1;
        }
        if (item < 0 || item >= static_cast<int>(control.items.size()))
            return control.name + " has no item " + ShownText(text, kQuotedLength);
        form.select(control, item);
        return {};
    }
    ChangeOutcome outcome;
    try {
        outcome = form.setText(control, text);
    } catch (const std::invalid_argument&) {
        return control.name + " takes only one of its items, not " + Quoted(text);
    }
    if (outcome.overflow)
        err << prefix << control.name << ": " << FloatFault(FloatFault::Overflow).what() << "\n";
    else if (outcome.errorPos != 0)
        err << prefix << control.name << ": Error at position: " << outcome.errorPos << "\n";
    return {};
}

// One lab run as a student makes it, through the lab-run sequence: the identity
// dialog and the lab's input dialog get the texts in the order given, OK closes
// both, then the result file is written. Warnings and the fault go to err, the
// result message to out, each after `prefix`. `refuseFile` may stop the run once
// the file name is known, with its reason. Every name has been checked. A control
// that refuses its text ends the run as Cancelled, with the reason as its message.
RunOutcome RunOnce(Lab& lab, const std::vector<Assignment>& typed, const std::string& prefix, std::ostream& out,
                   std::ostream& err, const std::function<std::string(const std::string&)>& refuseFile = {})
{
    IdentityForm identity;
    std::string refusal;
    // Texts for the identity dialog's fields go there, the others into the lab's
    // dialog, each in the order given.
    auto typeInto = [&](Form& form) {
        for (const Assignment& a : typed)
            if (Control* control = form.find(a.name); control && refusal.empty())
                refusal = Type(form, *control, a.text, prefix, err);
        return refusal.empty();
    };
    RunDriver driver;
    driver.identity = [&] { return typeInto(identity.form()); };
    driver.inputs = [&] {
        Form& form = lab.form();
        form.activate(); // the input dialog is shown
        const bool typedAll = typeInto(form);
        if (typedAll)
            form.close(); // OK
        return typedAll;
    };
    driver.refuseFile = refuseFile;
    RunOutcome outcome = RunLabSequence(lab, identity, driver);
    if (outcome.status == RunOutcome::Cancelled)
        outcome.message = refusal;
    else if (outcome.status == RunOutcome::Written)
        out << prefix << "Результаты в файле: " << outcome.file << "\n";
    else
        err << prefix << outcome.message << "\n";
    return outcome;
}

// The width of a text on a fixed-pitch terminal: one column per character.
size_t Columns(const std::string& utf8)
{
    size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string Padded(const std::string& text, size_t width)
{
    const size_t used = Columns(text);
    return text + std::string(width > used ? width - used : 0, ' ');
}

struct RowOutcome {
    int row = 0;
    std::string file;
    std::string result;
};

// The table of every row: each cell on one line, whatever the variant or a message
// holds (control characters shown as escapes, long cells cut with an ellipsis).
void PrintSummary(std::ostream& out, const std::vector<RowOutcome>& rows)
{
    constexpr size_t kResultCell = 200;
    std::vector<std::pair<std::string, std::string>> cells; // file, result
    size_t rowWidth = 3, fileWidth = 4;
    for (const RowOutcome& r : rows) {
        cells.emplace_back(ShownText(r.file, kQuotedLength), ShownText(r.result, kResultCell));
        rowWidth = std::max(rowWidth, std::to_string(r.row).size());
        fileWidth = std::max(fileWidth, Columns(cells.back().first));
    }
    out << Padded("row", rowWidth) << "  " << Padded("file", fileWidth) << "  result\n";
    for (size_t i = 0; i < rows.size(); ++i)
        out << Padded(std::to_string(rows[i].row), rowWidth) << "  " << Padded(cells[i].first, fileWidth) << "  "
            << cells[i].second << "\n";
}

// One run per row of the table, each on a fresh lab, as separate single runs would
// do them. A row whose result file is one an earlier row wrote is not run.
int RunTable(int number, const std::string& tableFile, const std::vector<Assignment>& common, std::ostream& out,
             std::ostream& err)
{
    // A FIFO, a device or a folder is refused without waiting on it, and so is a
    // file above the limit, before a byte of it is read.
    const std::string shownTable = ShownText(tableFile, kQuotedLength);
    std::string bytes;
    if (const std::string why = ReadRegularFile(tableFile, kTableLimit, &bytes); !why.empty())
        return Usage(err, "cannot read " + shownTable + ": " + why);
    std::vector<CsvRecord> records;
    std::string why;
    if (!ParseCsv(bytes, &records, &why))
        return Usage(err, shownTable + " " + why);
    bytes = std::string(); // the records hold the cells now
    if (records.empty())
        return Usage(err, shownTable + " has no header row");
    if (records.size() == 1)
        return Usage(err, shownTable + " has no rows below its header");

    const std::vector<std::string>& header = records.front().fields;
    {
        std::unique_ptr<Lab> lab = CreateLab(number);
        const IdentityForm identity;
        for (const std::string& name : header) {
            if (name.empty())
                return Usage(err, shownTable + ": a column of the header row has no control name");
            const std::string unknown = CheckName(identity, *lab, name);
            if (!unknown.empty())
                return Usage(err, shownTable + ": " + unknown);
        }
    }

    std::map<std::string, int> written; // result file -> the row that wrote it
    std::vector<RowOutcome> summary;
    bool allWritten = true;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const std::string prefix = "row " + std::to_string(record.line) + ": ";
        RowOutcome row{record.line, "-", "ok"};
        if (record.fields.size() != header.size()) {
            row.result = std::to_string(record.fields.size()) + " cells where the header row has " +
                         std::to_string(header.size());
            err << prefix << row.result << "\n";
            summary.push_back(row);
            allWritten = false;
            continue;
        }
        // An empty cell leaves its control as it is, like a control not named at all.
        std::vector<Assignment> typed = common;
        for (size_t c = 0; c < header.size(); ++c)
            if (!record.fields[c].empty())
                typed.push_back({header[c], record.fields[c]});

        std::unique_ptr<Lab> lab = CreateLab(number);
        const RunOutcome result = RunOnce(*lab, typed, prefix, out, err, [&](const std::string& file) {
            const auto [at, fresh] = written.emplace(file, record.line);
            if (fresh)
                return std::string();
            return file + " is the file of row " + std::to_string(at->second) + ": not written again";
        });
        if (result.status == RunOutcome::Cancelled)
            err << prefix << result.message << "\n";
        if (!result.file.empty())
            row.file = result.file;
        if (result.status != RunOutcome::Written) {
            row.result = result.message;
            allWritten = false;
        }
        summary.push_back(row);
    }
    PrintSummary(out, summary);
    return allWritten ? BatchOk : BatchRunFailed;
}

bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    if (text.size() < tail.size())
        return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) != tail[i])
            return false;
    return true;
}

} // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const ChartWriter& chartWriter)
{
    if (args.empty())
        return Usage(err, "no laboratory work given");
    // Exactly a number of the lab table as it is written there: not " 2", "+2" or "02".
    int number = 0;
    for (const LabEntry& entry : LabTable())
        if (args[0] == std::to_string(entry.number))
            number = entry.number;
    std::unique_ptr<Lab> lab = CreateLab(number);
    if (!lab)
        return Usage(err, "the laboratory work must be " + LabRange() + ", not " + Quoted(args[0]));
    const IdentityForm identity;

    // Check every argument before anything is typed.
    std::vector<Assignment> typed;
    std::string tableFile, chartFile;
    bool table = false, chart = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--table" || args[i] == "--chart") {
            bool& given = args[i] == "--table" ? table : chart;
            if (given)
                return Usage(err, args[i] + " is given twice");
            if (i + 1 >= args.size())
                return Usage(err, args[i] + " needs a file name");
            given = true;
            (args[i] == "--table" ? tableFile : chartFile) = args[i + 1];
            ++i;
            continue;
        }
        const size_t eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return Usage(err, "expected NAME=TEXT, got " + Quoted(args[i]));
        Assignment a{args[i].substr(0, eq), args[i].substr(eq + 1)};
        const std::string unknown = CheckName(identity, *lab, a.name);
        if (!unknown.empty())
            return Usage(err, unknown);
        typed.push_back(std::move(a));
    }
    if (chart) {
        if (table)
            return Usage(err, "--chart goes with a single run, not with --table");
        if (!EndsWithNoCase(chartFile, ".png") && !EndsWithNoCase(chartFile, ".pdf"))
            return Usage(err, "the chart file must end in .png or .pdf, not " + Quoted(chartFile));
        // The picture must go under the name given, not one the toolkit makes of it.
        if (!IsUtf8(chartFile))
            return Usage(err, "the chart file name " + Quoted(chartFile) + " is not UTF-8 text");
        if (!chartWriter)
            return Usage(err, "this build draws no charts (it was built without the desktop program)");
    }
    if (table)
        return RunTable(number, tableFile, typed, out, err);

    const RunOutcome result = RunOnce(*lab, typed, "", out, err);
    if (result.status == RunOutcome::Cancelled)
        return Usage(err, result.message);
    if (result.status != RunOutcome::Written)
        return BatchRunFailed;
    if (chart) {
        std::string why;
        if (!chartWriter(*lab, chartFile, &why)) {
            err << why << "\n";
            return BatchRunFailed;
        }
    }
    return BatchOk;
}

} // namespace fatigue

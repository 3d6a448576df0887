#include "batch/BatchRun.h"

#include "batch/Check.h"
#include "batch/Csv.h"
#include "batch/Results.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "report/FileAccess.h"
#include "report/ShownText.h"

#include "ProgramVersion.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

namespace fatigue {
namespace {

const char* const kUsage = "usage: fatigue-labs-batch LAB [NAME=TEXT ...] [--chart FILE]\n"
                           "       fatigue-labs-batch LAB --table FILE.csv [NAME=TEXT ...]\n"
                           "       fatigue-labs-batch LAB [NAME=TEXT ...] --check FILE.res\n"
                           "       fatigue-labs-batch LAB --table FILE.csv --check FOLDER\n"
                           "       fatigue-labs-batch --version\n"
                           "  LAB           the laboratory work, 1 to 8\n"
                           "  NAME=TEXT     types TEXT into a control: FioEdit, GrEdit (identity dialog) or one of\n"
                           "                the lab's dialog (Edit1, Edit2, ..., ComboBox1); a combo box takes #K\n"
                           "                to select item K\n"
                           "  --chart FILE  after the run, draws the lab's chart window into FILE (.png or .pdf)\n"
                           "  --table FILE  one run per row of a UTF-8 CSV file (at most 64 MiB) whose header\n"
                           "                row names the controls; NAME=TEXT arguments are typed before every\n"
                           "                row's cells\n"
                           "  --check FILE  compares a submitted report with the run's own, byte for byte, and\n"
                           "                writes nothing; with --table, FOLDER holds the class's reports\n"
                           "                (Lab<N>_<variant>.res); surname and group come from each report when\n"
                           "                the call does not give them\n"
                           "  --results FILE.csv  one CSV row per run: the inputs and every figure of the report\n"
                           "                (\"-\": standard output)\n";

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

// Called once a run's result file name is known, before anything is written: may
// fill the identity dialog's fields, or refuse the file (returning the reason).
using BeforeWriting = std::function<std::string(const std::string& file, IdentityForm& identity)>;

// One lab run as a student makes it, through the lab-run sequence: the identity
// dialog and the lab's input dialog get the texts in the order given, OK closes
// both, then the report is written (into its file, or into `sinks.memory` for a
// check). Warnings and the fault go to err, the result message to out, each after
// `prefix`. Every name has been checked. A control that refuses its text ends the
// run as Cancelled, with the reason as its message.
RunOutcome RunOnce(Lab& lab, IdentityForm& identity, const std::vector<Assignment>& typed, const std::string& prefix,
                   std::ostream& out, std::ostream& err, const BeforeWriting& beforeWriting = {},
                   const ReportSinks& sinks = {})
{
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
    if (beforeWriting)
        driver.refuseFile = [&](const std::string& file) { return beforeWriting(file, identity); };
    driver.sinks = sinks;
    RunOutcome outcome = RunLabSequence(lab, identity, driver);
    if (outcome.status == RunOutcome::Cancelled)
        outcome.message = refusal;
    else if (outcome.status == RunOutcome::Written && sinks.toFile)
        out << prefix << "Результаты в файле: " << outcome.file << "\n";
    else if (outcome.status != RunOutcome::Written)
        err << prefix << outcome.message << "\n";
    return outcome;
}

// What --check and --results add to every run of a batch call.
struct Extras {
    bool check = false;
    std::string checkPath; // the submitted report (a single run) or the folder of reports (--table)
    const ResultsTable* results = nullptr;
    std::ostream* resultsOut = nullptr;
};

bool Named(const std::vector<Assignment>& typed, const char* name)
{
    return std::any_of(typed.begin(), typed.end(), [&](const Assignment& a) { return a.name == name; });
}

// What one student's run came to.
struct StudentResult {
    RunOutcome::Status status = RunOutcome::Cancelled;
    std::string file;
    std::string summary; // "ok", the check's verdict, or what went wrong
    bool succeeded = false; // written and, for a check, matching the submitted report
};

// One student's run with its check and its results row. For a check, the submitted
// report is extras.checkPath itself (a single run, `row` 0) or the file of the run's
// name in that folder.
StudentResult RunStudent(Lab& lab, const std::vector<Assignment>& typed, const Extras& extras, int row,
                         const std::string& prefix, std::ostream& out, std::ostream& err,
                         const BeforeWriting& refuseFile)
{
    StudentResult result;
    std::string report; // the report as the program writes it
    std::vector<PrintedFigure> figures;
    ReportSinks sinks;
    sinks.toFile = !extras.check; // a check writes nothing anywhere
    sinks.bytes = extras.check || extras.results ? &report : nullptr;
    sinks.figures = extras.results ? &figures : nullptr;

    SubmittedReport submitted;
    std::string shownName; // the submitted file as the teacher named it
    BeforeWriting before = refuseFile;
    if (extras.check) {
        before = [&](const std::string& name, IdentityForm& identity) {
            const bool folder = row > 0;
            shownName = folder ? extras.checkPath + "/" + name : extras.checkPath;
            submitted = ReadSubmittedReport(shownName);
            // Surname and group as the student typed them, unless the call gives them.
            if (submitted.status == SubmittedReport::Read)
                if (const std::optional<LabSession> own = IdentityOfReport(submitted.bytes, lab.entry().header)) {
                    const bool surname = !Named(typed, "FioEdit"), group = !Named(typed, "GrEdit");
                    if (surname)
                        identity.form().setText("FioEdit", own->surname);
                    if (group)
                        identity.form().setText("GrEdit", own->group);
                    // Whose report it says it is, when that is not the call's to say.
                    if (surname || group)
                        shownName += " (" + own->surname + ", " + own->group + ")";
                }
            return std::string();
        };
    }
    IdentityForm identity;
    const RunOutcome outcome = RunOnce(lab, identity, typed, prefix, out, err, before, sinks);
    result.status = outcome.status;
    result.file = outcome.file;
    result.succeeded = outcome.status == RunOutcome::Written;
    result.summary = result.succeeded ? "ok" : outcome.message;
    if (extras.check && outcome.status == RunOutcome::Written) {
        CheckVerdict verdict;
        if (submitted.status == SubmittedReport::Missing)
            verdict.text = "нет файла";
        else if (submitted.status == SubmittedReport::Unreadable)
            verdict.text = "не читается: " + submitted.error;
        else
            verdict = CompareReports(report, submitted.bytes);
        result.summary = verdict.text;
        result.succeeded = verdict.matches;
        out << prefix << shownName << ": " << verdict.text << "\n";
        for (const std::string& line : verdict.detail)
            out << prefix << line << "\n";
    }
    if (extras.results && outcome.status != RunOutcome::Cancelled) {
        const LabSession who = identity.session();
        std::vector<NamedFigure> named;
        std::string ended = outcome.status == RunOutcome::Written ? "ok" : outcome.message;
        if (outcome.status == RunOutcome::Written) {
            try {
                named = NamedAsTheLabSays(lab, NameFigures(report, figures));
            } catch (const std::logic_error& e) {
                ended = e.what(); // a report whose figures do not fit its columns: none are given
            }
        }
        extras.results->writeRow(*extras.resultsOut, row, outcome.file, lab,
                                 {{"FioEdit", who.surname}, {"GrEdit", who.group}}, ended, named);
    }
    return result;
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
int RunTable(int number, const std::string& tableFile, const std::vector<Assignment>& common, const Extras& extras,
             std::ostream& out, std::ostream& err)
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
        BeforeWriting refuseRewrite;
        if (!extras.check) // a check writes nothing, so no student's file can be overwritten
            refuseRewrite = [&](const std::string& file, IdentityForm&) {
                const auto [at, fresh] = written.emplace(file, record.line);
                if (fresh)
                    return std::string();
                return file + " is the file of row " + std::to_string(at->second) + ": not written again";
            };
        const StudentResult result = RunStudent(*lab, typed, extras, record.line, prefix, out, err, refuseRewrite);
        if (result.status == RunOutcome::Cancelled)
            err << prefix << result.summary << "\n";
        if (!result.file.empty())
            row.file = result.file;
        row.result = result.summary;
        allWritten &= result.succeeded;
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
    if (args.size() == 1 && args[0] == "--version") {
        out << "fatigue-labs-batch " << kProgramVersion << "\n";
        return BatchOk;
    }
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
    std::map<std::string, std::string> options; // --table, --chart, --check, --results: their file
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--table" || args[i] == "--chart" || args[i] == "--check" || args[i] == "--results") {
            if (options.count(args[i]))
                return Usage(err, args[i] + " is given twice");
            if (i + 1 >= args.size())
                return Usage(err, args[i] + " needs a file name");
            options[args[i]] = args[i + 1];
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
    const bool table = options.count("--table"), chart = options.count("--chart");
    const std::string chartFile = chart ? options["--chart"] : "";
    if (chart) {
        if (table)
            return Usage(err, "--chart goes with a single run, not with --table");
        if (options.count("--check"))
            return Usage(err, "--chart goes with a run that writes its report, not with --check");
        if (!EndsWithNoCase(chartFile, ".png") && !EndsWithNoCase(chartFile, ".pdf"))
            return Usage(err, "the chart file must end in .png or .pdf, not " + Quoted(chartFile));
        // The picture must go under the name given, not one the toolkit makes of it.
        if (!IsUtf8(chartFile))
            return Usage(err, "the chart file name " + Quoted(chartFile) + " is not UTF-8 text");
        if (!chartWriter)
            return Usage(err, "this build draws no charts (it was built without the desktop program)");
    }

    Extras extras;
    if (options.count("--check")) {
        extras.check = true;
        extras.checkPath = options["--check"];
        struct stat info { };
        if (table && (::stat(extras.checkPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            return Usage(err, "--check with --table takes the folder of the submitted reports; " + extras.checkPath +
                                  " is not a folder");
    }
    // The results table is made in memory and written at the end; with "-" it is
    // standard output, and the runs' messages go to standard error instead.
    std::unique_ptr<ResultsTable> results;
    std::ostringstream resultsText;
    std::string resultsFile;
    if (options.count("--results")) {
        resultsFile = options["--results"];
        results = std::make_unique<ResultsTable>(number);
        results->writeHeader(resultsText);
        extras.results = results.get();
        extras.resultsOut = &resultsText;
    }
    const bool resultsToStdout = resultsFile == "-";
    std::ostream& messages = resultsToStdout ? err : out;
    // Whatever the runs came to, the results table is written; a failure to write it
    // fails the call.
    auto finish = [&](int code) {
        if (!results)
            return code;
        if (resultsToStdout) {
            out << resultsText.str() << std::flush;
            return code;
        }
        // Written like a result file: only into a regular file, the message naming it.
        try {
            WriteWholeFile(resultsFile, resultsText.str());
        } catch (const OutputError& e) {
            err << e.what() << "\n";
            return static_cast<int>(BatchRunFailed);
        }
        return code;
    };

    if (table)
        return finish(RunTable(number, options["--table"], typed, extras, messages, err));

    const StudentResult result = RunStudent(*lab, typed, extras, 0, "", messages, err, {});
    if (result.status == RunOutcome::Cancelled)
        return Usage(err, result.summary);
    if (!result.succeeded)
        return finish(BatchRunFailed);
    if (chart) {
        std::string why;
        if (!chartWriter(*lab, chartFile, &why)) {
            err << why << "\n";
            return BatchRunFailed;
        }
    }
    return finish(BatchOk);
}

} // namespace fatigue

#include "batch/BatchRun.h"

#include "ProgramVersion.h"
#include "batch/Assign.h"
#include "batch/Check.h"
#include "batch/Controls.h"
#include "batch/Csv.h"
#include "batch/FileRoles.h"
#include "batch/Results.h"
#include "batch/Spool.h"
#include "batch/WrittenFiles.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "report/FileAccess.h"
#include "report/ShownText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fatigue {
namespace {

// "1 до 8": the numbers of the lab table.
std::string LabRange()
{
    const auto labs = LabTable();
    return std::to_string(labs.front().number) + " до " + std::to_string(labs.back().number);
}

std::string UsageText()
{
    return "использование: fatigue-labs-batch РАБОТА [ИМЯ=ТЕКСТ ...] [--chart ФАЙЛ] [--pdf ФАЙЛ.pdf]\n"
           "       fatigue-labs-batch РАБОТА --table КЛАСС.csv [ИМЯ=ТЕКСТ ...] [--pdf ПАПКА]\n"
           "       fatigue-labs-batch РАБОТА [ИМЯ=ТЕКСТ ...] --check ФАЙЛ.res\n"
           "       fatigue-labs-batch РАБОТА --table КЛАСС.csv --check ПАПКА\n"
           "       fatigue-labs-batch РАБОТА --controls | --template КЛАСС.csv\n"
           "       fatigue-labs-batch РАБОТА --assign СТУДЕНТЫ.csv --out КЛАСС.csv [--seed S] [--sheet ЛИСТ.html]\n"
           "       fatigue-labs-batch --help | --version\n"
           "  РАБОТА        номер лабораторной работы, от " +
           LabRange() +
           "\n"
           "  ИМЯ=ТЕКСТ     вводит ТЕКСТ в поле: FioEdit, GrEdit (окно исполнителя) или поле окна\n"
           "                исходных данных работы (Edit1, Edit2, ..., ComboBox1); в списке #K\n"
           "                выбирает пункт K\n"
           "  --chart ФАЙЛ  после расчета рисует окно графиков работы в ФАЙЛ (.png или .pdf)\n"
           "  --pdf ФАЙЛ    печатает отчет расчета в ФАЙЛ.pdf, как его печатает программа с окнами;\n"
           "                с --table отчет каждой строки в ПАПКУ (Lab<N>_<вариант>.pdf)\n"
           "  --table ФАЙЛ  один расчет на строку таблицы CSV (UTF-8 или cp1251, не больше 64 МиБ),\n"
           "                строка заголовков которой называет поля; в числовых ячейках можно\n"
           "                писать десятичную запятую; столбцы, не названные по полю (Email,\n"
           "                Зачетка), переносятся в результаты; ИМЯ=ТЕКСТ вводятся перед ячейками\n"
           "                каждой строки\n"
           "  --check ФАЙЛ  сравнивает сданный отчет с отчетом расчета байт в байт и ничего не\n"
           "                пишет; с --table ПАПКА содержит отчеты класса (Lab<N>_<вариант>.res);\n"
           "                фамилия и группа берутся из отчета, если вызов их не задает\n"
           "  --results ФАЙЛ  строка результатов на расчет: поля и все числа отчета; .csv (\"-\":\n"
           "                стандартный вывод) или книга .xlsx\n"
           "  --controls    перечисляет поля работы: имя, вид, начальный текст, надпись\n"
           "  --template ФАЙЛ  пишет пустую таблицу класса со столбцами всех полей работы\n"
           "  --assign ФАЙЛ  по списку студентов (FioEdit, GrEdit, вариант, свои столбцы) пишет\n"
           "                таблицу класса --out: каждое числовое поле в его обычных пределах, у\n"
           "                каждого студента свои данные; то же --seed S — та же таблица; --sheet\n"
           "                пишет лист заданий для печати\n"
           "  --help        эта справка\n"
           "  --version     версия программы\n";
}

// The largest class table read: far more than any class, far less than the memory
// its cells take once parsed.
constexpr size_t kTableLimit = size_t(64) << 20;

// A text from the command line or a table cell, as a message quotes it.
std::string Quoted(const std::string& text) { return "\"" + ShownText(text, kQuotedLength) + "\""; }

int Usage(std::ostream& err, const std::string& why)
{
    err << "fatigue-labs-batch: " << why << "\n" << UsageText();
    return BatchUsage;
}

struct Assignment {
    std::string name;
    std::string text;
};

// Every control a NAME=TEXT or a table column may name, in dialog order.
std::string ControlNames(const IdentityForm& identity, Lab& lab)
{
    std::string names;
    for (const Form* form : {&identity.form(), static_cast<const Form*>(&lab.form())})
        for (const Control& control : form->controls())
            names += (names.empty() ? "" : ", ") + control.name;
    return names;
}

// Returns the message for a control name that neither dialog has, or "".
std::string CheckName(const IdentityForm& identity, Lab& lab, const std::string& name)
{
    if (identity.form().find(name) || lab.form().find(name))
        return {};
    return "в лабораторной работе " + std::to_string(lab.number()) + " нет поля " + ShownText(name, kQuotedLength) +
           " (ее поля: " + ControlNames(identity, lab) + ")";
}

// Types `text` into `control` of `form` as the batch runner's NAME=TEXT does: a
// combo box also takes #K for item K. Warnings go to err after `prefix`, and into
// *inputErrors: a text the field did not take completely. Returns the reason when
// the control refuses the text, else "".
std::string Type(Form& form, Control& control, const std::string& text, const std::string& prefix, std::ostream& err,
                 std::vector<std::string>* inputErrors)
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
            return "в " + control.name + " нет пункта " + ShownText(text, kQuotedLength);
        form.select(control, item);
        return {};
    }
    ChangeOutcome outcome;
    try {
        outcome = form.setText(control, text);
    } catch (const std::invalid_argument&) {
        return control.name + " принимает только один из своих пунктов, а не " + Quoted(text);
    }
    std::string warning;
    if (outcome.overflow)
        warning = control.name + ": " + FloatFault(FloatFault::Overflow).what();
    else if (outcome.errorPos != 0)
        warning = control.name + ": Error at position: " + std::to_string(outcome.errorPos);
    // Only what the field is left with counts: a text typed again whole clears it.
    std::erase_if(*inputErrors, [&](const std::string& e) { return e.rfind(control.name + ":", 0) == 0; });
    if (!warning.empty()) {
        err << prefix << warning << "\n";
        inputErrors->push_back(warning);
    }
    return {};
}

// Called once a run's result file name is known, before anything is written: may
// fill the identity dialog's fields, or refuse the file (returning the reason).
using BeforeWriting = std::function<std::string(const std::string& file, IdentityForm& identity)>;

// One lab run as a student makes it, through the lab-run sequence: the identity
// dialog and the lab's input dialog get the texts in the order given, OK closes
// both, then the report is written (into its file, or into `sinks.memory` for a
// check). Warnings and the fault go to err, the result message to out, each after
// `prefix`; the texts a field did not take completely into *inputErrors. Every name
// has been checked. A control that refuses its text ends the run as Cancelled, with
// the reason as its message.
RunOutcome RunOnce(Lab& lab, IdentityForm& identity, const std::vector<Assignment>& typed, const std::string& prefix,
                   std::ostream& out, std::ostream& err, std::vector<std::string>* inputErrors,
                   const BeforeWriting& beforeWriting = {}, const ReportSinks& sinks = {})
{
    std::string refusal;
    // Texts for the identity dialog's fields go there, the others into the lab's
    // dialog, each in the order given.
    auto typeInto = [&](Form& form) {
        for (const Assignment& a : typed)
            if (Control* control = form.find(a.name); control && refusal.empty())
                refusal = Type(form, *control, a.text, prefix, err, inputErrors);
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
    ResultsWriter* resultsOut = nullptr;
    const ReportPdfWriter* pdf = nullptr; // --pdf: prints every written report
    std::string pdfPath; // the PDF file (a single run) or the folder of PDFs (--table)
    std::vector<FileRole> files; // the call's own files (table, results, chart, PDF, check)
};

// The PDF a report is printed onto: --pdf's file, or the report's name with ".pdf"
// in --pdf's folder (row > 0).
std::string PdfFileOf(const Extras& extras, int row, const std::string& report)
{
    if (row == 0)
        return extras.pdfPath;
    const size_t dot = report.rfind('.');
    return extras.pdfPath + "/" + report.substr(0, dot) + ".pdf";
}

bool Named(const std::vector<Assignment>& typed, const char* name)
{
    return std::any_of(typed.begin(), typed.end(), [&](const Assignment& a) { return a.name == name; });
}

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// What one student's run came to.
struct StudentResult {
    RunOutcome::Status status = RunOutcome::Cancelled;
    std::string file;
    std::string summary; // "ok", the check's verdict, or what went wrong
    std::string verdict; // the check's verdict alone
    LabSession who; // the identity the run was made with
    bool succeeded = false; // written from inputs taken whole and, for a check, matching the submitted report
};

// The outcome of a written run whose fields did not take every text whole.
std::string InputErrorText(const std::vector<std::string>& inputErrors)
{
    return "ошибка ввода: " + Joined(inputErrors, "; ");
}

// Reads the submitted report a check compares with, once the run's file name is
// known; fills the identity dialog from the report where the call gives no names.
struct SubmittedSide {
    SubmittedReport report;
    std::string shownName; // the submitted file as the teacher named it, with its identity

    BeforeWriting reader(const Lab& lab, const std::vector<Assignment>& typed, const std::string& path, bool folder)
    {
        return [this, &lab, &typed, path, folder](const std::string& name, IdentityForm& identity) {
            const std::string file = folder ? path + "/" + name : path;
            report = ReadSubmittedReport(file);
            shownName = ShownText(file, 300);
            // Surname and group as the student typed them, unless the call gives them.
            if (report.status == SubmittedReport::Read)
                if (const std::optional<LabSession> own = IdentityOfReport(report.bytes, lab.entry().header)) {
                    const bool surname = !Named(typed, "FioEdit"), group = !Named(typed, "GrEdit");
                    if (surname)
                        identity.form().setText("FioEdit", own->surname);
                    if (group)
                        identity.form().setText("GrEdit", own->group);
                    // Whose report it says it is, when that is not the call's to say.
                    if (surname || group)
                        shownName += " (" + ShownText(own->surname, kQuotedLength) + ", " +
                                     ShownText(own->group, kQuotedLength) + ")";
                }
            return std::string();
        };
    }

    CheckVerdict verdict(const std::string& expected) const
    {
        CheckVerdict verdict;
        if (report.status == SubmittedReport::Missing)
            verdict.text = report.otherCase.empty()
                               ? "нет файла"
                               : "нет файла (есть " + ShownText(report.otherCase, kQuotedLength) + ")";
        else if (report.status == SubmittedReport::Unreadable)
            verdict.text = "не читается: " + report.error;
        else
            verdict = CompareReports(expected, report.bytes);
        return verdict;
    }
};

// The results row of a run that ended (written or failed).
void WriteResultsRow(const Extras& extras, const Lab& lab, int row, const RunOutcome& outcome,
                     const StudentResult& result, const std::vector<std::string>& extraCells, const std::string& report,
                     const std::vector<PrintedFigure>& figures)
{
    ResultsRow r;
    r.row = row;
    r.file = outcome.file;
    r.who = result.who;
    r.extras = extraCells;
    r.verdict = result.verdict;
    r.outcome = outcome.status == RunOutcome::Written ? "ok" : outcome.message;
    if (outcome.status == RunOutcome::Written) {
        if (result.summary.rfind("ошибка ввода: ", 0) == 0)
            r.outcome = result.summary.substr(0, result.summary.find("; " + result.verdict));
        try {
            r.figures = FiguresOfRun(lab, report, figures);
        } catch (const std::logic_error& e) {
            r.outcome = e.what(); // a report whose figures do not fit its columns: none are given
        }
    }
    extras.resultsOut->row(extras.results->cells(r, lab));
}

// One student's run with its check and its results row. For a check, the submitted
// report is extras.checkPath itself (a single run, `row` 0) or the file of the run's
// name in that folder.
StudentResult RunStudent(Lab& lab, const std::vector<Assignment>& typed, const Extras& extras, int row,
                         const std::vector<std::string>& extraCells, const std::string& prefix, std::ostream& out,
                         std::ostream& err, const BeforeWriting& refuseFile)
{
    StudentResult result;
    std::string report; // the report as the program writes it
    std::vector<PrintedFigure> figures;
    ReportSinks sinks;
    sinks.toFile = !extras.check; // a check writes nothing anywhere
    sinks.bytes = extras.check || extras.results || extras.pdf ? &report : nullptr;
    sinks.figures = extras.results ? &figures : nullptr;

    SubmittedSide submitted;
    const BeforeWriting before = extras.check ? submitted.reader(lab, typed, extras.checkPath, row > 0) : refuseFile;
    IdentityForm identity;
    std::vector<std::string> inputErrors;
    const RunOutcome outcome = RunOnce(lab, identity, typed, prefix, out, err, &inputErrors, before, sinks);
    result.status = outcome.status;
    result.file = outcome.file;
    result.who = identity.session();
    result.succeeded = outcome.status == RunOutcome::Written && inputErrors.empty();
    result.summary = outcome.status != RunOutcome::Written ? outcome.message
                     : inputErrors.empty()                 ? "ok"
                                                           : InputErrorText(inputErrors);
    if (extras.check && outcome.status == RunOutcome::Written) {
        const CheckVerdict verdict = submitted.verdict(report);
        result.verdict = verdict.text;
        result.summary = inputErrors.empty() ? verdict.text : InputErrorText(inputErrors) + "; " + verdict.text;
        result.succeeded &= verdict.matches;
        out << prefix << submitted.shownName << ": " << verdict.text << "\n";
        for (const std::string& line : verdict.detail)
            out << prefix << line << "\n";
    }
    if (extras.pdf && !extras.check && outcome.status == RunOutcome::Written) {
        std::string note, why;
        if (!(*extras.pdf)(report, outcome.file, PdfFileOf(extras, row, outcome.file), &note, &why)) {
            err << prefix << why << "\n";
            result.summary = why;
            result.succeeded = false;
        } else if (!note.empty()) {
            err << prefix << note << "\n";
        }
    }
    if (extras.results && outcome.status != RunOutcome::Cancelled)
        WriteResultsRow(extras, lab, row, outcome, result, extraCells, report, figures);
    return result;
}

// The summary of a class: one line a row, each cell on one line whatever a variant,
// a name or a message holds (control characters shown as escapes, long cells cut
// with an ellipsis); with a check, the names and the verdicts' totals.
class ClassSummary {
public:
    ClassSummary(bool check, std::vector<std::string> extraColumns) : check_(check)
    {
        header_ = {"№", "файл"}; // the spreadsheet's row number
        if (check_)
            header_.insert(header_.end(), {"фамилия", "группа"});
        header_.insert(header_.end(), extraColumns.begin(), extraColumns.end());
        header_.push_back("результат");
        widths_.resize(header_.size());
        for (size_t i = 0; i < header_.size(); ++i)
            widths_[i] = std::max<size_t>(Characters(header_[i]), i == 0 ? 3 : 4);
    }

    void add(int row, const std::string& file, const LabSession* who, const std::vector<std::string>& extras,
             const std::string& result, const std::string& verdict)
    {
        constexpr size_t kResultCell = 200;
        std::vector<std::string> cells = {std::to_string(row), ShownText(file, kQuotedLength)};
        if (check_) {
            // An empty cell as "-", so that the columns stay readable.
            for (const std::string* name : {who ? &who->surname : nullptr, who ? &who->group : nullptr})
                cells.push_back(name && !name->empty() ? ShownText(*name, kQuotedLength) : "-");
        }
        for (const std::string& extra : extras)
            cells.push_back(ShownText(extra, kQuotedLength));
        cells.resize(header_.size() - 1);
        cells.push_back(ShownText(result, kResultCell));
        for (size_t i = 0; i + 1 < cells.size(); ++i)
            widths_[i] = std::max(widths_[i], Characters(cells[i]));
        spool(cells);
        ++rows_;
        ++counts_[Kind(verdict)];
    }

    void print(std::ostream& out)
    {
        printLine(out, header_);
        std::vector<std::string> cells(header_.size());
        uint64_t at = 0;
        for (size_t row = 0; row < rows_; ++row) {
            for (std::string& cell : cells) {
                const uint32_t size = spool_.readWord(at);
                cell = spool_.read(at + sizeof size, size);
                at += sizeof size + size;
            }
            printLine(out, cells);
        }
        if (!check_)
            return;
        out << "итого: " << rows_ << " " << Reports(rows_);
        const char* const kinds[] = {"совпадает", "строки совпадают", "отличается",
                                     "нет файла", "не читается",      "не проверен"};
        const char* separator = "; ";
        for (const char* kind : kinds)
            if (const auto found = counts_.find(kind); found != counts_.end()) {
                out << separator << kind << " " << found->second;
                separator = ", ";
            }
        out << "\n";
    }

private:
    // The group of a verdict in the totals: the exact file, an honest re-save, a
    // change, a missing or unreadable file, or a row whose run gave no report.
    static std::string Kind(const std::string& verdict)
    {
        if (verdict.empty())
            return "не проверен";
        for (const char* kind : {"совпадает", "нет файла", "не читается"})
            if (verdict.rfind(kind, 0) == 0)
                return kind;
        if (verdict.size() >= std::strlen("строки совпадают") &&
            verdict.compare(verdict.size() - std::strlen("строки совпадают"), std::string::npos, "строки совпадают") ==
                0)
            return "строки совпадают";
        return "отличается";
    }

    static const char* Reports(size_t n)
    {
        if (n % 10 == 1 && n % 100 != 11)
            return "отчет";
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
            return "отчета";
        return "отчетов";
    }

    void printLine(std::ostream& out, const std::vector<std::string>& cells) const
    {
        for (size_t i = 0; i + 1 < cells.size(); ++i)
            out << Padded(cells[i], widths_[i]) << "  ";
        out << cells.back() << "\n";
    }

    // The widths are known only after the last row, so the rows wait on a spool, each
    // cell its length and its bytes: a class of any size takes no more memory than its
    // widths.
    void spool(const std::vector<std::string>& cells)
    {
        std::string bytes;
        for (const std::string& cell : cells) {
            const uint32_t size = static_cast<uint32_t>(cell.size());
            bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
            bytes += cell;
        }
        spool_.append(bytes);
    }

    bool check_;
    std::vector<std::string> header_;
    std::vector<size_t> widths_;
    size_t rows_ = 0;
    Spool spool_;
    std::map<std::string, size_t> counts_;
};

// A class table's header: each column a control of the lab, or an extra column (an
// e-mail, a record-book number) that is only carried into the summary and results.
struct TableHeader {
    std::vector<std::string> names;
    std::vector<bool> extra;
    std::vector<bool> numeric; // a numeric field of the lab
    std::vector<std::string> extraNames;
};

// Whether `name` reads as a misspelt control name ("Edit99", "Combobox1"): its
// letters, without the digits after them, are those of a control of the lab.
bool LooksLikeControl(const std::string& name, const IdentityForm& identity, Lab& lab)
{
    const auto letters = [](const std::string& text) {
        std::string out = text.substr(0, text.find_last_not_of("0123456789") + 1);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string own = letters(name);
    for (const Form* form : {&identity.form(), static_cast<const Form*>(&lab.form())})
        for (const Control& control : form->controls())
            if (letters(control.name) == own)
                return true;
    return false;
}

// Checks the header row; returns the message of an unusable one, or "".
std::string ReadHeader(const std::vector<std::string>& names, int number, const std::string& shownTable,
                       TableHeader* header)
{
    std::unique_ptr<Lab> lab = CreateLab(number);
    const IdentityForm identity;
    header->names = names;
    for (const std::string& name : names) {
        if (name.empty())
            return shownTable + ": у столбца строки заголовков нет имени поля";
        const Control* control = identity.form().find(name);
        if (!control)
            control = lab->form().find(name);
        if (!control && LooksLikeControl(name, identity, *lab))
            return shownTable + ": " + CheckName(identity, *lab, name);
        header->extra.push_back(!control);
        header->numeric.push_back(control && control->isNumeric());
        if (!control)
            header->extraNames.push_back(name);
    }
    return {};
}

// A numeric cell as a spreadsheet with a decimal comma writes it ("4,6", "-0,25",
// "1,5E3") is typed with a point, as the dialog takes it.
std::string WithDecimalPoint(const std::string& cell)
{
    if (std::count(cell.begin(), cell.end(), ',') != 1 || cell.find('.') != std::string::npos)
        return cell;
    std::string typed = cell;
    typed[typed.find(',')] = '.';
    return typed;
}

// What a row types: the call's texts, then the row's cells; the cells of extra
// columns go into *extraCells. An empty cell leaves its control as it is, like a
// control not named at all.
std::vector<Assignment> RowTexts(const std::vector<Assignment>& common, const TableHeader& header,
                                 const CsvRecord& record, std::vector<std::string>* extraCells)
{
    std::vector<Assignment> typed = common;
    for (size_t c = 0; c < header.names.size(); ++c) {
        const std::string& cell = record.fields[c];
        if (header.extra[c])
            extraCells->push_back(cell);
        else if (!cell.empty())
            typed.push_back({header.names[c], header.numeric[c] ? WithDecimalPoint(cell) : cell});
    }
    return typed;
}

// The result file a run with these texts writes, found as the run finds it: the
// texts typed into a fresh lab's dialog, which is then closed. A text the dialog
// refuses is refused again, and said, by the run itself.
std::string ReportFileOf(int number, const std::vector<Assignment>& typed)
{
    std::unique_ptr<Lab> lab = CreateLab(number);
    Form& form = lab->form();
    form.activate();
    std::ostringstream unsaid;
    std::vector<std::string> unused;
    for (const Assignment& a : typed)
        if (Control* control = form.find(a.name))
            Type(form, *control, a.text, "", unsaid, &unused);
    form.close();
    return lab->fileName();
}

// The files of one run in their roles, after the call's own: its report (unless a
// check writes none), its PDF in --pdf's folder, its handed-in report in --check's
// folder. "" when each is a file of its own, else the argument error.
std::string FilesOfRun(int number, const std::vector<Assignment>& typed, const Extras& extras, int row)
{
    const std::string report = ReportFileOf(number, typed);
    const std::string of = row > 0 ? " строки " + std::to_string(row) : " расчета";
    std::vector<FileRole> files = extras.files;
    if (extras.check) {
        if (row > 0)
            files.push_back({"сданный отчет" + of + " (--check)", extras.checkPath + "/" + report});
    } else {
        files.push_back({"отчет" + of, report});
        if (extras.pdf && row > 0)
            files.push_back({"PDF" + of + " (--pdf)", PdfFileOf(extras, row, report)});
    }
    return SharedFile(files);
}

// One run per row of the table, each on a fresh lab, as separate single runs would
// do them. A row whose result file is one an earlier row wrote is not run.
int RunTable(int number, const std::string& tableFile, const std::vector<Assignment>& common, const Extras& extras,
             std::ostream& out, std::ostream& err, const std::function<void(const std::vector<std::string>&)>& ready)
{
    // A FIFO, a device or a folder is refused without waiting on it, and so is a
    // file above the limit, before a byte of it is read.
    const std::string shownTable = ShownText(tableFile, kQuotedLength);
    CsvFile table;
    if (const std::string why = table.open(tableFile, kTableLimit); why == kTableChanged) {
        err << shownTable << ": " << why << "; ничего не рассчитано\n";
        return BatchRunFailed;
    } else if (!why.empty()) {
        return Usage(err, "не удается прочитать " + shownTable + ": " + why);
    }
    // The table is read record by record, never held parsed whole nor as its bytes: a
    // first pass finds a broken quote, an unusable header and every row's files
    // before anything runs.
    std::string why;
    if (!table.decodable(&why))
        return Usage(err, shownTable + ": " + why);
    // A table that changes under the run (an editor saving it) is no argument error:
    // it stops the run with what was done.
    const auto changed = [&](const std::string& after) {
        err << shownTable << ": " << why << after << "\n";
        return BatchRunFailed;
    };
    CsvReader check = table.records();
    CsvRecord first;
    if (!check.next(&first, &why)) {
        if (check.sourceFailed())
            return changed("; ничего не рассчитано");
        return Usage(err, why.empty() ? "в " + shownTable + " нет строки заголовков" : shownTable + ": " + why);
    }

    TableHeader header;
    if (const std::string unusable = ReadHeader(first.fields, number, shownTable, &header); !unusable.empty())
        return Usage(err, unusable);
    const size_t width = header.names.size();
    size_t rows = 0;
    for (CsvRecord record; check.next(&record, &why); ++rows) {
        // No row's files may be one of the call's own.
        std::vector<std::string> unused;
        if (record.fields.size() != width)
            continue;
        if (const std::string shared =
                FilesOfRun(number, RowTexts(common, header, record, &unused), extras, record.line);
            !shared.empty())
            return Usage(err, shared);
    }
    if (check.sourceFailed())
        return changed("; ничего не рассчитано");
    if (!why.empty())
        return Usage(err, shownTable + ": " + why);
    if (rows == 0)
        return Usage(err, "в " + shownTable + " нет строк под строкой заголовков");
    if (!header.extraNames.empty())
        err << shownTable << ": столбцы, не названные по полю, переносятся в результаты: "
            << ShownText(Joined(header.extraNames, ", "), kQuotedLength) << "\n";
    ready(header.extraNames);

    WrittenFiles written(rows);
    ClassSummary summary(extras.check, header.extraNames);
    bool allWritten = true;
    CsvReader reader = table.records();
    CsvRecord record;
    reader.next(&record, &why); // the header, read above
    int lastRun = record.line;
    while (reader.next(&record, &why)) {
        lastRun = record.line;
        const std::string prefix = "строка " + std::to_string(record.line) + ": ";
        std::vector<std::string> extraCells;
        if (record.fields.size() != width) {
            const std::string wrong = "ячеек в строке: " + std::to_string(record.fields.size()) +
                                      ", в строке заголовков: " + std::to_string(width);
            err << prefix << wrong << "\n";
            summary.add(record.line, "-", nullptr, {}, wrong, "");
            allWritten = false;
            continue;
        }
        const std::vector<Assignment> typed = RowTexts(common, header, record, &extraCells);

        std::unique_ptr<Lab> lab = CreateLab(number);
        BeforeWriting refuseRewrite;
        if (!extras.check) // a check writes nothing, so no student's file can be overwritten
            refuseRewrite = [&](const std::string& file, IdentityForm&) {
                const int earlier = written.add(CaseFolded(file), record.line);
                if (earlier == 0)
                    return std::string();
                return file + " — файл строки " + std::to_string(earlier) + ": второй раз не записывается";
            };
        const StudentResult result =
            RunStudent(*lab, typed, extras, record.line, extraCells, prefix, out, err, refuseRewrite);
        if (result.status == RunOutcome::Cancelled)
            err << prefix << result.summary << "\n";
        const bool ran = result.status != RunOutcome::Cancelled;
        summary.add(record.line, result.file.empty() ? "-" : result.file, ran ? &result.who : nullptr, extraCells,
                    result.summary, result.verdict);
        allWritten &= result.succeeded;
    }
    summary.print(out);
    if (reader.sourceFailed())
        return changed("; строки после " + std::to_string(lastRun) + " не рассчитаны");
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

// A batch call's arguments, checked.
struct Call {
    int number = 0;
    std::vector<Assignment> typed;
    std::map<std::string, std::string> options; // --table, --chart, --check, --results, --pdf, --template: their file
    bool has(const char* option) const { return options.count(option) != 0; }
    const std::string& operator[](const char* option) const { return options.at(option); }
};

// Reads the arguments into *call; returns the exit code of unusable ones (with the
// usage printed), or -1.
int ReadArguments(const std::vector<std::string>& args, std::ostream& err, const ChartWriter& chartWriter,
                  const ReportPdfWriter& pdfWriter, Call* call)
{
    if (args.empty())
        return Usage(err, "не указана лабораторная работа");
    // Exactly a number of the lab table as it is written there: not " 2", "+2" or "02".
    for (const LabEntry& entry : LabTable())
        if (args[0] == std::to_string(entry.number))
            call->number = entry.number;
    std::unique_ptr<Lab> lab = CreateLab(call->number);
    if (!lab)
        return Usage(err, "лабораторная работа — число от " + LabRange() + ", а не " + Quoted(args[0]));
    const IdentityForm identity;

    // Check every argument before anything is typed.
    auto& options = call->options;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--controls") {
            options[args[i]];
            continue;
        }
        if (args[i] == "--table" || args[i] == "--chart" || args[i] == "--check" || args[i] == "--results" ||
            args[i] == "--pdf" || args[i] == "--template" || args[i] == "--assign" || args[i] == "--out" ||
            args[i] == "--seed" || args[i] == "--sheet") {
            if (options.count(args[i]))
                return Usage(err, args[i] + " указан дважды");
            if (i + 1 >= args.size())
                return Usage(err, "после " + args[i] + " нужно имя файла");
            options[args[i]] = args[i + 1];
            ++i;
            continue;
        }
        const size_t eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return Usage(err, "ожидалось ИМЯ=ТЕКСТ, а не " + Quoted(args[i]));
        // A text in another encoding would reach the report as "?" in place of every
        // letter.
        if (!IsUtf8(args[i]))
            return Usage(err, "аргумент " + Quoted(args[i]) + " — не текст UTF-8");
        Assignment a{args[i].substr(0, eq), args[i].substr(eq + 1)};
        const std::string unknown = CheckName(identity, *lab, a.name);
        if (!unknown.empty())
            return Usage(err, unknown);
        call->typed.push_back(std::move(a));
    }
    const bool table = call->has("--table");
    // An output must go under the name given, not one the toolkit or the file system
    // makes of bytes in another encoding.
    for (const char* output : {"--results", "--pdf"})
        if (call->has(output) && !IsUtf8(options[output]))
            return Usage(err, std::string("имя файла ") + output + " " + Quoted(options[output]) + " — не текст UTF-8");
    if (call->has("--pdf")) {
        const std::string& pdf = options["--pdf"];
        struct stat info { };
        if (call->has("--check"))
            return Usage(err, "--pdf — для расчета, который пишет отчет, не для --check");
        if (table && (::stat(pdf.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            return Usage(err, "--pdf с --table ожидает папку для PDF, а " + Quoted(pdf) + " — не папка");
        if (!table && !EndsWithNoCase(pdf, ".pdf"))
            return Usage(err, "имя файла PDF должно кончаться на .pdf, а не " + Quoted(pdf));
        if (!pdfWriter)
            return Usage(err, "эта сборка не печатает PDF (она собрана без программы с окнами)");
    }
    if (call->has("--chart")) {
        const std::string& chartFile = options["--chart"];
        if (table)
            return Usage(err, "--chart — для одного расчета, не для --table");
        if (call->has("--check"))
            return Usage(err, "--chart — для расчета, который пишет отчет, не для --check");
        if (!EndsWithNoCase(chartFile, ".png") && !EndsWithNoCase(chartFile, ".pdf"))
            return Usage(err, "имя файла графика должно кончаться на .png или .pdf, а не " + Quoted(chartFile));
        // The picture must go under the name given, not one the toolkit makes of it.
        if (!IsUtf8(chartFile))
            return Usage(err, "имя файла графика " + Quoted(chartFile) + " — не текст UTF-8");
        if (!chartWriter)
            return Usage(err, "эта сборка не рисует графики (она собрана без программы с окнами)");
    }
    if (call->has("--check")) {
        struct stat info { };
        const std::string& folder = options["--check"];
        if (table && (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            return Usage(err, "--check с --table ожидает папку сданных отчетов, а " + folder + " — не папка");
    }
    if (call->has("--results") && EndsWithNoCase(options["--results"], ".xlsx")) {
        if (!WorkbookInBuild())
            return Usage(err, "эта сборка не пишет книги .xlsx (она собрана без libxlsxwriter); укажите файл .csv");
        // A build that has the writer but can't load it (a module missing or broken
        // beside the program) says what went wrong: nothing the call can change.
        std::string why;
        if (!WorkbookLoads(&why)) {
            err << "fatigue-labs-batch: книга .xlsx не пишется: " << why << "\n";
            return BatchRunFailed;
        }
    }
    return -1;
}

// The results table of a call, written at the end whatever the runs came to; with
// "-" it is standard output, and the runs' messages go to standard error instead.
// A CSV file's rows go into its replacement while the runs go (a class of any size
// takes no more memory than one row), which takes the file's name at the end.
class ResultsOutput {
public:
    ResultsOutput(const Call& call, std::ostream& out, std::ostream& err) : out_(out), err_(err)
    {
        if (!call.has("--results"))
            return;
        file_ = call["--results"];
        number_ = call.number;
        check_ = call.has("--check");
        if (EndsWithNoCase(file_, ".xlsx"))
            writer_ = WorkbookResults();
        else if (file_ == "-")
            writer_ = CsvResults(false);
        else
            writer_ = CsvResults(true, [this](std::string_view bytes) { pass(bytes); });
    }

    bool toStandardOutput() const { return writer_ && file_ == "-"; }

    // Once the class table's extra columns are known (none for a single run).
    void start(const std::vector<std::string>& extraColumns, Extras* extras)
    {
        if (!writer_)
            return;
        if (streamed()) {
            // A file that can't be replaced is said at the end, like a failed write:
            // the runs and their reports go on.
            try {
                replacement_ = std::make_unique<FileReplacement>(file_);
            } catch (const OutputError& e) {
                failure_ = e.what();
            }
        }
        table_ = std::make_unique<ResultsTable>(number_, extraColumns, check_);
        writer_->header(table_->header());
        extras->results = table_.get();
        extras->resultsOut = writer_.get();
    }

    // Writes the table (when it was started); a failure to write it fails the call.
    // Unusable arguments run nothing and write no table.
    int finish(int code)
    {
        if (!table_ || code == BatchUsage)
            return code;
        std::string bytes;
        try {
            bytes = writer_->finish();
        } catch (const std::runtime_error& e) {
            err_ << OutputFailure(file_, e.what()) << "\n";
            return BatchRunFailed;
        }
        if (toStandardOutput()) {
            // Whether standard output took it (a full disk, a closed pipe) is the
            // program's to find when it closes the stream, with all else it printed.
            out_ << bytes << std::flush;
            return code;
        }
        // Written like a result file: only into a regular file, the message naming it.
        if (!failure_.empty()) {
            err_ << failure_ << "\n";
            return BatchRunFailed;
        }
        try {
            if (replacement_)
                replacement_->commit();
            else
                WriteWholeFile(file_, bytes);
        } catch (const OutputError& e) {
            err_ << e.what() << "\n";
            return BatchRunFailed;
        }
        return code;
    }

private:
    bool streamed() const { return file_ != "-" && !EndsWithNoCase(file_, ".xlsx"); }

    // A piece of the streamed CSV; after a failure the rest is dropped, the failure
    // said once at the end.
    void pass(std::string_view bytes)
    {
        if (!replacement_)
            return;
        try {
            replacement_->write(bytes);
        } catch (const OutputError& e) {
            failure_ = e.what();
            replacement_.reset();
        }
    }

    std::ostream& out_;
    std::ostream& err_;
    std::string file_;
    std::unique_ptr<FileReplacement> replacement_;
    std::string failure_; // why the streamed file could not be written
    int number_ = 0;
    bool check_ = false;
    std::unique_ptr<ResultsWriter> writer_;
    std::unique_ptr<ResultsTable> table_;
};

// One run from the command line's texts, with its chart, check and results row.
int RunSingle(const Call& call, Extras& extras, ResultsOutput& results, std::ostream& messages, std::ostream& err,
              const ChartWriter& chartWriter)
{
    if (const std::string shared = FilesOfRun(call.number, call.typed, extras, 0); !shared.empty())
        return Usage(err, shared);
    results.start({}, &extras);
    std::unique_ptr<Lab> lab = CreateLab(call.number);
    const StudentResult result = RunStudent(*lab, call.typed, extras, 0, {}, "", messages, err, {});
    if (result.status == RunOutcome::Cancelled)
        return Usage(err, result.summary);
    if (!result.succeeded)
        return results.finish(BatchRunFailed);
    if (call.has("--chart")) {
        std::string why;
        if (!chartWriter(*lab, call["--chart"], &why)) {
            err << why << "\n";
            return BatchRunFailed;
        }
    }
    return results.finish(BatchOk);
}

// --assign: a class table drawn for a list of students, with nothing run.
int AssignClass(const Call& call, std::ostream& err)
{
    for (const auto& [option, file] : call.options)
        if (option != "--assign" && option != "--out" && option != "--seed" && option != "--sheet")
            return Usage(err, "--assign не сочетается с " + option);
    if (!call.typed.empty())
        return Usage(err, "--assign не сочетается с ИМЯ=ТЕКСТ");
    if (!call.has("--out"))
        return Usage(err, "--assign пишет таблицу класса в файл --out КЛАСС.csv");
    AssignRequest request{call.number, call["--assign"], call["--out"], call.has("--sheet") ? call["--sheet"] : ""};
    std::vector<FileRole> files = {{"список студентов (--assign)", request.students},
                                   {"таблица класса (--out)", request.table}};
    if (!request.sheet.empty())
        files.push_back({"лист заданий (--sheet)", request.sheet});
    if (const std::string clash = SharedFile(files); !clash.empty())
        return Usage(err, clash);
    if (call.has("--seed")) {
        const std::string& seed = call["--seed"];
        if (seed.empty() || seed.size() > 19 || seed.find_first_not_of("0123456789") != std::string::npos)
            return Usage(err, "--seed — целое число от 0, а не " + Quoted(seed));
        request.seed = std::stoull(seed);
    } else {
        // A seed of its own, named so that the same table can be drawn again.
        request.seed = std::random_device{}() % 1000000;
    }
    const int code = AssignInputs(request, err);
    if (code == BatchOk && !call.has("--seed"))
        err << "fatigue-labs-batch: --seed " << request.seed << " (с ним та же таблица получится снова)\n";
    return code;
}

// --controls and --template: what a class table may name, with nothing run.
int DescribeControls(const Call& call, std::ostream& out, std::ostream& err)
{
    if (call.options.size() != 1 || !call.typed.empty())
        return Usage(err, "--controls и --template идут только с номером работы");
    if (call.has("--controls")) {
        out << ControlsText(call.number);
        return BatchOk;
    }
    try {
        WriteWholeFile(call["--template"], TableTemplate(call.number));
    } catch (const OutputError& e) {
        err << e.what() << "\n";
        return BatchRunFailed;
    }
    return BatchOk;
}

} // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const ChartWriter& chartWriter,
             const ReportPdfWriter& pdfWriter)
{
    if (args.size() == 1 && args[0] == "--help") {
        out << UsageText();
        return BatchOk;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "fatigue-labs-batch " << kProgramVersion << "\n";
        return BatchOk;
    }
    Call call;
    if (const int unusable = ReadArguments(args, err, chartWriter, pdfWriter, &call); unusable >= 0)
        return unusable;

    if (call.has("--controls") || call.has("--template"))
        return DescribeControls(call, out, err);
    if (call.has("--assign"))
        return AssignClass(call, err);
    for (const char* option : {"--out", "--seed", "--sheet"})
        if (call.has(option))
            return Usage(err, std::string(option) + " идет только с --assign");

    Extras extras;
    if (call.has("--check")) {
        extras.check = true;
        extras.checkPath = call["--check"];
    }
    if (call.has("--pdf")) {
        extras.pdf = &pdfWriter;
        extras.pdfPath = call["--pdf"];
    }
    // The call's own files, each in one role only.
    const bool table = call.has("--table");
    if (call.has("--pdf") && !table)
        extras.files.push_back({"PDF (--pdf)", call["--pdf"]});
    if (table)
        extras.files.push_back({"таблица класса (--table)", call["--table"]});
    if (call.has("--chart"))
        extras.files.push_back({"график (--chart)", call["--chart"]});
    if (call.has("--results") && call["--results"] != "-")
        extras.files.push_back({"таблица результатов (--results)", call["--results"]});
    if (call.has("--check") && !table)
        extras.files.push_back({"сданный отчет (--check)", call["--check"]});
    if (const std::string shared = SharedFile(extras.files); !shared.empty())
        return Usage(err, shared);
    ResultsOutput results(call, out, err);
    std::ostream& messages = results.toStandardOutput() ? err : out;
    if (call.has("--table")) {
        const int code =
            RunTable(call.number, call["--table"], call.typed, extras, messages, err,
                     [&](const std::vector<std::string>& extraColumns) { results.start(extraColumns, &extras); });
        return results.finish(code);
    }
    return RunSingle(call, extras, results, messages, err, chartWriter);
}

} // namespace fatigue

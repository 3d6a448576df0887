/*
 * Turns a teacher's list of students into a class table, and optionally a printable sheet, giving
 * every student a different set of lab inputs. The list is parsed and checked first, then each
 * student gets random texts that are kept only if no earlier student has them and a trial run of
 * the lab completes with them. One seeded engine feeds all the draws, so the same list and seed
 * give the same table. Output is built in memory and written after the last student has inputs, so
 * a failed search writes nothing.
 */
#include "batch/Assign.h"

#include "batch/BatchRun.h"
#include "batch/Csv.h"
#include "batch/FileRoles.h"
#include "batch/Results.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "numeric/Faults.h"
#include "report/FileAccess.h"
#include "report/ShownText.h"

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>

namespace fatigue {
namespace {

// The largest list of students read: far more than any class.
constexpr size_t kListLimit = size_t(16) << 20;
// How often a row is drawn again before the lab is taken to have too few distinct
// inputs for the class.
constexpr int kDraws = 10000;

// One row of the list. `extras` holds the cells of the teacher's own columns in the order of
// StudentList::extraNames, so the two are matched by position.
struct Student {
    std::string surname, group, variant;
    std::vector<std::string> extras;
};

struct StudentList {
    std::vector<std::string> extraNames;
    std::vector<Student> students;
};

// Reads the list: FioEdit, GrEdit, the lab's variant field, any columns of the
// teacher's own. Returns the message of an unusable list, or "".
std::string ReadStudents(const std::string& path, const Lab& lab, StudentList* list)
{
    const std::string shown = ShownText(path, kQuotedLength);
    std::string bytes, why;
    if (const std::string failed = ReadRegularFile(path, kListLimit, &bytes); !failed.empty())
        return "не удается прочитать " + shown + ": " + failed;
    std::vector<CsvRecord> records;
    if (!ParseCsv(bytes, &records, &why))
        return shown + ": " + why;
    // The first record is the header, so two are the least that name a student. AssignInputs
    // relies on this when it takes the first row for its column names.
    if (records.size() < 2)
        return "в " + shown + " нет студентов под строкой заголовков";
    const std::vector<std::string>& header = records.front().fields;
    const std::string variantField = lab.entry().variantField;
    for (const std::string& name : header)
        if (name != "FioEdit" && name != "GrEdit" && name != variantField) {
            // The lab's other controls are the ones drawn here, so a list column for one of them
            // would compete with the drawn value and appear twice in the class table.
            if (lab.form().find(name))
                return shown + ": поле " + name + " задает --assign, а не список студентов";
            list->extraNames.push_back(name);
        }
    for (size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& cells = records[r].fields;
        // Equal widths are what let the loop below pair header[c] with cells[c].
        if (cells.size() != header.size())
            return shown + ", строка " + std::to_string(records[r].line) +
                   ": ячеек в строке: " + std::to_string(cells.size()) +
                   ", в строке заголовков: " + std::to_string(header.size());
        Student s;
        // The default is the student's place in the list, counting from 1. A variant column
        // replaces it with its cell, even an empty one.
        s.variant = std::to_string(list->students.size() + 1);
        for (size_t c = 0; c < header.size(); ++c) {
            if (header[c] == "FioEdit")
                s.surname = cells[c];
            else if (header[c] == "GrEdit")
                s.group = cells[c];
            else if (header[c] == variantField)
                s.variant = cells[c];
            else
                s.extras.push_back(cells[c]);
        }
        // Variants differing only in letter case count as the same, since the variant goes into
        // the report's file name: "a" after "A" is refused.
        for (const Student& other : list->students)
            if (CaseFolded(other.variant) == CaseFolded(s.variant))
                return shown + ", строка " + std::to_string(records[r].line) + ": вариант " +
                       ShownText(s.variant, kQuotedLength) + " уже у " + ShownText(other.surname, kQuotedLength) +
                       ": у каждого студента свой файл отчета";
        list->students.push_back(std::move(s));
    }
    return {};
}

// `scaled` / 10^decimals written as a student types it: "-0.25", "480".
std::string Decimal(long long scaled, int decimals)
{
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    if (decimals > 0) {
        // Zeros are added until one digit stands before the point: 5 with 2 decimals becomes
        // "005", then "0.05"; -25 becomes "025", then "-0.25".
        if (digits.size() <= static_cast<size_t>(decimals))
            digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
    }
    return (negative ? "-" : "") + digits;
}

// Draws within [0, n): the engine's output is the same on every platform, unlike the
// standard distributions'.
std::uint64_t Below(std::mt19937_64& engine, std::uint64_t n) { return engine() % n; }

// One text for `control`: a value of its usual ones, any item of a combo box, or its
// initial text when it has neither.
std::string Drawn(const Control& control, std::mt19937_64& engine)
{
    // A combo box without items falls through to its usual values or its initial text. Below needs
    // a count above zero, hence the check for empty items.
    if (control.kind == ControlKind::Combo && !control.items.empty())
        return control.items[Below(engine, control.items.size())];
    if (!control.usual)
        return control.text;
    const UsualValues& usual = *control.usual;
    // Values are drawn as whole numbers of the last decimal place, so each text has exactly
    // `decimals` digits after the point.
    const double scale = std::pow(10.0, usual.decimals);
    // A list of choices takes precedence over the low and high limits.
    if (!usual.choices.empty())
        return Decimal(std::llround(usual.choices[Below(engine, usual.choices.size())] * scale), usual.decimals);
    // Both limits can be drawn: 0.5 to 1.5 with 1 decimal gives 5 to 15, so 11 values and an
    // offset of 0 to 10. `low` must not exceed `high`, or the count is no longer positive.
    const long long low = std::llround(usual.low * scale), high = std::llround(usual.high * scale);
    return Decimal(low + static_cast<long long>(Below(engine, static_cast<std::uint64_t>(high - low + 1))),
                   usual.decimals);
}

// Whether the lab runs to its end with these texts, as the student will type them,
// and every outer size exceeds its inner one.
bool RunsWhole(int number, const std::vector<std::pair<std::string, std::string>>& texts)
{
    // A lab of its own for each trial, so that typing here leaves the caller's lab, whose initial
    // texts Drawn reads, as it was.
    std::unique_ptr<Lab> lab = CreateLab(number);
    Form& form = lab->form();
    // The number a control will hold: its text among `texts`, or the form's present text when it
    // is not named there.
    const auto value = [&](const std::string& name) {
        for (const auto& [n, text] : texts)
            if (n == name)
                return std::stod(text);
        return std::stod(form.textOf(name));
    };
    // Compared before anything is typed, which spares a run. Equal sizes are refused too: 20 above
    // 20 fails.
    for (const Control& control : form.controls())
        if (control.usual && !control.usual->above.empty() && value(control.name) <= value(control.usual->above))
            return false;
    form.activate();
    for (const auto& [name, text] : texts)
        try {
            // A nonzero position means the field did not take the whole text, so the student would
            // be calculating with something other than the table says.
            if (form.setText(name, text).errorPos != 0)
                return false;
        } catch (const std::invalid_argument&) {
            // Thrown when a combo box is given a text that is not one of its items.
            return false;
        }
    form.close();
    std::string bytes;
    try {
        // The report goes into `bytes` and is dropped, with no file written; only whether the run
        // reaches its end matters.
        RunLab(*lab, {}, {false, &bytes, nullptr});
    } catch (const FloatFault&) {
        // A floating-point fault condemns these inputs, not the call: the caller simply draws
        // again.
        return false;
    } catch (const OutputError&) {
        return false;
    }
    return true;
}

// Escapes text for the sheet. It works byte by byte, which leaves UTF-8 letters intact because the
// four escaped characters are ASCII.
std::string Html(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// One student's accepted row. `student` points into StudentList::students, so that list must
// outlive the rows and must not grow while they exist.
struct Assignment {
    const Student* student;
    std::vector<std::pair<std::string, std::string>> texts; // the lab's controls, variant first
};

// Builds the whole sheet as one string, a card per student, styled so that a printed page does not
// split a card.
std::string SheetOf(const Lab& lab, const std::vector<Assignment>& rows)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Лабораторная работа №" +
                       std::to_string(lab.number()) +
                       ": исходные данные</title>\n<style>\n"
                       "body { font-family: \"Liberation Sans\", Arial, sans-serif; font-size: 11pt; }\n"
                       ".card { border: 1px solid #000; padding: 6pt 10pt; margin: 0 0 8pt 0; "
                       "page-break-inside: avoid; break-inside: avoid; }\n"
                       ".card h2 { font-size: 12pt; margin: 0 0 4pt 0; }\n"
                       ".card table { border-collapse: collapse; }\n"
                       ".card td { padding: 1pt 8pt 1pt 0; vertical-align: top; }\n"
                       ".card td.name { color: #555; font-size: 9pt; }\n"
                       "</style>\n</head>\n<body>\n";
    for (const Assignment& row : rows) {
        const Student& s = *row.student;
        html += "<div class=\"card\">\n<h2>Лабораторная работа №" + std::to_string(lab.number()) + ", вариант " +
                Html(s.variant) + "</h2>\n<p>" + Html(s.surname) + ", группа " + Html(s.group) + "</p>\n<table>\n";
        for (const auto& [name, text] : row.texts) {
            const Control& control = lab.form().at(name);
            // The variant already stands in the card's heading.
            if (name == lab.entry().variantField)
                continue;
            // A control without a label is shown by its name; the last cell gives the name in
            // either case, as the class table spells it.
            html += "<tr><td>" + Html(control.label.empty() ? name : control.label) + "</td><td>" + Html(text) +
                    "</td><td class=\"name\">" + name + "</td></tr>\n";
        }
        html += "</table>\n</div>\n";
    }
    return html + "</body>\n</html>\n";
}

} // namespace

int AssignInputs(const AssignRequest& request, std::ostream& err)
{
    // The lab number must be one from the lab table; ReadArguments checks it before this is
    // called. This lab only describes the controls, and the trial runs use others.
    std::unique_ptr<Lab> lab = CreateLab(request.lab);
    StudentList list;
    if (const std::string why = ReadStudents(request.students, *lab, &list); !why.empty()) {
        err << "fatigue-labs-batch: " << why << "\n";
        return BatchUsage;
    }
    const std::string variantField = lab->entry().variantField;
    // Shared by all students, and rejected draws advance it too, so inserting or moving a student
    // can change the data of those after.
    std::mt19937_64 engine(request.seed);
    std::set<std::vector<std::pair<std::string, std::string>>> taken; // the inputs, without the variant
    std::vector<Assignment> rows;
    for (const Student& student : list.students) {
        Assignment row{&student, {{variantField, student.variant}}};
        bool found = false;
        for (int draw = 0; draw < kDraws && !found; ++draw) {
            std::vector<std::pair<std::string, std::string>> inputs;
            for (const Control& control : lab->form().controls())
                if (control.name != variantField)
                    inputs.emplace_back(control.name, Drawn(control, engine));
            // Looked up before the trial run, so a repeated set costs no calculation but still
            // uses up one of the kDraws attempts.
            if (taken.count(inputs))
                continue;
            // Built on a copy, so a rejected draw leaves row.texts holding the variant alone for
            // the next attempt.
            std::vector<std::pair<std::string, std::string>> texts = row.texts;
            texts.insert(texts.end(), inputs.begin(), inputs.end());
            if (!RunsWhole(request.lab, texts))
                continue;
            // Only accepted inputs are recorded, without the variant: with it, two students with
            // equal data would look different.
            taken.insert(inputs);
            row.texts = std::move(texts);
            found = true;
        }
        // One student without inputs ends the whole call, whatever rows were already found.
        if (!found) {
            err << "fatigue-labs-batch: для " << ShownText(student.surname, kQuotedLength)
                << " не нашлось исходных данных, отличных от данных других студентов\n";
            return BatchRunFailed;
        }
        rows.push_back(std::move(row));
    }

    // The class table: names, the teacher's own columns, then the lab's controls.
    std::string table = "\xEF\xBB\xBF"
                        "FioEdit,GrEdit";
    for (const std::string& name : list.extraNames)
        table += "," + CsvField(name);
    // Every row lists the same controls in the same order, variant first, so the first row's names
    // head the columns for all.
    for (const auto& [name, text] : rows.front().texts)
        table += "," + name;
    table += "\n";
    // Cells follow the header's order: surname, group, the teacher's columns, then the lab's
    // texts.
    for (const Assignment& row : rows) {
        table += CsvField(row.student->surname) + "," + CsvField(row.student->group);
        for (const std::string& extra : row.student->extras)
            table += "," + CsvField(extra);
        for (const auto& [name, text] : row.texts)
            table += "," + CsvField(text);
        table += "\n";
    }
    try {
        // Both writes report failure by OutputError, which becomes a message and BatchRunFailed;
        // the sheet is attempted only once the table is written.
        WriteWholeFile(request.table, table);
        if (!request.sheet.empty())
            WriteWholeFile(request.sheet, SheetOf(*lab, rows));
    } catch (const OutputError& e) {
        err << e.what() << "\n";
        return BatchRunFailed;
    }
    return BatchOk;
}

} // namespace fatigue

#include "batch/Results.h"

#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "report/Cp1251.h"

#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace fatigue {
namespace {

std::string Trimmed(std::string_view text, const char* drop = " ")
{
    const size_t first = text.find_first_not_of(drop);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(drop);
    return std::string(text.substr(first, last - first + 1));
}

// Runs of blanks become one underscore, so a phrase is one column name.
std::string Joined(const std::string& phrase)
{
    std::string out;
    for (char c : phrase) {
        if (c == ' ') {
            if (!out.empty() && out.back() != '_')
                out += '_';
        } else {
            out += c;
        }
    }
    return out;
}

// The symbol a figure is named after, from the text between it and the figure
// before it on its line (`label`, UTF-8).
std::string SymbolOf(const std::string& label, bool firstOnLine, const std::string& previous, int line)
{
    std::string t = Trimmed(label);
    if (!t.empty() && t.back() == '=') {
        // "… для Sigma_aбр=": the symbol is the word before the sign.
        t = Trimmed(t.substr(0, t.size() - 1));
        const size_t start = t.find_last_of(" |,");
        const std::string symbol = start == std::string::npos ? t : t.substr(start + 1);
        if (!symbol.empty())
            return symbol;
    }
    if (!t.empty() && t.back() == ':') {
        // "Количество рядов заклепок:": the whole phrase.
        t = t.substr(0, t.size() - 1);
        const size_t start = t.find_last_of("|");
        const std::string phrase = Joined(Trimmed(start == std::string::npos ? t : t.substr(start + 1)));
        if (!phrase.empty())
            return phrase;
    }
    if (!firstOnLine)
        return previous; // the next cell of a row, the next value of a list
    // A table row: its label, up to the unit after a comma or the next rule.
    std::string row = Trimmed(t, " |");
    row = Trimmed(row.substr(0, row.find_first_of(",|")));
    if (!row.empty())
        return Joined(row);
    return "L" + std::to_string(line);
}

// A letter or underscore of a cp1251 text.
bool IsWordByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalpha(u) || c == '_' || u >= 0xC0 || u == 0xA8 || u == 0xB8;
}

// The report's lines, CR LF cut, as views into it: a results row reads every line of
// every report, so none is copied.
std::vector<std::string_view> ReportLines(std::string_view report)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find("\r\n", start);
        if (end == std::string_view::npos)
            end = report.size();
        lines.push_back(report.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// text.find(figure, pos), compared in place: a figure is a few bytes, blanks first,
// and a report line has many blanks, each of which would cost find a call. Its last
// byte, a digit, is compared first: it rules out nearly every place at once.
size_t FindFigure(std::string_view text, std::string_view figure, size_t pos)
{
    const size_t m = figure.size();
    if (m == 0)
        return pos <= text.size() ? pos : std::string_view::npos;
    const char last = figure[m - 1];
    for (size_t at = pos; at + m <= text.size(); ++at) {
        if (text[at + m - 1] != last)
            continue;
        size_t k = 0;
        while (k + 1 < m && text[at + k] == figure[k])
            ++k;
        if (k + 1 == m)
            return at;
    }
    return std::string_view::npos;
}

} // namespace

std::vector<NamedFigure> NamedAsTheLabSays(const Lab& lab, std::vector<NamedFigure> figures)
{
    if (!lab.entry().resultsColumns)
        return figures;
    // The names are the same for every run of the lab: made once.
    static std::mutex guard;
    static std::map<int, std::vector<std::string>> cache;
    std::unique_lock<std::mutex> lock(guard);
    auto found = cache.find(lab.number());
    if (found == cache.end())
        found = cache.emplace(lab.number(), lab.entry().resultsColumns()).first;
    const std::vector<std::string>& names = found->second;
    lock.unlock();
    if (names.size() != figures.size())
        throw std::logic_error("laboratory work " + std::to_string(lab.number()) + " names " +
                               std::to_string(names.size()) + " results columns, its report prints " +
                               std::to_string(figures.size()) + " figures");
    // An empty name leaves the figure out: a constant or an input the report repeats
    // on every row of a table.
    std::vector<NamedFigure> named;
    named.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty())
            named.push_back({names[i], std::move(figures[i].text), figures[i].line});
    return named;
}

std::vector<NamedFigure> NameFigures(const std::string& report, const std::vector<PrintedFigure>& figures)
{
    return FindFigures(report, figures, true);
}

std::vector<NamedFigure> FiguresOfRun(const Lab& lab, const std::string& report,
                                      const std::vector<PrintedFigure>& figures)
{
    // With the lab's own column names the report's symbols are not needed: only which
    // of the printed numbers are figures.
    return NamedAsTheLabSays(lab, FindFigures(report, figures, !lab.entry().resultsColumns));
}

std::vector<NamedFigure> FindFigures(const std::string& report, const std::vector<PrintedFigure>& figures, bool symbols)
{
    const std::vector<std::string_view> lines = ReportLines(report);
    std::vector<NamedFigure> named;
    named.reserve(figures.size());
    for (size_t i = 0; i < figures.size();) {
        const int line = figures[i].line;
        const std::string_view text = line < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line)] : "";
        size_t pos = 0;
        std::string symbol;
        bool first = true;
        for (; i < figures.size() && figures[i].line == line; ++i) {
            const std::string& figure = figures[i].text; // digits, signs and blanks: the same in both codes
            size_t at = FindFigure(text, figure, pos);
            if (at == std::string_view::npos)
                at = pos;
            // A number written onto a word ("LgNрасч" 1 "=") is part of the symbol of
            // the figure after it, not a figure of its own.
            const size_t end = at + figure.size();
            if (figure.front() != ' ' && at > pos && IsWordByte(text[at - 1]) && end < text.size() && text[end] != ' ')
                continue;
            if (symbols)
                symbol = SymbolOf(FromCp1251(text.substr(pos, at - pos)), first, symbol, line + 1);
            first = false;
            named.push_back({symbol, Trimmed(figure), line + 1});
            pos = end;
        }
    }
    if (!symbols)
        return named;
    // A symbol printed more than once is numbered in the order of the report.
    std::map<std::string, int> total, seen;
    for (const NamedFigure& f : named)
        ++total[f.name];
    for (NamedFigure& f : named)
        if (total[f.name] > 1)
            f.name += "_" + std::to_string(++seen[f.name]);
    return named;
}

std::vector<NamedFigure> ResultsColumns(int number)
{
    static std::mutex guard;
    static std::map<int, std::vector<NamedFigure>> cache;
    const std::lock_guard<std::mutex> lock(guard);
    if (auto found = cache.find(number); found != cache.end())
        return found->second;
    std::unique_ptr<Lab> lab = CreateLab(number);
    if (!lab)
        throw std::out_of_range("no laboratory work " + std::to_string(number));
    lab->form().activate();
    lab->form().close();
    std::string bytes;
    std::vector<PrintedFigure> figures;
    RunLab(*lab, {}, {false, &bytes, &figures});
    return cache[number] = NamedAsTheLabSays(*lab, NameFigures(bytes, figures));
}

ResultsCell CellOf(const std::string& text)
{
    // Sign, digits, one point, digits, an exponent: what the report's number and
    // integer formats print, and what a student types into a numeric field.
    size_t i = 0, digits = 0;
    int decimals = 0;
    const auto digitRun = [&] {
        size_t n = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++n;
        return n;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    digits = digitRun();
    if (i < text.size() && text[i] == '.') {
        ++i;
        decimals = static_cast<int>(digitRun());
        digits += static_cast<size_t>(decimals);
    }
    if (digits > 0 && i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (digitRun() == 0)
            digits = 0;
    }
    if (digits == 0 || i != text.size())
        return {text, false, 0};
    return {text, true, decimals};
}

ResultsTable::ResultsTable(int lab, std::vector<std::string> extraColumns, bool verdict)
    : extras_(std::move(extraColumns)), verdict_(verdict), columns_(ResultsColumns(lab))
{
    std::unique_ptr<Lab> l = CreateLab(lab);
    for (const Control& control : l->form().controls()) {
        controls_.push_back(control.name);
        numericControls_.push_back(control.isNumeric());
    }
    for (size_t i = 0; i < columns_.size(); ++i)
        columnIndex_[columns_[i].name] = i;
}

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",;\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvTextField(const std::string& text)
{
    // A spreadsheet runs a cell starting with these as a formula (or a DDE command);
    // a number such as -0.25 is a number, not a formula.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos && !CellOf(text).number)
        return CsvField("'" + text);
    return CsvField(text);
}

std::vector<std::string> ResultsTable::header() const
{
    std::vector<std::string> names = {"row", "file", "FioEdit", "GrEdit"};
    names.insert(names.end(), extras_.begin(), extras_.end());
    names.insert(names.end(), controls_.begin(), controls_.end());
    names.push_back("result");
    if (verdict_)
        names.push_back("verdict");
    for (const NamedFigure& column : columns_)
        names.push_back(column.name);
    return names;
}

std::vector<ResultsCell> ResultsTable::cells(const ResultsRow& r, const Lab& lab) const
{
    std::vector<ResultsCell> cells;
    cells.reserve(4 + extras_.size() + controls_.size() + 2 + columns_.size());
    cells.push_back(r.row > 0 ? ResultsCell{std::to_string(r.row), true, 0} : ResultsCell{});
    cells.push_back({r.file});
    cells.push_back({r.who.surname});
    cells.push_back({r.who.group});
    for (size_t i = 0; i < extras_.size(); ++i)
        cells.push_back({i < r.extras.size() ? r.extras[i] : std::string()});
    // A numeric field's text is a number cell when it is one; anything else it holds
    // (a text the field refused in part) stays the text as typed.
    // Every run's dialog has the controls in the order of the table's: each is found
    // by its place, its name only confirming it.
    const std::deque<Control>& own = lab.form().controls();
    for (size_t i = 0; i < controls_.size(); ++i) {
        const std::string& text =
            i < own.size() && own[i].name == controls_[i] ? own[i].text : lab.form().textOf(controls_[i]);
        cells.push_back(numericControls_[i] ? CellOf(text) : ResultsCell{text});
    }
    cells.push_back({r.outcome});
    if (verdict_)
        cells.push_back({r.verdict});
    const size_t first = cells.size();
    cells.resize(first + columns_.size());
    // A run's figures come in the order of the columns, mostly all of them: the next
    // column is tried before the index (when the names are unique, as they are).
    const bool unique = columnIndex_.size() == columns_.size();
    size_t next = 0;
    for (const NamedFigure& f : r.figures) {
        size_t column = next;
        if (!unique || column >= columns_.size() || columns_[column].name != f.name) {
            const auto at = columnIndex_.find(f.name);
            if (at == columnIndex_.end())
                continue;
            column = at->second;
        }
        cells[first + column] = CellOf(f.text);
        next = column + 1;
    }
    return cells;
}

namespace {

class CsvWriter : public ResultsWriter {
public:
    CsvWriter(bool byteOrderMark, std::function<void(std::string_view)> sink)
        : text_(byteOrderMark ? "\xEF\xBB\xBF" : ""), sink_(std::move(sink))
    { }
    void header(const std::vector<std::string>& names) override
    {
        for (size_t i = 0; i < names.size(); ++i)
            text_ += (i ? "," : "") + CsvTextField(names[i]);
        text_ += "\n";
        pass(false);
    }
    void row(const std::vector<ResultsCell>& cells) override
    {
        for (size_t i = 0; i < cells.size(); ++i)
            text_ += (i ? "," : "") + (cells[i].number ? cells[i].text : CsvTextField(cells[i].text));
        text_ += "\n";
        pass(false);
    }
    std::string finish() override
    {
        pass(true);
        return std::move(text_);
    }

private:
    // Hands the text so far to the sink in pieces of a useful size.
    void pass(bool all)
    {
        constexpr size_t kPiece = size_t(64) << 10;
        if (!sink_ || (!all && text_.size() < kPiece))
            return;
        sink_(text_);
        text_.clear();
    }

    std::string text_;
    std::function<void(std::string_view)> sink_;
};

} // namespace

std::unique_ptr<ResultsWriter> CsvResults(bool byteOrderMark, std::function<void(std::string_view)> sink)
{
    return std::make_unique<CsvWriter>(byteOrderMark, std::move(sink));
}

std::string ResultsColumnsDocument()
{
    std::string doc = "# Columns of the results table\n\n"
                      "`fatigue-labs-batch LAB ... --results FILE.csv` writes one row per run: `row` (the class\n"
                      "table's row, empty for a single run), `file` (the result file), the text of every control\n"
                      "as typed (`FioEdit`, `GrEdit`, the class table's extra columns such as an e-mail in the\n"
                      "table's order, then the lab's dialog in its order), `result` (`ok`, `ошибка ввода: …` when a\n"
                      "field did not take its text whole, or the fault that ended the run), with `--check` then\n"
                      "`verdict` (the check's verdict of the handed-in report: `совпадает`, `отличается: строка 17`,\n"
                      "`нет файла`, …; the figure columns hold the correct run's figures, not the handed-in\n"
                      "file's), then the report's figures as the report prints them, each in a\n"
                      "column named after the report's symbol and its place in the report's tables (`LgN1_Sk`:\n"
                      "Lab 2's LgN of stress level 1 at the typed contact stress). An input or a constant that\n"
                      "the report repeats as the key of a table's rows or blocks has no column; the control\n"
                      "columns hold the inputs. A run that failed has empty figures. The figure columns of each\n"
                      "lab are listed below with the report line each comes from and its value at the dialog's\n"
                      "initial inputs.\n\n"
                      "A `.csv` file starts with a UTF-8 byte order mark, and a text cell that a spreadsheet\n"
                      "would take for a formula (starting with `=`, `+`, `-`, `@`, a tab or a CR) is written\n"
                      "behind an apostrophe; numbers are written as the report prints them. A `.xlsx` file is a\n"
                      "workbook with the same columns: figures and numeric inputs as number cells in the\n"
                      "report's decimals, every other cell a text cell.\n\n"
                      "This file is generated from the program (the tests compare it with what the program\n"
                      "writes); run the tests with FATIGUE_UPDATE_GOLDEN=1 to write it again.\n";
    for (const LabEntry& entry : LabTable()) {
        doc += "\n## Laboratory work " + std::to_string(entry.number) + "\n\n";
        doc += "| column | report line | at the initial inputs |\n|---|---|---|\n";
        for (const NamedFigure& column : ResultsColumns(entry.number))
            doc += "| `" + column.name + "` | " + std::to_string(column.line) + " | " + column.text + " |\n";
    }
    return doc;
}

} // namespace fatigue

#pragma once
// The results table: every figure a lab's report prints, named after the report's own
// symbol and its place, one CSV row per run, so a class's results sort and filter in
// a spreadsheet.
//
// Each lab's row of the lab table lists its columns (labs/labN/LabNResults.cpp). A lab
// without such a list gets names made from its report's text, as follows.
// A figure's name is the symbol written before it ("LgNрасч1=3.7741" is LgNрасч1);
// a figure with no symbol of its own continues the one before it on its line
// ("Sigma_k=60.0,115.0,150.0"), and a table row's figures take the row's label
// ("|Gбрр0, МПа | 134 95 …" is Gбрр0); a row with no label is named after its report
// line (L95). A symbol that the report prints more than once is numbered in the order
// of the report: LgNрасч1_1, LgNрасч1_2, ….
#include "report/Header.h"
#include "report/ResultFile.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fatigue {

class Lab;

struct NamedFigure {
    std::string name;
    std::string text; // as the report prints it, without the blanks that align it
    int line; // the report line, from 1
};

// Names the figures of a report (cp1251 bytes) recorded while it was written.
std::vector<NamedFigure> NameFigures(const std::string& report, const std::vector<PrintedFigure>& figures);

// The figures of a report (found as NameFigures finds them; `symbols` false leaves
// their names empty, for a lab that names them itself).
std::vector<NamedFigure> FindFigures(const std::string& report, const std::vector<PrintedFigure>& figures,
                                     bool symbols);

// The figures of one run under the lab's column names: what a results row holds.
std::vector<NamedFigure> FiguresOfRun(const Lab& lab, const std::string& report,
                                      const std::vector<PrintedFigure>& figures);

// The figures renamed by the lab's own list of results columns, when it has one.
// Throws std::logic_error when the list does not name every figure.
std::vector<NamedFigure> NamedAsTheLabSays(const Lab& lab, std::vector<NamedFigure> figures);

// The figure columns of lab `number`: the figures of its report at the initial inputs,
// the same for every run of the lab.
std::vector<NamedFigure> ResultsColumns(int number);

// One cell of the results table: a number (the report's text, its decimals the
// cell's number format) or a text, never a formula.
struct ResultsCell {
    std::string text;
    bool number = false;
    int decimals = 0; // digits after the point, for a number
};

// `text` as a cell: a number when the whole text is a plain decimal number ("-0.25",
// "3.8341", "1.5E+03"), else a text.
ResultsCell CellOf(const std::string& text);

// One run as the results table gives it.
struct ResultsRow {
    int row = 0; // the class table's row, 0 for a single run
    std::string file;
    LabSession who;
    std::vector<std::string> extras; // the class table's extra columns
    std::string outcome; // "ok", "ошибка ввода: …" or the fault
    std::string verdict; // the check's, with --check
    std::vector<NamedFigure> figures; // empty for a failed run
};

// The results table of a lab: the row, the result file, every control's text as
// typed, the class table's extra columns, the run's outcome (and with a check its
// verdict), then the lab's figure columns.
class ResultsTable {
public:
    ResultsTable(int lab, std::vector<std::string> extraColumns = {}, bool verdict = false);
    std::vector<std::string> header() const;
    // The cells of one run; `lab` holds the texts of its controls.
    std::vector<ResultsCell> cells(const ResultsRow& row, const Lab& lab) const;

private:
    std::vector<std::string> controls_; // the lab dialog's control names, in order
    std::vector<bool> numericControls_;
    std::vector<std::string> extras_;
    bool verdict_;
    std::vector<NamedFigure> columns_;
    std::map<std::string, size_t> columnIndex_; // figure name -> its place among the columns
};

// Where the results table goes, header first, one row at a time; finish() gives
// the bytes of the whole file.
class ResultsWriter {
public:
    virtual ~ResultsWriter() = default;
    virtual void header(const std::vector<std::string>& names) = 0;
    virtual void row(const std::vector<ResultsCell>& cells) = 0;
    // Throws std::runtime_error with the cause when the file can't be made.
    virtual std::string finish() = 0;
};

// CSV: comma separated, a UTF-8 byte order mark first when asked (a spreadsheet then
// reads the Cyrillic right), a text cell that a spreadsheet would take for a formula
// (starting with "=", "+", "-", "@", a tab or a CR) behind an apostrophe. With
// `sink` the text goes to it a piece at a time while the rows come, so a large class
// is never held whole, and finish() gives "".
std::unique_ptr<ResultsWriter> CsvResults(bool byteOrderMark, std::function<void(std::string_view)> sink = {});

// An .xlsx workbook: numbers as number cells in the report's decimals, texts as text
// cells, the header row bold and frozen. Nothing in builds without the library, nor
// when its module can't be loaded (then *error, when given, says why: the module's
// path and the loader's reason).
std::unique_ptr<ResultsWriter> WorkbookResults(std::string* error = nullptr);
// Whether WorkbookResults can make its writer (else *error says why), without making one.
bool WorkbookLoads(std::string* error);

// Whether this build writes workbooks at all (it was built with libxlsxwriter).
bool WorkbookInBuild();

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text);

// A text cell as CSV writes it: a formula's first character neutralised, then quoted
// as CsvField does.
std::string CsvTextField(const std::string& text);

// docs/results-columns.md: every lab's figure columns, with the report line each
// comes from and its value at the initial inputs.
std::string ResultsColumnsDocument();

} // namespace fatigue

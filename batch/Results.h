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
#include "report/ResultFile.h"

#include <ostream>
#include <string>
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

// The figures renamed by the lab's own list of results columns, when it has one.
// Throws std::logic_error when the list does not name every figure.
std::vector<NamedFigure> NamedAsTheLabSays(const Lab& lab, std::vector<NamedFigure> figures);

// The figure columns of lab `number`: the figures of its report at the initial inputs,
// the same for every run of the lab.
std::vector<NamedFigure> ResultsColumns(int number);

// One CSV table of results: the row, the result file, every control's text as typed,
// the run's outcome ("ok" or the fault), then the lab's figure columns.
class ResultsTable {
public:
    explicit ResultsTable(int lab);
    void writeHeader(std::ostream& out) const;
    // A run that ended (written or failed): its figures by name; a failed run leaves
    // them empty. `row` is the class table's row, 0 for a single run.
    void writeRow(std::ostream& out, int row, const std::string& file, const Lab& lab,
                  const std::vector<std::pair<std::string, std::string>>& identity, const std::string& outcome,
                  const std::vector<NamedFigure>& figures) const;

private:
    std::vector<std::string> controls_; // the lab dialog's control names, in order
    std::vector<NamedFigure> columns_;
};

// docs/results-columns.md: every lab's figure columns, with the report line each
// comes from and its value at the initial inputs.
std::string ResultsColumnsDocument();

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text);

} // namespace fatigue

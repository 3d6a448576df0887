/*
 * Lists the input controls of a lab's two dialogs as an aligned text table, as an empty CSV header
 * row and as a Markdown document. These outputs are built from Rows(), which creates the lab and
 * an identity form on each call and copies their controls into plain rows, the identity form's
 * first. Names and order therefore agree between what a teacher reads and the columns of the
 * template.
 */
#include "batch/Controls.h"

#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "report/ShownText.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace fatigue {
namespace {

// Holds copies of a control's texts, so the rows stay usable after Rows() has destroyed the forms
// they came from.
struct ControlRow {
    std::string name, label, kind, initial;
    std::vector<std::string> items;
};

const char* KindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Real: return "число";
    case ControlKind::Whole:
    case ControlKind::Byte: return "целое число";
    case ControlKind::Combo: return "список";
    case ControlKind::Text: break;
    }
    return "текст";
}

// The controls of both dialogs, as they stand before anything is typed.
std::vector<ControlRow> Rows(int number)
{
    std::unique_ptr<Lab> lab = CreateLab(number);
    const IdentityForm identity;
    std::vector<ControlRow> rows;
    // The order of this list is the order of rows, and so of the template's columns.
    for (const Form* form : {&identity.form(), static_cast<const Form*>(&lab->form())})
        for (const Control& c : form->controls()) {
            ControlRow row{c.name, c.label, KindName(c.kind), c.text, c.items};
            // For a combo box this replaces the text from KindName, because only `editable` tells
            // whether a text outside the items can be entered.
            if (c.kind == ControlKind::Combo)
                row.kind = c.editable ? "список или свой текст" : "один из списка";
            // Appended after the combo box text is set, since that assignment would wipe the mark
            // out.
            if (c.name == lab->entry().variantField)
                row.kind += ", вариант";
            rows.push_back(std::move(row));
        }
    return rows;
}

} // namespace

std::string ControlsText(int number)
{
    const std::vector<ControlRow> rows = Rows(number);
    std::vector<std::string> header = {"поле", "вид", "начальный текст", "надпись"};
    // Widths start from the headings, so a column is never narrower than its title: "поле" has 4
    // characters, and a row named FioEdit widens the column to 7. The label comes last and needs
    // no width.
    size_t name = Characters(header[0]), kind = Characters(header[1]), initial = Characters(header[2]);
    for (const ControlRow& r : rows) {
        name = std::max(name, Characters(r.name));
        kind = std::max(kind, Characters(r.kind));
        // Measured with its quotes, as it is printed below; an empty initial text still shows as
        // "" and takes 2 characters.
        initial = std::max(initial, Characters("\"" + r.initial + "\""));
    }
    std::string text = Padded(header[0], name) + "  " + Padded(header[1], kind) + "  " + Padded(header[2], initial) +
                       "  " + header[3] + "\n";
    for (const ControlRow& r : rows) {
        text += Padded(r.name, name) + "  " + Padded(r.kind, kind) + "  " + Padded("\"" + r.initial + "\"", initial) +
                "  " + r.label + "\n";
        // Items are indented by the name column and its two-space gap, so #K stands under the
        // kind: with names 7 wide, after 9 spaces.
        for (size_t k = 0; k < r.items.size(); ++k)
            text += std::string(name + 2, ' ') + "#" + std::to_string(k) + "  " + r.items[k] + "\n";
    }
    return text;
}

std::string TableTemplate(int number)
{
    std::string header;
    // Names are joined without quoting, so a control's name must hold no comma, quote or line
    // break.
    for (const ControlRow& r : Rows(number))
        header += (header.empty() ? "" : ",") + r.name;
    return header + "\n";
}

std::string ControlsDocument()
{
    // This text is part of the generated document, so a change here also changes what the tests
    // compare.
    std::string doc = "# Controls of the laboratory works\n\n"
                      "The names a class table's header row and `NAME=TEXT` use, lab by lab, in the order of\n"
                      "the dialogs: the identity dialog's `FioEdit` and `GrEdit`, then the lab's input dialog.\n"
                      "A numeric control takes a number as the dialog does (a class table's cell may use a\n"
                      "decimal comma); a combo box takes `#K` for item K or the item's text; the control marked\n"
                      "\"вариант\" is the variant, part of the report's file name. `fatigue-labs-batch N\n"
                      "--controls` prints the same list, `fatigue-labs-batch N --template FILE.csv` writes an\n"
                      "empty class table with these columns.\n\n"
                      "This file is generated from the program (the tests compare it with what the program\n"
                      "writes); run the tests with FATIGUE_UPDATE_GOLDEN=1 to write it again.\n";
    // Escapes the bar that would end a Markdown table cell. The search resumes two characters on,
    // past the backslash and the bar: in "a|b" the bar at 1 moves to 2 and the search goes on from
    // 3. Resuming at 2 would find the same bar without end.
    const auto cell = [](std::string text) {
        for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
            text.replace(at, 1, "\\|");
        return text;
    };
    for (const LabEntry& entry : LabTable()) {
        doc += "\n## Laboratory work " + std::to_string(entry.number) + "\n\n";
        doc += "| control | label | kind | initial text | items |\n|---|---|---|---|---|\n";
        for (const ControlRow& r : Rows(entry.number)) {
            std::string items;
            // A Markdown table row must stay on one line, so items are parted by <br> instead of
            // line breaks.
            for (size_t k = 0; k < r.items.size(); ++k)
                items += (k ? "<br>" : "") + std::string("`#") + std::to_string(k) + "` " + cell(r.items[k]);
            // An empty initial text leaves the cell empty, as two backticks with nothing between
            // them make no code span.
            doc += "| `" + r.name + "` | " + cell(r.label) + " | " + r.kind + " | " +
                   (r.initial.empty() ? "" : "`" + cell(r.initial) + "`") + " | " + items + " |\n";
        }
    }
    return doc;
}

} // namespace fatigue

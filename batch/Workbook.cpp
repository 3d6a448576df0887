// The results table as an .xlsx workbook, so a spreadsheet set to a decimal comma
// still reads every figure as a number: the module fatigue-labs-workbook.so
// (batch/WorkbookModule.h).
#include "batch/WorkbookModule.h"
#include "report/FileAccess.h"
#include "report/ShownText.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace fatigue {
namespace {

// The most characters a cell of a workbook holds.
constexpr size_t kCellLimit = 32767;

// `utf8` cut at a character boundary to what a cell holds.
std::string CellText(const std::string& utf8)
{
    // The limit is compared with bytes, not characters, so a text that passes can't have too many
    // characters.
    if (utf8.size() <= kCellLimit)
        return utf8;
    size_t end = kCellLimit;
    // Steps back while the first byte dropped continues a character, so none is split. 20,000
    // two-byte letters are 40,000 bytes: byte 32767 is the second half of a letter, so the cut
    // moves to 32766 and 16,383 letters stay.
    while (end > 0 && (utf8[end] & 0xC0) == 0x80)
        --end;
    return utf8.substr(0, end);
}

// The library writes the workbook into a file of its own choosing; it is made in a
// private folder and then written under the teacher's name like every other file.
class WorkbookWriter : public ResultsWriter {
public:
    WorkbookWriter()
    {
        // A TMPDIR that is unset or empty means /tmp; one where no folder can be made gets a
        // second try there, with the pattern written afresh because mkdtemp works in place.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fatigue-labs-batch-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            pattern = "/tmp/fatigue-labs-batch-XXXXXX";
            if (!::mkdtemp(pattern.data()))
                return; // no private folder, so no workbook: finish() says so
        }
        folder_ = pattern;
        file_ = folder_ + "/results.xlsx";
        lxw_workbook_options options{};
        // The library's own temporary files go into the same folder, so the destructor removes
        // them with it.
        options.tmpdir = folder_.data();
        book_ = workbook_new_opt(file_.c_str(), &options);
        if (book_) {
            sheet_ = workbook_add_worksheet(book_, nullptr);
            bold_ = workbook_add_format(book_);
            format_set_bold(bold_);
        }
    }

    ~WorkbookWriter() override
    {
        if (book_)
            workbook_close(book_); // only when finish() was not reached
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void header(const std::vector<std::string>& names) override
    {
        for (size_t c = 0; c < names.size(); ++c)
            put(0, c, ResultsCell{names[c]}, bold_);
        if (sheet_)
            worksheet_freeze_panes(sheet_, 1, 0);
        // Table rows follow the header, which has to be written first; without it they would start
        // at row 0.
        row_ = 1;
    }

    void row(const std::vector<ResultsCell>& cells) override
    {
        for (size_t c = 0; c < cells.size(); ++c)
            put(row_, c, cells[c], nullptr);
        ++row_;
    }

    std::string finish() override
    {
        if (!book_ || !sheet_)
            throw std::runtime_error("the workbook can't be made in " + folder_);
        // Widths are known only after the last row and must be set before the close, which writes
        // the file. A longest text of 10 characters gives a width of 12, one of 70 gives 60.
        for (const auto& [column, width] : widths_)
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                 static_cast<double>(std::min<size_t>(width + 2, 60)), nullptr);
        // row_ counts the header too. put() drops rows past the sheet's end without a word, so
        // this turns a table that is too long into an error, not a shortened workbook.
        if (failure_ == LXW_NO_ERROR && row_ > LXW_ROW_MAX)
            failure_ = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        const lxw_error closed = workbook_close(book_);
        // Closing frees the book with its sheet and formats, even when it fails. Cleared before
        // anything can throw, so that the destructor doesn't close it again.
        book_ = nullptr;
        // An earlier cell's error comes before the close's own, being the first thing that went
        // wrong.
        if (failure_ != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(failure_));
        if (closed != LXW_NO_ERROR)
            throw std::runtime_error(lxw_strerror(closed));
        std::string bytes;
        const std::string why = ReadRegularFile(file_, size_t(1) << 30, &bytes);
        if (!why.empty())
            throw std::runtime_error(why);
        return bytes;
    }

private:
    lxw_format* numberFormat(int decimals)
    {
        // One format is shared by all cells with the same decimals; a new key starts as null and
        // is filled here. 2 gives "0.00", 0 gives "0".
        lxw_format*& format = numberFormats_[decimals];
        if (!format) {
            format = workbook_add_format(book_);
            format_set_num_format(
                format, decimals > 0 ? ("0." + std::string(static_cast<size_t>(decimals), '0')).c_str() : "0");
        }
        return format;
    }

    void put(size_t row, size_t column, const ResultsCell& cell, lxw_format* format)
    {
        // After the first failure nothing more is written, so failure_ keeps that cause until
        // finish() throws it.
        if (!sheet_ || failure_ != LXW_NO_ERROR || row >= LXW_ROW_MAX || column >= LXW_COL_MAX)
            return;
        const auto r = static_cast<lxw_row_t>(row);
        const auto c = static_cast<lxw_col_t>(column);
        size_t& width = widths_[column];
        width = std::max(width, Characters(cell.text));
        lxw_error result = LXW_NO_ERROR;
        double value = 0;
        const char* end = cell.text.data() + cell.text.size();
        // from_chars takes no leading plus, so it is stepped over: "+1.5" is read as 1.5. It
        // expects a point whatever the locale.
        const char* start = cell.text.data() + (!cell.text.empty() && cell.text[0] == '+');
        // The whole text must be read for a number: "1.5 mm" stops at the space and is written as
        // text. `format` applies to text only.
        if (cell.number && std::from_chars(start, end, value).ptr == end)
            result = worksheet_write_number(sheet_, r, c, value, numberFormat(cell.decimals));
        else if (!cell.text.empty())
            result = worksheet_write_string(sheet_, r, c, CellText(cell.text).c_str(), format);
        if (result != LXW_NO_ERROR)
            failure_ = result;
    }

    std::string folder_, file_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    std::map<int, lxw_format*> numberFormats_;
    std::map<size_t, size_t> widths_;
    size_t row_ = 0;
    lxw_error failure_ = LXW_NO_ERROR;
};

} // namespace

// The lambda captures nothing, so it converts to the plain function pointer that the struct holds.
const WorkbookModule kModule{[]() -> ResultsWriter* { return new WorkbookWriter; }};

} // namespace fatigue

// The unmangled name must equal kWorkbookModuleEntry, by which the loader looks it up.
extern "C" __attribute__((visibility("default"))) const fatigue::WorkbookModule* fatigue_workbook_module()
{
    return &fatigue::kModule;
}

#pragma once
// How a report reaches paper: the one printing of a report's lines, used by the
// viewer's "Печать", its preview and "Экспорт в PDF…", and by the batch runner's
// PDF files. Each text line is one printed line, whole: the font is made small
// enough for the widest line to fit the printable width.
#include <QFont>
#include <QPageLayout>
#include <QPageRanges>
#include <QString>
#include <QStringList>

#include <string_view>

class QPagedPaintDevice;
class QPrinter;

namespace fatigue::gui {

// The lines of a report file as the viewer shows them: lines end at CR, LF or CR
// LF, the last line break opens no further line; the bytes are read as UTF-8 when
// they are valid UTF-8 (a report saved again by an editor), else as cp1251.
QStringList ReportTextLines(std::string_view bytes);

// The viewer's font, "Courier New" 10 pt, in which reports are shown and printed.
QFont ReportFont();

// What a print job asks for besides the lines.
struct ReportJob {
    QString title; // the job's name in the printer queue: the report's file name
    QPageLayout layout; // paper, orientation and margins of the printer setup
    QPageRanges pages; // the pages chosen, counted from 1; empty for all
    int copies = 1; // copies the program itself prints (those the printer does not)
    bool collate = true;
};

// The choices of the print dialog held by `printer`: its page layout, its page range
// and the copies its driver does not make itself.
ReportJob JobOf(const QPrinter& printer, const QString& title);

// Prints `lines` onto `device` in `font`'s family. The size is `font`'s unless the
// widest line needs a smaller one; below about 7 pt the job turns to the other
// orientation (the device's layout is changed for it) and takes the size that fits
// there. *note (when given) gets the sentence that tells the student so, or "".
// Returns false with the reason in *error.
bool PrintReport(QPagedPaintDevice& device, const QStringList& lines, const QFont& font, const ReportJob& job,
                 QString* note, QString* error);

// The same pages drawn into a PDF in memory and written to `pdfFile` as every
// whole file is (never through a link, into a FIFO or a device; a write that fails
// keeps the previous file). Returns false with the message naming the file in
// *error.
bool WriteReportPdf(const QStringList& lines, const QFont& font, const ReportJob& job, const QString& pdfFile,
                    QString* note, QString* error);

} // namespace fatigue::gui

/*
 * Turns a report's bytes into text lines and lays them out on a paged device, either a printer or
 * a PDF. ReportTextLines supplies the lines and JobOf the pages and copies asked for; PrintReport
 * then fixes the font size and orientation, from these the lines per page, and only then starts
 * painting. WriteReportPdf runs the same PrintReport on a PDF writer in memory, taking the page
 * layout from the job. Failures come back as false with a text in the optional error argument.
 */
#include "shell/ReportPrinting.h"

#include "numeric/Faults.h"
#include "report/Cp1251.h"
#include "report/FileAccess.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace fatigue::gui {
namespace {

// Below this size a printed report is hard to read: the page turns instead.
constexpr qreal kSmallestReadable = 7.0;

qreal WidestLine(const QStringList& lines, QFont font, qreal points, const QPaintDevice& device)
{
    // The font is a private copy, so the caller's size stays. Metrics are taken for the device,
    // which makes the result comparable with device.width().
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font, &device);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The largest size, up to `font`'s own and in steps of 0.1 pt, at which every line
// fits the device's printable width.
qreal FittingSize(const QStringList& lines, const QFont& font, const QPaintDevice& device)
{
    const qreal base = font.pointSizeF();
    const qreal width = device.width();
    const qreal widest = WidestLine(lines, font, base, device);
    if (widest <= width)
        return base;
    qreal size = std::floor(base * width / widest * 10) / 10;
    while (size > 1 && WidestLine(lines, font, size, device) > width)
        size -= 0.1;
    return size;
}

QString PointsText(qreal points) { return QLocale(QLocale::Russian).toString(points, 'f', 1); }

} // namespace

QStringList ReportTextLines(std::string_view bytes)
{
    // A report the program wrote is cp1251, which is almost never valid UTF-8 once
    // it holds Cyrillic; one an editor saved again as UTF-8 is read as such.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is converted to a QString, so this assignment must
    // come before hasError(). Stateless makes a sequence cut off at the end count as an error.
    QString asUtf8 = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    const bool isUtf8 = !utf8.hasError();
    auto decode = [&](size_t start, size_t length) {
        const std::string_view part = bytes.substr(start, length);
        return isUtf8 ? QString::fromUtf8(part.data(), qsizetype(part.size()))
                      : QString::fromStdString(FromCp1251(part));
    };
    QStringList lines;
    size_t start = 0;
    // CR LF, a lone CR and a lone LF each end one line. "a\r\n\r\nb\n" gives "a", "" and "b":
    // empty lines stay, and a final line end adds none. Neither byte occurs inside a multi-byte
    // UTF-8 character, so cutting before decoding splits no character.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines << decode(start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines << decode(start, bytes.size() - start);
    return lines;
}

QFont ReportFont()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    return font;
}

ReportJob JobOf(const QPrinter& printer, const QString& title)
{
    ReportJob job;
    job.title = title;
    job.layout = printer.pageLayout();
    // For any other range the job's pages stay empty, which PrintReport takes as all pages.
    if (printer.printRange() == QPrinter::PageRange)
        job.pages = printer.pageRanges();
    // A printer whose driver makes the copies gets the pages once.
    job.copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    job.collate = printer.collateCopies();
    return job;
}

bool PrintReport(QPagedPaintDevice& device, const QStringList& lines, const QFont& font, const ReportJob& job,
                 QString* note, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (note)
        note->clear();
    qreal size = FittingSize(lines, font, device);
    // Turning the page changes device.width() and height(), so the size is worked out again, and
    // this has to happen before the painter starts. A page already in landscape keeps its small
    // size.
    if (size < kSmallestReadable && device.pageLayout().orientation() == QPageLayout::Portrait) {
        device.setPageOrientation(QPageLayout::Landscape);
        size = FittingSize(lines, font, device);
        if (note)
            *note = QStringLiteral("Самая длинная строка отчета не помещается на лист в книжной ориентации шрифтом "
                                   "не меньше %1 пт: отчет напечатан на листе в альбомной ориентации шрифтом %2 пт.")
                        .arg(PointsText(kSmallestReadable), PointsText(size));
    }
    QFont printed(font);
    printed.setPointSizeF(size);
    const QFontMetricsF metrics(printed, &device);
    const qreal lineHeight = metrics.lineSpacing();
    // At least one line goes on a page, which also keeps the division below from dividing by zero.
    const int perPage = std::max(1, int(std::floor(device.height() / lineHeight)));
    // Rounds up: 130 lines at 60 a page give (130 + 59) / 60 = 3 pages. An empty report still has
    // one blank page.
    const int pageCount = std::max<int>(1, int((lines.size() + perPage - 1) / perPage));

    QList<int> chosen; // the pages to print, from 1
    for (int page = 1; page <= pageCount; ++page)
        if (job.pages.isEmpty() || job.pages.contains(page))
            chosen << page;
    if (chosen.isEmpty())
        return fail(QStringLiteral("В отчете %1 стр.: выбранных страниц в нем нет").arg(pageCount));
    QList<int> sequence;
    const int copies = std::max(1, job.copies);
    // Pages 1 and 2 in two copies: collated 1, 2, 1, 2; otherwise 1, 1, 2, 2.
    if (job.collate)
        for (int c = 0; c < copies; ++c)
            sequence << chosen;
    else
        for (int page : chosen)
            for (int c = 0; c < copies; ++c)
                sequence << page;

    QPainter painter;
    if (!painter.begin(&device))
        return fail(QStringLiteral("The printer could not be started"));
    // Resolved for the device, so the text is drawn at the size it was measured at.
    painter.setFont(QFont(printed, &device));
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        // Starting the painter already opened the first page.
        if (i > 0 && !device.newPage())
            return fail(QStringLiteral("The printer could not start a new page"));
        // With 60 lines a page, page 3 starts at index 120, and a report of 130 lines ends it at
        // 130. The drawing position is the baseline, hence the ascent added to put the first
        // line's top at the page's edge.
        const qsizetype first = qsizetype(sequence[i] - 1) * perPage;
        const qsizetype last = std::min<qsizetype>(lines.size(), first + perPage);
        for (qsizetype l = first; l < last; ++l)
            painter.drawText(QPointF(0, qreal(l - first) * lineHeight + metrics.ascent()), lines[l]);
    }
    if (!painter.end())
        return fail(QStringLiteral("The print job could not be finished"));
    return true;
}

bool WriteReportPdf(const QStringList& lines, const QFont& font, const ReportJob& job, const QString& pdfFile,
                    QString* note, QString* error)
{
    // Drawn into memory first: the toolkit never opens the file itself, so the
    // file is written with the program's own checks.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const std::string path = QFile::encodeName(pdfFile).toStdString();
    bool drawn = false;
    QString why;
    {
        // The block destroys the writer before the bytes are used. The resolution is set before
        // PrintReport, which measures in the device's units.
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setTitle(job.title);
        writer.setCreator(job.title);
        writer.setPageLayout(job.layout);
        drawn = PrintReport(writer, lines, font, job, note, &why);
    }
    // An empty result counts as a failure even when drawing reported success; why is then empty
    // and the general text stands in.
    if (!drawn || bytes.isEmpty()) {
        if (error)
            *error = QString::fromStdString(
                OutputFailure(path, why.isEmpty() ? std::string("отчет не удалось напечатать") : why.toStdString()));
        return false;
    }
    try {
        WriteWholeFile(path, std::string_view(bytes.constData(), size_t(bytes.size())));
    } catch (const OutputError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

} // namespace fatigue::gui

/*
 * Runs poppler's command-line tools and turns their standard output into fields and lines a test
 * can compare.
 */
#include "support/PdfText.h"

#include <QProcess>

namespace testing_support {

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // This is also false when the program cannot be started, so a missing tool gives an empty text
    // too.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfInfo(const QString& file, const QString& key)
{
    for (const QString& line : RunTool("pdfinfo", {file}).split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

QStringList PdfLines(const QString& file, const QStringList& extra)
{
    QStringList lines;
    for (const QString& line :
         RunTool("pdftotext", QStringList{"-layout"} + extra + QStringList{file, "-"}).split('\n')) {
        // pdftotext puts a form feed before the next page's first line, so it is cut from the
        // text.
        const QString text = QString(line).remove('\f').simplified();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

} // namespace testing_support

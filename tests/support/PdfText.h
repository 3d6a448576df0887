#pragma once
// What poppler's tools read from a PDF the program wrote (Qt Test programs only).
#include <QString>
#include <QStringList>

namespace testing_support {

// The standard output of `program` run with `args` ("" when it does not finish
// within half a minute).
QString RunTool(const QString& program, const QStringList& args);
// One field of pdfinfo: "Pages", "Page size", "Title".
QString PdfInfo(const QString& file, const QString& key);
// The printed lines (pdftotext -layout and `extra`, e.g. "-f 2 -l 2" for page 2),
// blanks inside a line taken as one, empty lines and page breaks dropped.
QStringList PdfLines(const QString& file, const QStringList& extra = {});

} // namespace testing_support

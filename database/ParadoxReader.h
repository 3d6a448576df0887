#pragma once
// The reader of Paradox tables over pxlib, a module of its own
// (fatigue-labs-paradox.so) so pxlib and the libraries it brings are loaded only when
// the fastener database is first read, not at every start of the program.
#include "database/ParadoxTable.h"

namespace fatigue {

// What the reader gives for one table.
struct TableContents {
    QList<TableField> fields;
    QList<QList<QVariant>> records;
};

struct ParadoxReader {
    // Reads the table `dbPath` (and its blob file) into *contents and checks that it
    // has the fields of `expected`; an empty string on success, otherwise the error
    // message naming the file. May throw std::bad_alloc.
    QString (*read)(const QString& dbPath, const QList<FieldSpec>& expected, TableContents* contents);
};

// The module's file beside the program and its one exported function, returning
// the reader: extern "C" const ParadoxReader* <entry>().
inline constexpr const char* kParadoxReaderFile = "fatigue-labs-paradox.so";
inline constexpr const char* kParadoxReaderEntry = "fatigue_paradox_reader";

// The message for a table that can't be read, naming its file.
QString WithFile(const QString& message, const QString& path);

} // namespace fatigue

#pragma once
// One Paradox table of the fastener database, read whole through pxlib (by the
// reader module of database/ParadoxReader.h): its field descriptions and every
// record, with text fields converted from cp1251 and the memo and graphic fields
// fetched from the table's blob file (the .mb beside the .db). The tables are small reference tables, so they are read
// once when opened and then kept in memory; the browser's grids are models over these records.
//
// Opening never trusts the file: every failure pxlib reports, a read beyond the end
// of a file, a header whose sizes the file can't hold, or fields other than the ones
// the browser expects, ends the opening with a message instead of a crash or a hang.
// So does a FIFO, a device or a folder in place of a file (never waited on), a file
// above 16 MiB (never read) and memory running out.
#include <QList>
#include <QString>
#include <QVariant>

namespace fatigue {

enum class FieldType { Alpha, Number, AutoInc, Memo, Graphic, Other };

// A field the browser relies on: its name, its type and, for a text field, its size.
struct FieldSpec {
    QString name;
    FieldType type;
    int size = 0; // characters of a text field; not checked for other types
};

// A field as the table's header describes it.
struct TableField {
    QString name;
    FieldType type = FieldType::Other;
    int size = 0; // bytes the field takes in a record
    int offset = 0; // where it starts in a record
};

// The index of the field called `name` (in any case), -1 when there is none.
int FieldIndexIn(const QList<TableField>& fields, const QString& name);

class ParadoxTable {
public:
    // Reads the table `dbPath` (and its blob file when it has memo or graphic fields)
    // and checks that it has the fields of `expected`. Returns an empty string on
    // success, otherwise the error message (pxlib's or the system's, with the file's
    // name); the table is then closed.
    QString open(const QString& dbPath, const QList<FieldSpec>& expected);
    void close();

    bool isOpen() const { return open_; }
    const QString& path() const { return path_; }
    const QList<TableField>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const; // -1 when the table has no such field
    int recordCount() const { return static_cast<int>(records_.size()); }

    // A field's value: QString for text and memo fields, double for numbers, int for
    // auto-increment fields, QByteArray (the picture's file data) for graphic fields;
    // a null QVariant for an empty field.
    QVariant value(int record, int field) const;
    QVariant value(int record, const QString& fieldName) const { return value(record, fieldIndex(fieldName)); }

private:
    bool open_ = false;
    QString path_;
    QList<TableField> fields_;
    QList<QList<QVariant>> records_;
};

} // namespace fatigue

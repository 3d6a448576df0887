/*
 * Keeps one table in memory. Opening has the reader module fill a local set of fields and records,
 * which moves into the members only when no error came back, so a table holds either a complete
 * reading or nothing. Lookups afterwards work on those lists alone.
 */
#include "database/ParadoxTable.h"

#include "database/ParadoxReader.h"
#include "report/ProgramModule.h"

#include <QDir>

#include <new>

namespace fatigue {

QString WithFile(const QString& message, const QString& path)
{
    return message + QStringLiteral("\nFile: ") + QDir::toNativeSeparators(path);
}

int FieldIndexIn(const QList<TableField>& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ParadoxTable::fieldIndex(const QString& name) const { return FieldIndexIn(fields_, name); }

QVariant ParadoxTable::value(int record, int field) const
{
    // The -1 that fieldIndex gives for an unknown name ends here as well, as a null value.
    if (record < 0 || record >= records_.size() || field < 0 || field >= fields_.size())
        return {};
    return records_[record][field];
}

void ParadoxTable::close()
{
    open_ = false;
    fields_.clear();
    records_.clear();
}

QString ParadoxTable::open(const QString& dbPath, const QList<FieldSpec>& expected)
{
    // Closing first means a failed reopening, including the early return below, leaves no records
    // of the earlier table; path_ still names the file tried.
    close();
    path_ = dbPath;
    QString error;
    try {
        std::string why;
        const auto* reader =
            static_cast<const ParadoxReader*>(LoadProgramModule(kParadoxReaderFile, kParadoxReaderEntry, &why));
        if (!reader)
            return WithFile(QString::fromStdString(why), dbPath);
        TableContents contents;
        error = reader->read(dbPath, expected, &contents);
        if (error.isEmpty()) {
            fields_ = std::move(contents.fields);
            records_ = std::move(contents.records);
            open_ = true;
        }
    } catch (const std::bad_alloc&) {
        error = WithFile(QStringLiteral("Not enough memory to read the table."), dbPath);
    }
    if (!error.isEmpty())
        close();
    return error;
}

} // namespace fatigue

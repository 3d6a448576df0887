#pragma once
// The three tables of the fastener database and their fields: the rivet standards
// (ost.db, the master), the dimensions of the rivets of each standard (param.db) and
// their designations and materials (prim.db). The browser checks an opened table
// against these; the generator of the tables creates them from these.
//
// Each detail table holds the number "N" of its standard in a floating-point field,
// the first field of its index: "Nt" in param.db (index "Num Tab") and "N1" in
// prim.db (index "N prim").
#include "database/ParadoxTable.h"

#include <QList>

namespace fatigue::fastenerdb {

struct Column {
    const char* name;
    FieldType type;
    int bytes; // bytes in a record: characters of a text field; 10 + the part kept in the record for a blob
};

inline const QList<Column> OstColumns = {
    {"N", FieldType::AutoInc, 4},
    {"Ost", FieldType::Alpha, 35},
    {"Text", FieldType::Memo, 50},
    {"Gr", FieldType::Graphic, 10},
};

inline const QList<Column> ParamColumns = {
    {"Num", FieldType::AutoInc, 4}, {"D", FieldType::Alpha, 5},   {"D1", FieldType::Alpha, 10},
    {"D2", FieldType::Alpha, 5},    {"D3", FieldType::Alpha, 5},  {"Db", FieldType::Alpha, 5},
    {"Db1", FieldType::Alpha, 5},   {"Hb", FieldType::Alpha, 5},  {"L", FieldType::Alpha, 5},
    {"R", FieldType::Alpha, 5},     {"R1", FieldType::Alpha, 5},  {"R2", FieldType::Alpha, 5},
    {"H", FieldType::Alpha, 5},     {"H1", FieldType::Alpha, 5},  {"B", FieldType::Alpha, 5},
    {"Lb", FieldType::Alpha, 15},   {"Nt", FieldType::Number, 8}, {"Text", FieldType::Memo, 50},
    {"Gr", FieldType::Graphic, 10},
};

inline const QList<Column> PrimColumns = {
    {"Num", FieldType::AutoInc, 4},     {"Oboz", FieldType::Alpha, 25}, {"Dz", FieldType::Alpha, 15},
    {"Material", FieldType::Alpha, 15}, {"N1", FieldType::Number, 8},
};

// The link of each detail table to the master's "N".
inline constexpr const char* MasterKey = "N";
inline constexpr const char* ParamLink = "Nt";
inline constexpr const char* PrimLink = "N1";

// What the browser requires of an opened table: every field with its type, text
// fields with their size.
inline QList<FieldSpec> Expected(const QList<Column>& columns)
{
    QList<FieldSpec> specs;
    for (const Column& c : columns)
        specs.append({QString::fromLatin1(c.name), c.type, c.type == FieldType::Alpha ? c.bytes : 0});
    return specs;
}

} // namespace fatigue::fastenerdb

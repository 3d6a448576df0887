#pragma once
// A read-only grid model over the records of one ParadoxTable: the columns the grid
// shows (a field each, with its caption), and, for a detail table, only the records
// whose link field holds the current master record's key.
#include "database/ParadoxTable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

namespace fatigue {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    TableModel(const ParadoxTable* table, QList<Column> columns, QObject* parent = nullptr);

    // Shows the table's records again, after it was opened or closed: all of them, or
    // for a detail model those of the current link value.
    void refresh();
    // Makes this a detail model: only records whose `field` equals `key` are shown;
    // a null key shows none.
    void setLink(const QString& field, const QVariant& key);

    int recordAt(int row) const; // the table's record shown in a row, -1 for none
    const QList<Column>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rebuild();

    const ParadoxTable* table_;
    QList<Column> columns_;
    QString linkField_;
    QVariant linkKey_;
    QList<int> rows_; // record numbers, in table order
};

} // namespace fatigue

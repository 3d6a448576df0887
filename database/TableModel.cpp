/*
 * Presents a table's records to a view as read-only text, either all of them or those whose link
 * field equals a key. rows_ maps each view row to a record number; refresh and setLink rebuild it
 * inside a model reset. The table is only pointed to, so it must outlive the model's use of it,
 * and refresh must follow its reopening or closing, or rows_ keeps record numbers of the old
 * contents.
 */
#include "database/TableModel.h"

namespace fatigue {

TableModel::TableModel(const ParadoxTable* table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns))
{
    rebuild();
}

void TableModel::refresh()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void TableModel::setLink(const QString& field, const QVariant& key)
{
    beginResetModel();
    linkField_ = field;
    linkKey_ = key;
    rebuild();
    endResetModel();
}

void TableModel::rebuild()
{
    rows_.clear();
    if (!table_->isOpen())
        return;
    const int link = linkField_.isEmpty() ? -1 : table_->fieldIndex(linkField_);
    // A link field the table lacks, or a null key, gives no rows rather than every record.
    if (!linkField_.isEmpty() && (link < 0 || linkKey_.isNull()))
        return;
    for (int r = 0; r < table_->recordCount(); ++r) {
        if (link >= 0) {
            // The key is the master's whole number, the link a floating-point field.
            const QVariant v = table_->value(r, link);
            // Compared as doubles, a key of 7 matches a stored 7.0. The null test comes first
            // because an empty link would convert to 0 and match a key of 0.
            if (v.isNull() || v.toDouble() != linkKey_.toDouble())
                continue;
        }
        rows_.append(r);
    }
}

int TableModel::recordAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : -1; }

int TableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= columns_.size())
        return {};
    const QVariant v = table_->value(recordAt(index.row()), columns_[index.column()].field);
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_[section].caption;
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(columns_[section].titleAlignment);
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace fatigue

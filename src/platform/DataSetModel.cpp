/*
 * Shows a data set in a Qt table view. SetDataSet connects the set's signals. Reset reads the row
 * and column counts inside one model reset. RowChanged turns a record or state change into either
 * a full reset or a repaint of one row. The counts are cached in m_rows and m_columns, so views
 * only see sizes change inside a reset; data and headerData check every index against those cached
 * counts before asking the set for a cell.
 */
#include "platform/DataSetModel.h"

TDataSetModel::TDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

void TDataSetModel::SetDataSet(TDataSet *dataSet)
{
    // Drops every connection from the old set to this model, so signals of a set no longer shown
    // cannot reset it.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (m_dataSet) {
        connect(m_dataSet, &TDataSet::DataSetChanged, this, &TDataSetModel::Reset);
        connect(m_dataSet, &TDataSet::RecordChanged, this, &TDataSetModel::RowChanged);
        connect(m_dataSet, &TDataSet::StateChanged, this, &TDataSetModel::RowChanged);
    }
    // Runs for a null set too, so views clear to zero rows and columns.
    Reset();
}

void TDataSetModel::Reset()
{
    beginResetModel();
    const bool open = m_dataSet && m_dataSet->Active();
    // A closed set shows no rows but keeps its columns, so the header still shows the field
    // labels.
    m_rows = open ? m_dataSet->RecordCount() : 0;
    m_columns = m_dataSet ? m_dataSet->FieldCount() : 0;
    endResetModel();
}

void TDataSetModel::RowChanged()
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    // A posted insert changes the row count; everything else changes one row.
    if (m_dataSet->RecordCount() != m_rows || m_dataSet->FieldCount() != m_columns) {
        Reset();
        return;
    }
    // With counts unchanged (say 10 rows, 3 columns) and current row 4, cells (4,0) to (4,2)
    // repaint; a current row outside 0..m_rows-1 repaints nothing.
    const int row = m_dataSet->CurrentRow();
    if (row >= 0 && row < m_rows)
        Q_EMIT dataChanged(index(row, 0), index(row, m_columns - 1));
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!m_dataSet || !index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_dataSet->DisplayTextAt(index.row(), index.column());
    if (role == Qt::EditRole)
        return m_dataSet->ValueAt(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const FieldClass c = m_dataSet->Field(index.column())->Class();
        if (c == FieldClass::TIntegerField || c == FieldClass::TFloatField)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    if (!m_dataSet || section < 0 || section >= m_columns)
        return {};
    TField *f = m_dataSet->Field(section);
    if (role == Qt::DisplayRole)
        return f->DisplayLabel();
    // The TField pointer is wrapped as void*; a reader casts it back to TField*.
    if (role == FieldRole)
        return QVariant::fromValue(static_cast<void *>(f));
    return {};
}

#pragma once
// A table model over a data set for Qt views: one row per record in the set's order,
// one column per field. Texts are made when a cell is painted, never stored.
#include "platform/DataSet.h"
#include <QAbstractTableModel>
#include <QPointer>

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The field object of a column (Qt::UserRole on the horizontal header).
    static constexpr int FieldRole = Qt::UserRole + 1;

    explicit TDataSetModel(QObject *parent = nullptr);
    void SetDataSet(TDataSet *dataSet);
    TDataSet *DataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Reset();
    void RowChanged();
    QPointer<TDataSet> m_dataSet;
    int m_rows = 0;
    int m_columns = 0;
};

#pragma once
// The sort dialog of the result grid: every sortable field with a direction (ascending,
// descending or none); the row order is the priority. Its result is the data set's
// client-side sort text, "Name ASC,Id DESC".
#include "ui/StringGridDlg.h"
#include <QStringList>
#include <functional>

class TDataSet;

class TSortFrm : public TStringGridDlg {
    Q_OBJECT
public:
    explicit TSortFrm(QWidget *parent = nullptr);

    // One row per field of the data set that holds sortable data (no memo or binary
    // fields), in field order; hidden fields too when allFields.
    void Fill(TDataSet *dataSet, bool allFields);
    // The fields with a direction, top row first: "Name ASC,Id DESC".
    QString SortString() const;
    // Gives the listed fields their directions and puts them on top in the text's order.
    void SetSortString(const QString &sort);
    // The same with captions and the shown directions: "名称 升序,编号 降序".
    QString SortLabels() const;

    // Cycles the selected row's direction: none, ascending, descending, none.
    void StringGrid1DblClick() override;

protected:
    void StringGrid1RowMoved(int from, int to) override;

private:
    void FormCreate();
    void SetDirection(int row, const QString &direction);
    QString JoinSorted(const std::function<QString(int row)> &item) const;
    // Parallel to the grid's rows, always in their order.
    QStringList m_names;
    QStringList m_directions; // "ASC", "DESC" or empty
};

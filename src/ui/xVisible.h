#pragma once
// The column chooser of the result grid: one row per column with a tick for the
// visible ones. It works on the caller's descriptors, so the caller reads the changed
// flags from its own list after OK.
#include "ui/StringGridDlg.h"
#include <QList>
#include <QString>

struct RColItem {
    int ColIndex = 0; // the column's place in the grid's column order
    QString ColCaption;
    bool ColVisible = false;
};
using RColItems = QList<RColItem>;

class TxVisibleFrm : public TStringGridDlg {
    Q_OBJECT
public:
    explicit TxVisibleFrm(RColItems &items, QWidget *parent = nullptr);

    void LoadColumns(RColItems &items);
    // A click on a row ticks or unticks it.
    void StringGrid1Click() override;
    // Writes each row's tick into its descriptor and closes with OK.
    void Button3Click() override;

protected:
    // A dragged row takes its descriptor along.
    void StringGrid1RowMoved(int from, int to) override;

private:
    RColItems *m_items = nullptr;
};

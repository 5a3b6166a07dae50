/*
 * Fills the grid dialog with one row per caller's column descriptor: its caption, plus a tick when
 * visible. It keeps a pointer to the caller's list, so row moves and OK both write into that list
 * directly.
 */
#include "ui/xVisible.h"
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
const QString kTick = QStringLiteral("√");
}

TxVisibleFrm::TxVisibleFrm(RColItems &items, QWidget *parent) : TStringGridDlg(parent)
{
    setObjectName(QStringLiteral("xVisibleFrm"));
    setWindowTitle(QStringLiteral("列选择"));
    Label1->hide();
    upBtn1->hide();
    downBtn1->hide();
    // A single click changes a row here, so the double-click hint would mislead.
    StringGrid1->setToolTip(QString());
    LoadColumns(items);
}

void TxVisibleFrm::LoadColumns(RColItems &items)
{
    m_items = &items;
    StringGrid1->setRowCount(0);
    for (const RColItem &item : items)
        AppendRow(item.ColCaption, item.ColVisible ? kTick : QString());
}

void TxVisibleFrm::StringGrid1Click()
{
    const int row = SelectedRow();
    if (row >= 0)
        SetValue(row, Value(row) == kTick ? QString() : kTick);
}

void TxVisibleFrm::Button3Click()
{
    // Bounded by both counts, so grid rows beyond the descriptor list are ignored.
    for (int row = 0; row < StringGrid1->rowCount() && row < m_items->size(); ++row)
        (*m_items)[row].ColVisible = Value(row) == kTick;
    accept();
}

void TxVisibleFrm::StringGrid1RowMoved(int from, int to)
{
    // Keeps descriptor order in step with the grid's row order, which Button3Click relies on when
    // matching rows by index.
    m_items->move(from, to);
}

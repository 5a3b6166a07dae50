/*
 * Provides a dialog with a two-column grid: a fixed caption and a value per row, up and down
 * buttons, confirm and cancel. Subclasses append rows and react through virtual hooks:
 * StringGrid1DblClick for double clicks, StringGrid1RowMoved after each reorder. MoveRow is the
 * only path that reorders rows, whether from the buttons or from dragging a caption. It calls the
 * hook so the subclass's data follows the grid, keeps the selection on the moved row and refreshes
 * the buttons. A viewport event filter handles the drag and the double click.
 */
#include "ui/StringGridDlg.h"
#include "ui/Guard.h"
#include "ui/a.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton *NewButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(75, 25);
    // Turning off autoDefault keeps a focused button from becoming the default that Enter would
    // press.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TStringGridDlg::TStringGridDlg(QWidget *parent) : QDialog(parent)
{
    // 宋体 9 pt where it exists; a CJK face of the desktop otherwise.
    QFont f = font();
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSize(9);
    setFont(f);
    resize(397, 361);

    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setToolTip(QStringLiteral("双击可改变当前值"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(120);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    // Cells are never edited in place; values change only through code such as the double-click
    // hook.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setShowGrid(true);
    // Mouse events reach the viewport, not the table widget itself, so the filter is installed
    // there.
    StringGrid1->viewport()->installEventFilter(this);

    upBtn1 = NewButton(this, "upBtn1", QStringLiteral("上移(&U)"));
    downBtn1 = NewButton(this, "downBtn1", QStringLiteral("下移(&D)"));
    Button3 = NewButton(this, "Button3", QStringLiteral("确定(&Y)"));
    Button4 = NewButton(this, "Button4", QStringLiteral("取消(&Q)"));
    Label1 = new QLabel(QStringLiteral("提示:双击空白处切换排序方式(升/降/无),单击上下移动键调整优先顺序"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setEnabled(false);
    Label1->setWordWrap(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(upBtn1);
    buttons->addWidget(downBtn1);
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    auto *top = new QHBoxLayout;
    top->addWidget(StringGrid1, 1);
    top->addLayout(buttons);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addLayout(top, 1);
    main->addWidget(Label1);

    connect(upBtn1, &QPushButton::clicked, this, Guard(this, [this] { UpBtn1Click(); }));
    connect(downBtn1, &QPushButton::clicked, this, Guard(this, [this] { DownBtn1Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guard(this, [this] { Button3Click(); }));
    // Cancel, also by Esc; Ctrl+Enter confirms.
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    SetDialogButtons(this, Button3, Button4);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, Guard(this, [this] { UpdateButtons(); }));
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guard(this, [this] { StringGrid1Click(); }));
    // With no rows yet, currentRow is -1 and both move buttons start disabled.
    UpdateButtons();
}

int TStringGridDlg::AppendRow(const QString &caption, const QString &value)
{
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    // The first column is fixed: it holds the caption and is not selected.
    auto *fixed = new QTableWidgetItem(caption);
    // Enabled but not selectable, so the current cell is always in column 1.
    fixed->setFlags(Qt::ItemIsEnabled);
    fixed->setBackground(palette().button());
    StringGrid1->setItem(row, 0, fixed);
    StringGrid1->setItem(row, 1, new QTableWidgetItem(value));
    // Only the first appended row gets selected; later rows leave the selection where it is.
    if (StringGrid1->currentRow() < 0)
        SelectRow(0);
    UpdateButtons();
    return row;
}

QString TStringGridDlg::Value(int row) const
{
    const QTableWidgetItem *item = StringGrid1->item(row, 1);
    // A row with no value item gives an empty string.
    return item ? item->text() : QString();
}

void TStringGridDlg::SetValue(int row, const QString &value)
{
    // The row must exist: its value item is used without a null check.
    StringGrid1->item(row, 1)->setText(value);
}

int TStringGridDlg::SelectedRow() const
{
    return StringGrid1->currentRow();
}

void TStringGridDlg::SelectRow(int row)
{
    if (row >= 0 && row < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(row, 1);
    UpdateButtons();
}

void TStringGridDlg::MoveRow(int from, int to)
{
    const int rows = StringGrid1->rowCount();
    // Equal or out-of-range rows change nothing and do not call the hook.
    if (from == to || from < 0 || to < 0 || from >= rows || to >= rows)
        return;
    // The selection stays on the row it was on.
    int selected = SelectedRow();
    // For example, with rows 0–4 and row 3 selected, moving 1 to 4 shifts the selection to 2.
    // Moving 4 to 1 with row 2 selected shifts it to 3.
    if (selected == from)
        selected = to;
    else if (from < selected && selected <= to)
        --selected;
    else if (to <= selected && selected < from)
        ++selected;
    // The items are taken out before removeRow, which would otherwise delete them, and are put
    // back at the new row.
    QTableWidgetItem *caption = StringGrid1->takeItem(from, 0);
    QTableWidgetItem *value = StringGrid1->takeItem(from, 1);
    StringGrid1->removeRow(from);
    StringGrid1->insertRow(to);
    StringGrid1->setItem(to, 0, caption);
    StringGrid1->setItem(to, 1, value);
    // Called after the grid is rearranged and before SelectRow, so the subclass's lists match the
    // rows when the buttons update.
    StringGrid1RowMoved(from, to);
    SelectRow(selected);
}

void TStringGridDlg::UpBtn1Click()
{
    const int row = SelectedRow();
    if (row > 0)
        MoveRow(row, row - 1);
}

void TStringGridDlg::DownBtn1Click()
{
    const int row = SelectedRow();
    if (row >= 0 && row + 1 < StringGrid1->rowCount())
        MoveRow(row, row + 1);
}

void TStringGridDlg::UpdateButtons()
{
    const int row = SelectedRow();
    upBtn1->setEnabled(row > 0);
    // Down is enabled only when a row exists below the selected one.
    downBtn1->setEnabled(row >= 0 && row + 1 < StringGrid1->rowCount());
}

bool TStringGridDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != StringGrid1->viewport())
        return QDialog::eventFilter(watched, event);
    // The cast is used only in the mouse cases below.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A press on a caption picks its row up.
        const QPoint pos = mouse->position().toPoint();
        if (mouse->button() != Qt::LeftButton || StringGrid1->columnAt(pos.x()) != 0)
            return false;
        m_dragRow = StringGrid1->rowAt(pos.y());
        if (m_dragRow >= 0)
            StringGrid1->viewport()->setCursor(Qt::SizeVerCursor);
        // A left press on the caption column is consumed even when it is below the last row;
        // m_dragRow is then -1, so no drag starts.
        return true;
    }
    case QEvent::MouseMove:
        // While a drag is running, moves are swallowed so the table does not change its selection.
        return m_dragRow >= 0;
    case QEvent::MouseButtonRelease: {
        if (m_dragRow < 0)
            return false;
        const int from = m_dragRow;
        m_dragRow = -1;
        StringGrid1->viewport()->unsetCursor();
        const int y = mouse->position().toPoint().y();
        int to = StringGrid1->rowAt(y);
        // A release outside the rows lands above the top (first row) or below the last row (last
        // row).
        if (to < 0)
            to = y < 0 ? 0 : StringGrid1->rowCount() - 1;
        // Guarded because this runs inside Qt's event handling and MoveRow calls the subclass's
        // hook.
        Guarded(this, [&] {
            // A release on the same row counts as a click and only selects it.
            if (to == from)
                SelectRow(from);
            else
                MoveRow(from, to);
        });
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const int row = StringGrid1->rowAt(mouse->position().toPoint().y());
        if (row >= 0)
            Guarded(this, [&] {
                SelectRow(row);
                StringGrid1DblClick();
            });
        // Double clicks are consumed even off the rows, so the table never reacts to them itself.
        return true;
    }
    default:
        return false;
    }
}

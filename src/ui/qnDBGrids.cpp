/*
 * A data grid widget: a QTableView over a TDataSetModel of the bound data set, with a row-number
 * indicator, banded rows, a popup menu and actions for sorting, choosing columns, saving the
 * layout and exporting. RebuildColumns fills m_columns with the model sections of the fields shown
 * as columns, in field order. m_widths remembers widths while sections are hidden, and the user
 * may drag columns into another on-screen order. The grid's current row and the data set's cursor
 * follow each other through CurrentChanged and currentRowChanged, with m_syncing stopping the
 * echo. Layouts are text lines such as "CODE=True80", stored in syscols under a key, and SetLayout
 * rebuilds the columns before applying one.
 */
#include "ui/qnDBGrids.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/SysUtils.h"
#include "platform/qnLib.h"
#include "services/qnProj.h"
#include "ui/GridExport.h"
#include "ui/Guard.h"
#include "ui/Sort.h"
#include "ui/qnCtrls.h"
#include "ui/xVisible.h"
#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Used when a field gives no display width, or when a hidden section has no remembered width.
constexpr int kDefaultColumnWidth = 75;
constexpr int kIndicatorWidth = 30;
// Background of the rows with an even index (0, 2, ...), that is the first, third and so on on
// screen.
const QColor kBandColor(255, 251, 240);

// The row indicator: each row's number, bold on the current row.
class TRowIndicator : public QHeaderView {
public:
    explicit TRowIndicator(QTableView *view) : QHeaderView(Qt::Vertical, view), m_view(view)
    {
        // Fixed row heights; clicks on the numbers select nothing.
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setHighlightSections(false);
    }

    QSize sizeHint() const override
    {
        // Wide enough for the largest number in bold, and never narrower than the indicator.
        QFont bold = font();
        bold.setBold(true);
        const int rows = model() ? model()->rowCount() : 0;
        // With 1234 rows the width is that of "1234" in bold plus 10 pixels. An empty model
        // measures "1", and the result is never under 30.
        const int text = QFontMetrics(bold).horizontalAdvance(QString::number(std::max(rows, 1))) + 10;
        return {std::max(kIndicatorWidth, text), defaultSectionSize()};
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        // Rows are numbered from 1.
        opt.text = QString::number(logicalIndex + 1);
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        QFont f = font();
        // Bold only on the current row. ViewCurrentChanged repaints the header so the bold follows
        // the cursor.
        f.setBold(m_view->currentIndex().row() == logicalIndex);
        // Saved and restored so the bold font does not carry over into other sections' painting.
        painter->save();
        painter->setFont(f);
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    }

private:
    QTableView *m_view;
};

class TGridDelegate : public QStyledItemDelegate {
public:
    TGridDelegate(const TqnGridcx *grid, QObject *parent) : QStyledItemDelegate(parent), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The grid adjusts each cell after the default style has filled the option (see DrawCell).
        m_grid->DrawCell(*option, index);
    }

private:
    const TqnGridcx *m_grid;
};

// Lines of a stored layout as the platform's string lists read a text: the last line
// break ends the last line rather than starting an empty one.
QStringList LayoutLines(const QString &text)
{
    // Any break style splits: "a\r\nb\r\n" gives "a", "b", "" and the trailing empty line is
    // dropped.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString LineName(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    // A line without '=' has no name, so it matches no field.
    return eq < 0 ? QString() : line.left(eq);
}

// The value stored under a name (the first line of that name, any case); empty when none.
QString LineValue(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines)
        if (LineName(line).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(name.size() + 1);
    return {};
}

} // namespace

TqnGridcx::TqnGridcx(QWidget *owner) : QWidget(owner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("View"));
    layout->addWidget(m_view);
    // Focus given to the grid goes to the view.
    setFocusProxy(m_view);

    m_view->setVerticalHeader(new TRowIndicator(m_view));
    // Cells are never edited in place by the user.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(false);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setCornerButtonEnabled(false);
    m_view->setItemDelegate(new TGridDelegate(this, m_view));
    // Every row has the same height: sizing rows to their contents freezes large results.
    QHeaderView *rows = m_view->verticalHeader();
    // Row height is the font height plus 6 pixels, and never under the font height plus 2.
    rows->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    rows->setMinimumSectionSize(m_view->fontMetrics().height() + 2);
    // The indicator starts hidden; SetIndicatorVisible shows it.
    rows->setVisible(false);
    QHeaderView *columns = m_view->horizontalHeader();
    // Dragged columns change only visual indexes; OrderedSections reads the order back from them.
    columns->setSectionsMovable(true);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(10);
    // A QAbstractButton found among the view's children gets this filter, which paints its
    // caption.
    if (auto *corner = m_view->findChild<QAbstractButton *>())
        corner->installEventFilter(this);

    m_dataSource = new TDataSetModel(this);
    m_view->setModel(m_dataSource);
    connect(m_dataSource, &QAbstractItemModel::modelReset, this, Guard(this, [this] { ModelReset(); }));
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guard(this, [this](const QModelIndex &current) { ViewCurrentChanged(current); }));
    connect(m_view, &QAbstractItemView::clicked, this,
            Guard(this, [this](const QModelIndex &index) { CellClicked(index); }));
    // The delegate's commitData is passed on to OnEditChanged.
    connect(m_view->itemDelegate(), &QAbstractItemDelegate::commitData, this, Guard(this, [this] {
        if (OnEditChanged)
            OnEditChanged(this);
    }));
    // The viewport's double-clicks are caught in eventFilter.
    m_view->viewport()->installEventFilter(this);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            Guard(this, [this](const QPoint &pos) { ShowPopup(pos); }));

    m_popup = new TqnPopupMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenuQn"));
    BuildPopupMenu();

    struct ActionDef {
        QAction *TqnGridcx::*member;
        const char *name;
        QString caption;
        void (TqnGridcx::*run)();
    };
    // ActionExport has no handler, so triggering it runs nothing here.
    const ActionDef actions[] = {
        {&TqnGridcx::m_actionExport, "ActionExport", QStringLiteral("导出"), nullptr},
        {&TqnGridcx::m_actionExport2Excel, "ActionExport2Excel", QStringLiteral("导出到Excel文档"), &TqnGridcx::ExportToExcel},
        {&TqnGridcx::m_actionExport2Html, "ActionExport2Html", QStringLiteral("导出到Html网页文件"), &TqnGridcx::ExportToHtml},
        {&TqnGridcx::m_actionColVisible, "ActionColVisible", QStringLiteral("列选择"), &TqnGridcx::ChooseColumns},
        {&TqnGridcx::m_actionTableStyleSave, "ActionTableStyleSave", QStringLiteral("保存表格样式"), &TqnGridcx::SaveTableStyle},
        {&TqnGridcx::m_actionSort, "ActionSort", QStringLiteral("排序"), &TqnGridcx::SortRows},
    };
    for (const ActionDef &def : actions) {
        auto *action = new QAction(def.caption, this);
        action->setObjectName(QLatin1String(def.name));
        if (def.run)
            connect(action, &QAction::triggered, this, Guard(this, [this, run = def.run] { (this->*run)(); }));
        // Each action is stored in its member through the pointer to member.
        this->*def.member = action;
    }
}

TqnGridcx::~TqnGridcx() = default;

void TqnGridcx::BuildPopupMenu()
{
    struct Item {
        QString caption; // "-" is a separator
        void (TqnGridcx::*run)();
    };
    const Item items[] = {
        {QStringLiteral("排序"), &TqnGridcx::SortRows},
        {QStringLiteral("-"), nullptr},
        {QStringLiteral("列选择"), &TqnGridcx::ChooseColumns},
        {QStringLiteral("保存表格样式"), &TqnGridcx::SaveTableStyle},
        {QStringLiteral("-"), nullptr},
        {QStringLiteral("导出到Excel文档"), &TqnGridcx::ExportToExcel},
        {QStringLiteral("导出到Html网页文件"), &TqnGridcx::ExportToHtml},
    };
    // Emptied first, so building again does not repeat items.
    m_popup->ClearItems();
    for (const Item &item : items) {
        std::function<void()> click;
        if (item.run)
            click = [this, run = item.run] { (this->*run)(); };
        // Each item is appended in list order; the "-" captions become separators, and their click
        // function stays empty.
        m_popup->AddCommand(item.caption, false, click);
    }
}

void TqnGridcx::SetDataSet(TDataSet *dataSet)
{
    // Drops only this grid's connections to the previous data set.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet)
        connect(dataSet, &TDataSet::CurrentChanged, this, &TqnGridcx::DataSetCurrentChanged);
    // The model takes the set; its reset runs ModelReset, which builds the columns.
    m_dataSource->SetDataSet(dataSet);
}

int TqnGridcx::SelectedCount() const
{
    // With single selection of whole rows this is 0 or 1.
    return int(m_view->selectionModel()->selectedRows().size());
}

int TqnGridcx::RowCount() const
{
    return m_dataSource->rowCount();
}

bool TqnGridcx::IndicatorVisible() const
{
    // isHidden reads the header's own flag, so the answer holds while the grid itself is not
    // shown.
    return !m_view->verticalHeader()->isHidden();
}

void TqnGridcx::SetIndicatorVisible(bool visible)
{
    m_view->verticalHeader()->setVisible(visible);
}

// ---- columns -------------------------------------------------------------------------

QStringList TqnGridcx::FieldNames() const
{
    // Compared with m_builtFor to tell a result with other fields. Empty without a data set.
    QStringList names;
    if (m_dataSet)
        for (int f = 0; f < m_dataSet->FieldCount(); ++f)
            names << m_dataSet->Field(f)->FieldName();
    return names;
}

std::vector<int> TqnGridcx::OrderedSections() const
{
    std::vector<int> order = m_columns;
    const QHeaderView *h = m_view->horizontalHeader();
    // Sorts the sections by on-screen position: m_columns {0, 2, 5} with section 5 dragged to the
    // front gives {5, 0, 2}.
    std::sort(order.begin(), order.end(), [h](int a, int b) { return h->visualIndex(a) < h->visualIndex(b); });
    return order;
}

TField *TqnGridcx::ColumnField(int column) const
{
    const int section = Section(column);
    // Null without a data set or for a section past the last field.
    return m_dataSet && section < m_dataSet->FieldCount() ? m_dataSet->Field(section) : nullptr;
}

QString TqnGridcx::ColumnCaption(int column) const
{
    TField *f = ColumnField(column);
    return f ? f->DisplayLabel() : QString();
}

bool TqnGridcx::ColumnVisible(int column) const
{
    return !m_view->horizontalHeader()->isSectionHidden(Section(column));
}

void TqnGridcx::SetColumnVisible(int column, bool visible)
{
    QHeaderView *h = m_view->horizontalHeader();
    const int section = Section(column);
    // Nothing to do in the same state; hiding again would overwrite the remembered width with the
    // hidden section's size.
    if (visible == !h->isSectionHidden(section))
        return;
    if (!visible) {
        // The width is kept before hiding, so showing the column restores it.
        m_widths[section] = h->sectionSize(section);
        h->setSectionHidden(section, true);
    } else {
        h->setSectionHidden(section, false);
        h->resizeSection(section, m_widths.value(section, kDefaultColumnWidth));
    }
}

int TqnGridcx::ColumnWidth(int column) const
{
    const int section = Section(column);
    const QHeaderView *h = m_view->horizontalHeader();
    // A hidden column reports its remembered width, so Layout stores the width that showing it
    // would restore.
    return h->isSectionHidden(section) ? m_widths.value(section, kDefaultColumnWidth) : h->sectionSize(section);
}

void TqnGridcx::SetColumnWidth(int column, int width)
{
    QHeaderView *h = m_view->horizontalHeader();
    const int section = Section(column);
    // Raised to the header's minimum (10). Stored also for a hidden column, so it takes effect
    // when shown.
    width = std::max(width, h->minimumSectionSize());
    m_widths[section] = width;
    if (!h->isSectionHidden(section))
        h->resizeSection(section, width);
}

void TqnGridcx::MoveColumn(int column, int position)
{
    const std::vector<int> order = OrderedSections();
    // Only position is clamped; column must already be in range. Both index order, the columns by
    // on-screen rank.
    position = std::clamp(position, 0, int(order.size()) - 1);
    QHeaderView *h = m_view->horizontalHeader();
    // Moves the section at rank column to where the section at rank position is: with order {5, 0,
    // 2}, MoveColumn(2, 0) puts section 2 in front.
    h->moveSection(h->visualIndex(order[size_t(column)]), h->visualIndex(order[size_t(position)]));
}

void TqnGridcx::RebuildColumns(bool visible)
{
    QHeaderView *h = m_view->horizontalHeader();
    m_columns.clear();
    m_widths.clear();
    // Records which fields these columns were made for.
    m_builtFor = FieldNames();
    const int sections = m_dataSource->columnCount();
    // Only fields the model has sections for can get a column.
    const int fields = m_dataSet ? std::min(sections, m_dataSet->FieldCount()) : 0;
    for (int f = 0; f < fields; ++f)
        if (m_dataSet->Field(f)->Visible())
            m_columns.push_back(f);
    // The view's columns come first in field order; the fields without a column stay
    // hidden behind them.
    for (size_t i = 0; i < m_columns.size(); ++i)
        h->moveSection(h->visualIndex(m_columns[i]), int(i));
    for (int s = 0; s < sections; ++s)
        h->setSectionHidden(s, true);
    for (int s : m_columns) {
        const int w = m_dataSet->Field(s)->DisplayWidth();
        // A field's DisplayWidth of 0 or less gives the default 75.
        m_widths[s] = w > 0 ? w : kDefaultColumnWidth;
        // With visible false all columns stay hidden, and SetLayout shows those its lines name.
        if (visible) {
            h->setSectionHidden(s, false);
            h->resizeSection(s, m_widths[s]);
        }
    }
}

QString TqnGridcx::Layout() const
{
    QString text;
    for (int c = 0; c < ColumnCount(); ++c) {
        TField *f = ColumnField(c);
        // One line per column: a field CODE shown at 80 pixels gives "CODE=True80", and a hidden
        // one of 60 gives "CODE=False60".
        text += (f ? f->FieldName() : QString()) + u'=' +
                (ColumnVisible(c) ? QLatin1String("True") : QLatin1String("False")) +
                QString::number(ColumnWidth(c)) + QLatin1String("\r\n");
    }
    return text;
}

void TqnGridcx::SetLayout(const QString &layout)
{
    if (layout.isEmpty()) {
        // No layout gives the default columns, all shown.
        RebuildColumns(true);
        return;
    }
    // Built hidden, so a column with no line in the layout stays hidden.
    RebuildColumns(false);
    const QStringList lines = LayoutLines(layout);
    // A layout that does not fit is applied up to the point where it fails.
    try {
        // Whatever raises (a width that is no number, for one) stops here; the columns already set
        // keep their state.
        for (int c = 0; c < ColumnCount(); ++c) {
            QString value = LineValue(lines, ColumnField(c)->FieldName());
            if (value.isEmpty())
                continue;
            // "True" is looked for in that case only, but both words are removed in any case.
            // "True120" shows the column at 120; "False60" hides it and remembers 60.
            SetColumnVisible(c, value.contains(QLatin1String("True")));
            value.remove(QLatin1String("True"), Qt::CaseInsensitive).remove(QLatin1String("False"), Qt::CaseInsensitive);
            SetColumnWidth(c, StrToInt(value));
        }
        // The stored order, last line first, so each column lands on its line's number.
        // Lines of fields that are gone do not count, so they leave no gap.
        QStringList placed;
        // Names in layout order that match a current column: lines A, GONE, B give A, B, so B is
        // meant for position 1, not 2.
        for (const QString &line : lines) {
            const QString name = LineName(line);
            for (int c = 0; c < ColumnCount(); ++c)
                if (ColumnField(c)->FieldName() == name) {
                    placed << name;
                    break;
                }
        }
        // Last first: B is moved to position 1, then A to 0.
        for (int i = int(placed.size()) - 1; i >= 0; --i)
            for (int c = 0; c < ColumnCount(); ++c)
                if (ColumnField(c)->FieldName() == placed[i]) {
                    MoveColumn(c, i);
                    break;
                }
    } catch (const Exception &) {
    }
}

bool TqnGridcx::LoadLayout(int keyId)
{
    // The layout is column F06 of the syscols row whose F02 is the key; found means at least one
    // row.
    const bool found = DbRecordSet.Open(QStringLiteral("select F06 from syscols where F02=:KeyId"),
                                        {DBParam(QStringLiteral("KeyId"), keyId)}) > 0;
    const QString text = found ? DbRecordSet.DataSet()->FieldByName(QStringLiteral("F06"))->AsString() : QString();
    // The query is closed before SetLayout runs; no row gives the empty text and so the default
    // columns.
    DbRecordSet.Close();
    SetLayout(text);
    return found;
}

bool TqnGridcx::SaveLayout(int keyId)
{
    const bool exists = DbRecordSet.Open(QStringLiteral("select 1 from syscols where F02=:Id"),
                                         {DBParam(QStringLiteral("Id"), keyId)}) == 1;
    DbRecordSet.Close();
    // Updates when exactly one row exists and inserts otherwise; the layout text is taken at this
    // moment.
    const int rows = exists ? Db.ExecSQL(QStringLiteral("update syscols set F06=:Value where F02=:KeyId"),
                                         {DBParam(QStringLiteral("Value"), Layout()), DBParam(QStringLiteral("KeyId"), keyId)})
                            : Db.ExecSQL(QStringLiteral("insert into syscols (F02,F06) values (:Id, :S)"),
                                         {DBParam(QStringLiteral("Id"), keyId), DBParam(QStringLiteral("S"), Layout())});
    // Success only when exactly one row was written.
    return rows == 1;
}

void TqnGridcx::SaveTableStyle()
{
    CurrentOperator.CheckRight(10006, true);
    // The grid's m_tag is the key of its stored layout; the message shows only on success.
    if (SaveLayout(m_tag))
        ShowInfo(QStringLiteral("列样式保存成功."));
}

void TqnGridcx::ChooseColumns()
{
    CurrentOperator.CheckRight(10008, true);
    RColItems items;
    // One item per column in column order, with its caption and visibility; the items are read
    // back after the dialog is accepted.
    for (int c = 0; c < ColumnCount(); ++c)
        items.append({c, ColumnCaption(c), ColumnVisible(c)});
    TxVisibleFrm dialog(items, this);
    if (Modal::Exec(&dialog) != QDialog::Accepted)
        return;
    for (const RColItem &item : items)
        if (item.ColIndex >= 0 && item.ColIndex < ColumnCount())
            SetColumnVisible(item.ColIndex, item.ColVisible);
}

void TqnGridcx::SortRows()
{
    if (!CheckDataSetOpen())
        return;
    TSortFrm dialog(this);
    // The dialog starts from the data set's fields and current sort string; an accepted dialog's
    // sort string is applied.
    dialog.Fill(m_dataSet, true);
    dialog.SetSortString(m_dataSet->Sort());
    if (Modal::Exec(&dialog) == QDialog::Accepted)
        m_dataSet->SetSort(dialog.SortString());
}

bool TqnGridcx::CheckDataSetOpen()
{
    if (!m_dataSet) {
        ShowInfo(QStringLiteral("系统错误: 没有为TqnGridcx.DataSource指定DataSet对象,请与作者联系!"));
        return false;
    }
    if (!m_dataSet->Active()) {
        ShowInfo(QStringLiteral("系统提示: 请先打开数据再操作!"));
        return false;
    }
    return true;
}

void TqnGridcx::PopupUnder(QWidget *control)
{
    // Opens just below the control's bottom-left corner; a null control shows nothing.
    if (control)
        m_popup->popup(control->mapToGlobal(QPoint(0, control->height())));
}

void TqnGridcx::ShowPopup(const QPoint &pos)
{
    m_popup->popup(m_view->viewport()->mapToGlobal(pos));
}

void TqnGridcx::DrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Selected cells keep the selection colour; other even-index rows get the band.
    if (!(option.state & QStyle::State_Selected) && index.row() % 2 == 0)
        option.backgroundBrush = kBandColor;
}

// ---- export --------------------------------------------------------------------------

void TqnGridcx::Export(TGridExport &target)
{
    // Visible columns in column index order, each with its field section and caption.
    std::vector<int> fields;
    QStringList captions;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c)) {
            fields.push_back(Section(c));
            captions << ColumnCaption(c);
        }
    target.Header(captions);
    // The view is not told of every step; the cursor goes back where it was, also on failure.
    TDataSet *ds = m_dataSet;
    // Controls are disabled while the cursor runs over every record; the guard restores the
    // position and re-enables them on any exit, a raised error included.
    ds->DisableControls();
    const int recNo = ds->RecNo();
    auto restore = qScopeGuard([ds, recNo] {
        try {
            // A position of 0 or less is not restored. A failing move is ignored, so
            // EnableControls always runs.
            if (recNo > 0)
                ds->SetRecNo(recNo);
        } catch (const Exception &) {
        }
        ds->EnableControls();
    });
    ds->First();
    QStringList texts;
    // One buffer, refilled for each record and handed to Row.
    texts.resize(qsizetype(fields.size()));
    for (int r = 0, n = ds->RecordCount(); r < n; ++r) {
        for (size_t i = 0; i < fields.size(); ++i)
            texts[qsizetype(i)] = ds->Field(fields[i])->DisplayText();
        target.Row(texts);
        ds->Next();
    }
}

bool TqnGridcx::WriteExport(const QString &path, const std::function<std::unique_ptr<TGridExport>()> &open)
{
    try {
        // Errors from opening the target are reported the same way; only EExportError is caught,
        // the others go on to the caller.
        auto target = open();
        Export(*target);
        target->Finish();
        return true;
    } catch (const EExportError &e) {
        // The file and the system's reason: a full disk or a read-only folder is the
        // user's to mend, not a defect to report.
        Modal::Message(this, Modal::Icon::Critical, Modal::AppTitle(), e.Message(), QMessageBox::Ok);
        return false;
    }
}

QString TqnGridcx::AskExportFile(const QString &caption, const QString &filter, const QString &suffix)
{
    // Empty when the right check or the open data set check fails, or when the user picks no file.
    CurrentOperator.CheckRight(10004, true);
    if (!CheckDataSetOpen())
        return {};
    return WithDefaultSuffix(Modal::SaveFileName(this, caption, QString(), filter), suffix);
}

void TqnGridcx::ExportToExcel()
{
    const QString path = AskExportFile(QStringLiteral("导出到Excel文档"), QStringLiteral("Excel 文档(*.xlsx)"),
                                       QStringLiteral("xlsx"));
    if (path.isEmpty())
        return;
    // Widths of the visible columns in the same order Export takes its fields, so each width
    // belongs to its column.
    QList<int> widths;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            widths << ColumnWidth(c);
    if (!WriteExport(path, [&] { return NewXlsxExport(path, widths); }))
        return;
    // A file that cannot be opened after a good export gets this message.
    if (!OpenExportedFile(path))
        Modal::Message(this, Modal::Icon::Critical, Modal::AppTitle(), QStringLiteral("Excel 没有正确安装!"),
                       QMessageBox::Ok);
}

void TqnGridcx::ExportToHtml()
{
    const QString path = AskExportFile(QStringLiteral("导出到Html网页文件"), QStringLiteral("网页文件(*.htm *.html)"),
                                       QStringLiteral("html"));
    if (path.isEmpty())
        return;
    if (!WriteExport(path, [&] { return NewHtmlExport(path); }))
        return;
    const QString question =
        QStringLiteral("\r\n导出成功, 共 %1 条记录,是否现在就打开?    ").arg(m_dataSet->RecordCount());
    if (Modal::Message(this, Modal::Icon::Question, Modal::AppTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) ==
        QMessageBox::Ok)
        OpenExportedFile(path);
}

// ---- cursor and events ---------------------------------------------------------------

void TqnGridcx::ModelReset()
{
    // A result with other fields than the columns were made for gets fresh columns.
    if (FieldNames() != m_builtFor)
        RebuildColumns(true);
    // Runs after every reset, columns rebuilt or not.
    ShowCurrentRow();
}

void TqnGridcx::ShowCurrentRow()
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    const int row = m_dataSet->CurrentRow();
    // No current record, or a row the model lacks: the view is left as it is.
    if (row < 0 || row >= m_dataSource->rowCount())
        return;
    // The current column is kept; with none, the leftmost on-screen column, or 0 without columns.
    int column = m_view->currentIndex().column();
    if (column < 0) {
        const std::vector<int> order = OrderedSections();
        column = order.empty() ? 0 : order.front();
    }
    // Set while the view moves, so ViewCurrentChanged does not move the data set back; restored
    // when the function returns.
    QScopedValueRollback guard(m_syncing, true);
    m_view->setCurrentIndex(m_dataSource->index(row, column));
}

void TqnGridcx::DataSetCurrentChanged()
{
    // Cursor moves made by the view itself are ignored.
    if (!m_syncing)
        ShowCurrentRow();
}

void TqnGridcx::ViewCurrentChanged(const QModelIndex &current)
{
    // Repaints the indicator, so the bold number follows the current row.
    m_view->verticalHeader()->viewport()->update();
    if (!m_syncing && current.isValid() && m_dataSet && m_dataSet->Active()) {
        try {
            QScopedValueRollback guard(m_syncing, true);
            // Records count from 1: view row 0 is record 1.
            m_dataSet->SetRecNo(current.row() + 1);
        } catch (...) {
            // The cursor could not move (a pending edit failed): the view goes back to it.
            ShowCurrentRow();
            throw;
        }
    }
    // Called on every change, also those made by ShowCurrentRow.
    if (OnSelectChanged)
        OnSelectChanged(current.isValid());
}

void TqnGridcx::CellClicked(const QModelIndex &index)
{
    // The model's column index is the field index.
    if (OnCellClick && m_dataSet && index.column() < m_dataSet->FieldCount())
        OnCellClick(m_dataSet->Field(index.column()));
}

void TqnGridcx::ViewDoubleClicked()
{
    QPointer<TqnGridcx> self(this);
    if (OnDblClick)
        OnDblClick(this);
    // self is checked after OnDblClick, so OnCellDblClick is not reached once the grid is gone.
    if (!self || !OnCellDblClick)
        return;
    const int column = m_view->currentIndex().column();
    // Null without a data set or current column.
    OnCellDblClick(m_dataSet && column >= 0 && column < m_dataSet->FieldCount() ? m_dataSet->Field(column) : nullptr);
}

bool TqnGridcx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Guarded(this, [this] { ViewDoubleClicked(); });
        // A handled left double-click is consumed, so the view does not handle it too.
        return true;
    }
    // Besides the viewport only the corner button is filtered, so any other paint event here is
    // the corner's.
    if (event->type() == QEvent::Paint && watched != m_view->viewport()) {
        // The indicator's header cell.
        auto *corner = static_cast<QWidget *>(watched);
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        // The button is disabled (it would select all rows); its caption is not greyed.
        opt.palette.setCurrentColorGroup(QPalette::Active);
        // Drawn enabled and raised whatever the button's own state.
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        opt.rect = corner->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = QStringLiteral("NO");
        opt.textAlignment = Qt::AlignCenter;
        QStylePainter painter(corner);
        painter.setFont(m_view->verticalHeader()->font());
        painter.drawControl(QStyle::CE_Header, opt);
        return true;
    }
    // Every other event goes on to the watched object.
    return QWidget::eventFilter(watched, event);
}

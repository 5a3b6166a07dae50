/*
 * Backs the sort dialog's grid with two lists, m_names and m_directions, kept parallel to its
 * rows. Fill appends rows. SetSortString parses the sort text and reorders rows through MoveRow,
 * whose StringGrid1RowMoved callback keeps both lists in step. SortString and SortLabels read back
 * the rows that have a direction, top to bottom. kDirections maps each code to its label, and its
 * order is the double-click cycle.
 */
#include "ui/Sort.h"
#include "platform/DataSet.h"
#include <QTableWidget>

namespace {

struct Direction {
    QString code;  // as the sort text writes it
    QString label; // as the grid shows it
};

// In the order a double click cycles through them.
const Direction kDirections[] = {
    {QString(), QString()},
    {QStringLiteral("ASC"), QStringLiteral("升序")},
    {QStringLiteral("DESC"), QStringLiteral("降序")},
};

int DirectionIndex(const QString &code)
{
    for (int i = 0; i < int(std::size(kDirections)); ++i)
        if (kDirections[i].code == code)
            return i;
    // An unknown code maps to 0, "none". SetSortString relies on this to skip an item such as
    // "Name FOO".
    return 0;
}

} // namespace

TSortFrm::TSortFrm(QWidget *parent) : TStringGridDlg(parent)
{
    setObjectName(QStringLiteral("SortFrm"));
    setWindowTitle(QStringLiteral("排序"));
    FormCreate();
}

void TSortFrm::FormCreate()
{
    m_names.clear();
    m_directions.clear();
}

void TSortFrm::Fill(TDataSet *dataSet, bool allFields)
{
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField *f = dataSet->Field(i);
        // Memo and binary fields are left out; when allFields is false, hidden fields are left out
        // too.
        if (f->IsBlob() || (!allFields && !f->Visible()))
            continue;
        m_names << f->FieldName();
        m_directions << QString();
        // The value column starts empty, which means no direction.
        AppendRow(f->DisplayLabel(), QString());
    }
}

void TSortFrm::SetDirection(int row, const QString &direction)
{
    m_directions[row] = direction;
    SetValue(row, kDirections[DirectionIndex(direction)].label);
}

void TSortFrm::SetSortString(const QString &sort)
{
    int placed = 0;
    for (const QString &item : sort.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        QString name = words[0];
        // Square brackets around a field name are dropped, so "[Name]" matches the field Name.
        name.remove(u'[').remove(u']');
        // A field without a direction sorts ascending, as the data set reads it.
        const QString direction = words.size() > 1 ? words[1].toUpper() : QStringLiteral("ASC");
        // The search runs from the last row up, and names compare case-insensitively.
        int row = int(m_names.size()) - 1;
        while (row >= 0 && m_names[row].compare(name, Qt::CaseInsensitive) != 0)
            --row;
        if (row < 0 || DirectionIndex(direction) == 0)
            continue;
        SetDirection(row, direction);
        // placed counts the rows already put on top. For rows Name(0) and Id(1), the text "Id
        // DESC,Name" moves Id to row 0. Name is then at row 1 = placed, and MoveRow(1, 1) does
        // nothing. A name found above placed was already listed earlier in the text and stays
        // where it is.
        if (row >= placed)
            MoveRow(row, placed++);
    }
}

QString TSortFrm::JoinSorted(const std::function<QString(int row)> &item) const
{
    QStringList items;
    for (int row = 0; row < m_names.size(); ++row)
        if (!m_directions[row].isEmpty())
            items << item(row);
    return items.join(u',');
}

QString TSortFrm::SortString() const
{
    return JoinSorted([this](int row) { return m_names[row] + u' ' + m_directions[row]; });
}

QString TSortFrm::SortLabels() const
{
    // Captions come from the fixed first column and labels from the value column.
    return JoinSorted([this](int row) { return StringGrid1->item(row, 0)->text() + u' ' + Value(row); });
}

void TSortFrm::StringGrid1DblClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Wraps through the table: "ASC" (1) becomes "DESC" (2), and "DESC" becomes 0, the empty code.
    const int next = (DirectionIndex(m_directions[row]) + 1) % int(std::size(kDirections));
    SetDirection(row, kDirections[next].code);
}

void TSortFrm::StringGrid1RowMoved(int from, int to)
{
    // QList::move gives the same order that MoveRow's remove and insert give the grid.
    m_names.move(from, to);
    m_directions.move(from, to);
}

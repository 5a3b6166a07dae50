#pragma once
// Helpers of the administration tests: the stored rows of tables, as text.
#include "data/RecordSets.h"
#include "dbtool/DbTool.h"
#include <QStringList>

namespace AdminFixture {

// Every row of the table as "table: cell|cell|...", in key order.
inline QStringList Rows(const QString &table)
{
    QStringList rows;
    TRecordSet set;
    set.Open(QStringLiteral("select * from [%1] order by 1, 2").arg(table));
    TDataSet *ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStringList cells;
        for (int i = 0; i < ds->FieldCount(); ++i)
            cells << (ds->Field(i)->IsNull() ? QStringLiteral("<null>") : ds->Field(i)->AsString());
        rows << table + QStringLiteral(": ") + cells.join(u'|');
    }
    return rows;
}

// Every row of every table of the system.
inline QStringList AllRows()
{
    QStringList rows;
    for (const QString &table : DbTool::Tables())
        rows << Rows(table);
    return rows;
}

inline int Count(const QString &table)
{
    TRecordSet set;
    set.Open(QStringLiteral("select count(*) from [%1]").arg(table));
    return set.DataSet()->Field(0)->AsInteger();
}

} // namespace AdminFixture

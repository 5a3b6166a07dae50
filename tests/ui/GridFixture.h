#pragma once
// A small route result held in memory for the grid tests: five columns (the fifth a
// memo), one field declared invisible, and rows given as value lists.
#include "platform/DataSet.h"
#include "services/Operator.h"
#include "ui/qnDBGrids.h"
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace GridFixture {

struct FieldDef {
    FieldClass cls;
    const char *name;
    const char *label;
    bool visible;
};

inline const FieldDef kFields[] = {
    {FieldClass::TIntegerField, "Id", "编号", true},
    {FieldClass::TWideStringField, "ShiFaDi", "始发地", true},
    {FieldClass::TWideStringField, "MuDiDi", "目的地", true},
    {FieldClass::TIntegerField, "TianShu", "天数", true},
    {FieldClass::TMemoField, "ShuoMing", "说明", true},
    {FieldClass::TWideStringField, "Secret", "内部", false},
};

// Rows of (Id, ShiFaDi, MuDiDi, TianShu[, ShuoMing]); missing values stay null.
inline std::unique_ptr<TDataSet> Routes(const QList<QVariantList> &rows)
{
    auto ds = std::make_unique<TDataSet>();
    for (const FieldDef &def : kFields) {
        TField *f = ds->AddField(def.cls, QString::fromLatin1(def.name));
        f->SetDisplayLabel(QString::fromUtf8(def.label));
        f->SetDisplayWidth(75);
        f->SetVisible(def.visible);
    }
    ds->CreateDataSet();
    for (const QVariantList &row : rows) {
        ds->Append();
        for (int i = 0; i < row.size(); ++i)
            ds->Field(i)->SetValue(row[i]);
        ds->Post();
    }
    if (!rows.isEmpty())
        ds->First();
    return ds;
}

inline QList<QVariantList> ThreeRoutes()
{
    return {{1, QStringLiteral("杭州"), QStringLiteral("北京"), 5, QStringLiteral("长线")},
            {2, QStringLiteral("上海"), QStringLiteral("三亚"), 7, QString()},
            {3, QStringLiteral("南京"), QStringLiteral("黄山"), 3, QStringLiteral("短线")}};
}

// The grid's columns in order as "Name:T75" (T visible, F hidden, then the width).
inline QString Columns(const TqnGridcx &grid)
{
    QStringList parts;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        parts << grid.ColumnField(c)->FieldName() + u':' + (grid.ColumnVisible(c) ? u'T' : u'F') +
                     QString::number(grid.ColumnWidth(c));
    return parts.join(u',');
}

// The logged-in operator for a test: "sa" holds every right; others hold the codes given.
inline void LogIn(const QString &loginId, const QList<int> &rights = {})
{
    CurrentOperator = TOperator();
    CurrentOperator.LoginId = loginId;
    for (int code : rights)
        CurrentOperator.Rights += u',' + QString::number(code) + u',';
}

} // namespace GridFixture

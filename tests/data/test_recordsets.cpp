// Result sets and criteria records on both engines.
#include "TestDb.h"
#include "data/CriteriaRecords.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include <QtTest>

namespace {
// A set with declared columns, as the business objects declare them.
class TRouteNames : public TQuerySet {
public:
    // Declares two columns, each with class, column name, display label, a flag and a size; Id is
    // given -1. Opening a statement on this set keeps only these columns and fails when one of
    // them is absent.
    TRouteNames()
    {
        IdFld = AddField(FieldClass::TIntegerField, QStringLiteral("Id"), QStringLiteral("编号"), true, -1);
        NameFld = AddField(FieldClass::TWideStringField, QStringLiteral("MingCheng"), QStringLiteral("线路名称"), true, 50);
    }
    TField *IdFld;
    TField *NameFld;
};

// The fields are added, then Start is called. Right after construction the set is in dsInsert,
// holding one editable criteria record.
class TWhere : public TCustomWhere {
public:
    TWhere()
    {
        IdFld = AddField(FieldClass::TIntegerField, QStringLiteral("Id"), QString(), true, 0);
        NameFld = AddField(FieldClass::TWideStringField, QStringLiteral("MingCheng"), QStringLiteral("名称"), true, 50);
        FromFld = AddField(FieldClass::TDateTimeField, QStringLiteral("ChuTuanShiJian1"), QString(), true, 0);
        Start();
    }
    TField *IdFld;
    TField *NameFld;
    TField *FromFld;
};

// Returns the EDatabaseError message, or a fixed marker when nothing throws. This way a missing
// throw fails the QCOMPARE instead of matching.
QString ClosedError(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}
} // namespace

class TestRecordSets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test starts from a fresh database with sample data; the counts 15 routes and 4
    // operators come from it.
    void init() { TestDb::Fresh(true); }

    // max(Id) over an empty table yields one row holding null. AsInteger reads it as 0, so the
    // next id is 0 + 1 = 1.
    void maxIdOfEmptyTableReadsZero()
    {
        Db.ExecSQL(QStringLiteral("delete from xianlu"));
        QCOMPARE(DbRecordSet.Open(QStringLiteral("select max(Id) from xianlu")), 1);
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsInteger() + 1, 1);
    }

    // The caller gets the closed-dataset message, not the engine's text. A single message is
    // shown, laid out as a CRLF header, the statement, and an error heading. The set stays
    // inactive but keeps the statement in SqlText.
    void failedOpenShowsTheStatement()
    {
        TRouteNames set;
        Modal::Script script;
        const QString bad = QStringLiteral("select * form xianlu");
        QCOMPARE(ClosedError([&] { set.Open(bad); }), ClosedDataSetMessage());
        QCOMPARE(script.Messages().size(), 1);
        const QString msg = script.Messages()[0];
        QVERIFY(msg.startsWith(QStringLiteral("\r\nSQL语句错误,原文如下:\r\n") + bad + QStringLiteral("\r\n\r\n错误提示:\r\n")));
        QVERIFY(!set.Query()->Active());
        QCOMPARE(set.SqlText(), bad);
    }

    // The statement lacks MingCheng, so the open fails and the shown message names the missing
    // column.
    void declaredColumnMissingFailsTheOpen()
    {
        TRouteNames set;
        Modal::Script script;
        QCOMPARE(ClosedError([&] { set.Open(QStringLiteral("select Id from xianlu")); }), ClosedDataSetMessage());
        QVERIFY(script.Messages().value(0).contains(QStringLiteral("MingCheng")));
    }

    // A parameter that the statement does not use raises EParameterError unchanged, and nothing is
    // shown to the user.
    void parameterMistakeReachesTheCallerUnchanged()
    {
        Modal::Script script;
        QVERIFY_THROWS_EXCEPTION(EParameterError, DbRecordSet.Open(QStringLiteral("select * from xianlu"), {DBParam(QStringLiteral("Id"), 1)}));
        QVERIFY(script.shown.isEmpty());
    }

    // The set holds 15 rows but only 2 fields, with the declared label and size 50; its display
    // width reads 75. An undeclared set finds the alias "Name" when asked for "name", and its
    // field's display width is 0.
    void declaredColumnsOnly()
    {
        TRouteNames set;
        QCOMPARE(set.Open(QStringLiteral("select * from xianlu order by Id")), 15);
        QCOMPARE(set.Query()->FieldCount(), 2);
        QCOMPARE(set.NameFld->DisplayLabel(), QStringLiteral("线路名称"));
        QCOMPARE(set.NameFld->DisplayWidth(), 75);
        QCOMPARE(set.NameFld->Size(), 50);
        QCOMPARE(set.IdFld->AsInteger(), 1);
        // An undeclared set shows whatever the statement returns, by name and position.
        DbRecordSet.Open(QStringLiteral("select Id, MingCheng as Name from xianlu where Id=2"));
        QCOMPARE(DbRecordSet.DataSet()->FieldByName(QStringLiteral("name"))->AsString(),
                 DbRecordSet.DataSet()->Field(1)->AsString());
        QCOMPARE(DbRecordSet.DataSet()->Field(1)->DisplayWidth(), 0);
    }

    // Rows above Id 5 start at 6. After Id 9 is renamed, refresh returns to Id 9 with the new
    // name. After Id 9 is deleted, refresh falls back to the first record, RecNo 1 with Id 6.
    // Refreshing a set that was never opened gives the closed-dataset error.
    void refreshReturnsToTheKey()
    {
        TRouteNames set;
        set.Open(QStringLiteral("select * from xianlu where Id>:Low order by Id"), {DBParam(QStringLiteral("Low"), 5)});
        QVERIFY(set.Query()->Locate(QStringLiteral("Id"), 9));
        Db.ExecSQL(QStringLiteral("update xianlu set MingCheng='改名' where Id=9"));
        set.Refresh(set.IdFld);
        QCOMPARE(set.IdFld->AsInteger(), 9);
        QCOMPARE(set.NameFld->AsString(), QStringLiteral("改名"));
        Db.ExecSQL(QStringLiteral("delete from xianlu where Id=9"));
        set.Refresh(set.IdFld);
        QCOMPARE(set.Query()->RecNo(), 1);
        QCOMPARE(set.IdFld->AsInteger(), 6);

        TRouteNames never;
        QCOMPARE(ClosedError([&] { never.Refresh(never.IdFld); }), ClosedDataSetMessage());
    }

    // JoinValues walks every row, leaving the set at Eof, and puts separators only between the
    // three non-sa ids. DeleteAll empties the local set, which stays active; calling it again on
    // the empty set is allowed. The database still has 4 operators, sa included.
    void joinValuesAndDeleteAll()
    {
        TRecordSet ops;
        ops.Open(QStringLiteral("select * from operator where LoginId<>'sa' order by LoginId"));
        const QString ids = ops.JoinValues(ops.DataSet()->FieldByName(QStringLiteral("LoginId")), QStringLiteral("\r\n"));
        QCOMPARE(ids.split(QStringLiteral("\r\n")).size(), 3);
        QVERIFY(!ids.endsWith(QStringLiteral("\r\n")));
        QVERIFY(ops.DataSet()->Eof());
        ops.DeleteAll();
        QVERIFY(ops.DataSet()->Active());
        QCOMPARE(ops.DataSet()->RecordCount(), 0);
        ops.DeleteAll();
        QCOMPARE(ops.JoinValues(ops.DataSet()->Field(0), QStringLiteral(",")), QString());
        DbRecordSet.Open(QStringLiteral("select count(*) from operator"));
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsInteger(), 4); // the table is untouched
    }

    // Append plus PostEdit adds a row to the local set only, and CancelEdit returns to browse
    // state. The table's count stays n.
    void localEditsStayLocal()
    {
        TRouteNames set;
        const int n = set.Open(QStringLiteral("select * from xianlu"));
        set.Query()->Append();
        set.IdFld->SetAsInteger(100);
        set.PostEdit();
        QCOMPARE(set.Query()->RecordCount(), n + 1);
        set.Query()->Edit();
        set.NameFld->SetAsString(QStringLiteral("x"));
        set.CancelEdit();
        QCOMPARE(set.Query()->State(), DataSetState::dsBrowse);
        DbRecordSet.Open(QStringLiteral("select count(*) from xianlu"));
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsInteger(), n);
    }

    // The new criteria record holds Id 0, an empty name and a null date. UpdateRecord emits
    // UpdatingRecord so bound controls can push their text, and the record is never posted.
    void criteriaRecord()
    {
        TWhere where;
        QCOMPARE(where.DataSet()->State(), DataSetState::dsInsert);
        QCOMPARE(where.IdFld->AsInteger(), 0);
        QCOMPARE(where.NameFld->AsString(), QString());
        QVERIFY(where.FromFld->IsNull());
        QCOMPARE(where.NameFld->Size(), 50);
        // A bound control hands over its pending text when asked.
        QObject control;
        QObject::connect(where.DataSet(), &TDataSet::UpdatingRecord, &control,
                         [&] { where.NameFld->SetAsString(QStringLiteral("黄山")); });
        where.UpdateRecord();
        QCOMPARE(where.NameFld->AsString(), QStringLiteral("黄山"));
        QCOMPARE(where.DataSet()->State(), DataSetState::dsInsert); // never posted
        // Disconnecting keeps the handler from running again later in the test.
        QObject::disconnect(where.DataSet(), nullptr, &control, nullptr);
        where.IdFld->SetAsInteger(3);
        where.Clear();
        QCOMPARE(where.DataSet()->State(), DataSetState::dsInsert);
        QVERIFY(where.IdFld->IsNull());
        QVERIFY(where.NameFld->IsNull());
        QCOMPARE(where.DataSet()->RecordCount(), 0);
    }

    // Declared wide-string sizes on TQnClientDataSet: 0 becomes 20, 20 stays 20, 50 stays 50, and
    // 250 is capped at 140.
    void criteriaSizes_data()
    {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("size");
        QTest::newRow("default") << 0 << 20;
        QTest::newRow("20 keeps default") << 20 << 20;
        QTest::newRow("50") << 50 << 50;
        QTest::newRow("capped") << 250 << 140;
    }
    void criteriaSizes()
    {
        QFETCH(int, declared);
        QFETCH(int, size);
        TQnClientDataSet set;
        QCOMPARE(set.AddField(FieldClass::TWideStringField, QStringLiteral("X"), QString(), true, declared)->Size(), size);
    }
};

QTEST_GUILESS_MAIN(TestRecordSets)
#include "test_recordsets.moc"

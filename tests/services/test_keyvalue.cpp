// The key-value settings store on both engines: the row made on first use, writing a
// truth value with the other columns reset, reads served from the open set, and the
// insert when an update finds no row.
#include "TestDb.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "services/KeyValue.h"
#include <QtTest>

namespace {

struct Row {
    bool exists = false;
    QVariant vint, vstr, vfloat, vbool;
};

Row StoredRow(int key)
{
    Row r;
    DbRecordSet.Open(QStringLiteral("select Vint, Vstr, Vfloat, Vbool from keyvalue where KeyId=:KeyId"),
                     {DBParam(QStringLiteral("KeyId"), key)});
    TDataSet *ds = DbRecordSet.DataSet();
    if (!ds->IsEmpty()) {
        r = {true, ds->Field(0)->Value(), ds->Field(1)->Value(), ds->Field(2)->Value(), ds->Field(3)->Value()};
    }
    DbRecordSet.Close();
    return r;
}

} // namespace

class TestKeyValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { TestDb::Fresh(); }

    void firstReadCreatesTheRow()
    {
        TKeyValue2 kv;
        QVERIFY(!StoredRow(1).exists);
        QVERIFY(!kv.DailyTipPrompt());
        const Row r = StoredRow(1);
        QVERIFY(r.exists);
        QVERIFY(r.vint.isNull() && r.vstr.isNull() && r.vfloat.isNull() && r.vbool.isNull());
        QCOMPARE(kv.DataSet()->RecordCount(), 1);
    }

    void writeThenRead()
    {
        Db.ExecSQL(QStringLiteral("insert into keyvalue(KeyId, Vint, Vstr, Vfloat, Vbool) values(1, 5, 'old', 2.5, 0)"));
        TKeyValue2 kv;
        kv.SetDailyTipPrompt(true);
        QVERIFY(kv.DailyTipPrompt());
        const Row r = StoredRow(1);
        QCOMPARE(r.vbool.toInt(), 1);
        QCOMPARE(r.vint.toInt(), 0);
        QCOMPARE(r.vstr.toString(), QString());
        QCOMPARE(r.vfloat.toDouble(), 0.0);
        // The local row mirrors what was stored.
        QCOMPARE(kv.DataSet()->FieldByName(QStringLiteral("Vint"))->AsInteger(), 0);

        // Another object (the next start) reads it back; false goes the same way.
        TKeyValue2 fresh;
        QVERIFY(fresh.DailyTipPrompt());
        fresh.SetDailyTipPrompt(false);
        QVERIFY(!fresh.DailyTipPrompt());
        QCOMPARE(StoredRow(1).vbool.toInt(), 0);
    }

    void secondReadRunsNoStatement()
    {
        TKeyValue2 kv;
        kv.SetDailyTipPrompt(true);
        QVERIFY(kv.DailyTipPrompt());
        // Changed behind the open set: a read that ran a statement would see it.
        Db.ExecSQL(QStringLiteral("update keyvalue set Vbool=0 where KeyId=1"));
        QVERIFY(kv.DailyTipPrompt());
        kv.Reload();
        QVERIFY(!kv.DailyTipPrompt());
    }

    void writeValuesInsertsAMissingRow()
    {
        TKeyValue2 kv;
        kv.LocateKey(1);
        kv.LocateKey(9);
        QCOMPARE(kv.DataSet()->RecordCount(), 2);
        // Gone at another station between the locate and the write.
        Db.ExecSQL(QStringLiteral("delete from keyvalue where KeyId=9"));
        QVERIFY(kv.WriteValues(9, QStringLiteral("文本"), true, 1.25, 42));
        const Row r = StoredRow(9);
        QVERIFY(r.exists);
        QCOMPARE(r.vstr.toString(), QStringLiteral("文本"));
        QCOMPARE(r.vint.toInt(), 42);
        QCOMPARE(r.vfloat.toDouble(), 1.25);
        QCOMPARE(kv.DataSet()->FieldByName(QStringLiteral("KeyId"))->AsInteger(), 9);
        QCOMPARE(kv.DataSet()->FieldByName(QStringLiteral("Vstr"))->AsString(), QStringLiteral("文本"));
    }
};

QTEST_GUILESS_MAIN(TestKeyValue)
#include "test_keyvalue.moc"

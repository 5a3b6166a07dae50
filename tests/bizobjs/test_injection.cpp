// Hostile texts in every text criterion of every kind: the search finds exactly what the
// same criterion finds when its value is bound as a parameter, nothing else, changes no
// row, and shows no error. On PostgreSQL also with a database whose default for
// standard_conforming_strings is off (backslashes as escapes).
#include "Fixture.h"
#include "TestDb.h"
#include "bizobjs/KindSql.h"
#include "bizobjs/bizobjs.h"
#include "bizobjs/Kinds.h"
#include "platform/Modal.h"
#include <QtTest>

namespace {

QStringList Payloads()
{
    QString nul = QStringLiteral("a b");
    nul[1] = QChar(0);
    return {QStringLiteral("'"),
            QStringLiteral("\\' or 1=1 --"),
            QStringLiteral("\\'"),
            QStringLiteral("x'; delete from xianlu; --"),
            QStringLiteral("%' --"),
            QStringLiteral("' union select LoginId from operator --"),
            QStringLiteral("\\' union select LoginId from operator --"),
            nul,
            QString(100 * 1024, u'x') + QStringLiteral("' or ''='"),
            QStringLiteral("O'Brien"),
            QStringLiteral("杭州\t\r\n")};
}

// Every row of every table, as one text: what "no row changed" compares.
QString Everything()
{
    QString all;
    for (const KindDef *k : Kinds::All()) {
        DbRecordSet.Open(QStringLiteral("select * from %1 order by Id").arg(QLatin1String(k->table)));
        TDataSet *ds = DbRecordSet.DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            for (int f = 0; f < ds->FieldCount(); ++f)
                all += ds->Field(f)->AsString() + u'|';
    }
    DbRecordSet.Open(QStringLiteral("select LoginId from operator order by LoginId"));
    all += QString::number(DbRecordSet.DataSet()->RecordCount());
    DbRecordSet.Close();
    return all;
}

// The criterion's condition with its quoted value replaced by the parameter :P, and the
// value that parameter takes.
bool BoundForm(const KindDef &k, const CriterionDef &c, const QString &value, QString &sql, QString &bound)
{
    const QString t = QString::fromUtf8(c.sqlTemplate);
    const qsizetype open = t.indexOf(u'\''), close = t.lastIndexOf(u'\'');
    if (open < 0 || close <= open)
        return false;
    const QByteArray inner = t.mid(open + 1, close - open - 1).toUtf8();
    const QByteArray cond = (t.left(open) + QStringLiteral(":P") + t.mid(close + 1)).toUtf8();
    QString text = KindSql::Format(cond.constData(), QString());
    if (!k.prefixHasWhere)
        text.replace(0, 4, QStringLiteral("where"));
    sql = KindSql::SearchPrefix(k) + text;
    bound = KindSql::Format(inner.constData(), value);
    return true;
}

} // namespace

class TestInjection : public QObject {
    Q_OBJECT
private slots:
    void criteria_data()
    {
        QTest::addColumn<bool>("conformingOff");
        QTest::newRow("server default") << false;
        if (TestDb::IsPostgres())
            QTest::newRow("standard_conforming_strings off") << true;
    }
    void criteria()
    {
        QFETCH(bool, conformingOff);
        const QString cs = TestDb::Fresh();
        Fixture::Load();
        if (conformingOff) {
            DbRecordSet.Open(QStringLiteral("select current_database()"));
            const QString name = DbRecordSet.DataSet()->Field(0)->AsString();
            Db.ExecScript(QStringLiteral("alter database \"%1\" set standard_conforming_strings = off").arg(name));
            Db.SetConnected(false);
            QVERIFY(Db.Connect(cs));
        }
        const QString before = Everything();
        Modal::Script script;
        int checked = 0;
        for (const KindDef *k : Kinds::All()) {
            for (const CriterionDef &c : k->criteria) {
                if (c.type != CritType::Text)
                    continue;
                for (const QString &payload : Payloads()) {
                    const QString what = QStringLiteral("%1.%2 <%3>").arg(QLatin1String(k->table), QLatin1String(c.name),
                                                                           payload.left(40));
                    TEntityWhere where(*k);
                    where.Fld(c.name)->SetAsString(payload);
                    // The criteria record holds at most its field's size.
                    QVERIFY2(where.Fld(c.name)->AsString().size() <= 50, qPrintable(what));
                    TEntitySet literal(*k);
                    literal.Search(where);
                    QString sql, bound;
                    QVERIFY2(BoundForm(*k, c, KindSql::CriterionText(payload, 50), sql, bound), qPrintable(what));
                    TEntitySet param(*k);
                    param.Open(sql, {DBParam(QStringLiteral("P"), bound)});
                    QVERIFY2(script.Messages().isEmpty(), qPrintable(what + script.Messages().join(u' ')));
                    QCOMPARE(Fixture::Ids(literal.Query()) + u' ' + what, Fixture::Ids(param.Query()) + u' ' + what);
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 100 * Payloads().size());
        QCOMPARE(Everything(), before);
        if (conformingOff) {
            DbRecordSet.Open(QStringLiteral("show standard_conforming_strings"));
            QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsString(), QStringLiteral("on"));
            DbRecordSet.Close();
        }
    }

    // A route name criterion with a quote finds the route whose name has one; the
    // backslash payload finds nothing, whatever the server's default.
    void findsWhatItSays()
    {
        TestDb::Fresh();
        Fixture::Load();
        TXianLuWhere where;
        TXianLuSet set;
        where.MingChengFld()->SetAsString(QStringLiteral("O'Brien"));
        set.Search(where);
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("4"));
        where.MingChengFld()->SetAsString(QStringLiteral("\\' or 1=1 --"));
        set.Search(where);
        QCOMPARE(Fixture::Ids(set.Query()), QString());
        // Control characters are dropped, not searched for.
        where.MingChengFld()->SetAsString(QStringLiteral("杭州\n西湖"));
        set.Search(where);
        QCOMPARE(Fixture::Ids(set.Query()), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestInjection)
#include "test_injection.moc"

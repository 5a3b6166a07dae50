// A PostgreSQL session kept open while its server restarts: outside a transaction the
// next statement reconnects and runs; a transaction across the restart fails loudly and
// nothing of it is stored. The test runs its own throw-away server, so the restarts
// touch no other test.
#include "TestDb.h"
#include "bizobjs/bizobjs.h"
#include "data/RecordSets.h"
#include "dbtool/DbTool.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include <QProcess>
#include <QtTest>

namespace {

QString Script(const QString &command)
{
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    p.waitForFinished(120000);
    if (p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(command), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int Count()
{
    DbRecordSet.Open(QStringLiteral("select count(*) from xianlu"));
    const int n = DbRecordSet.DataSet()->Field(0)->AsInteger();
    DbRecordSet.Close();
    return n;
}

int Insert(int id)
{
    return Db.ExecSQL(QStringLiteral("insert into xianlu(Id, MingCheng) values(:Id, 'x')"), {DBParam(QStringLiteral("Id"), id)});
}

} // namespace

class TestReconnect : public QObject {
    Q_OBJECT
    QString m_dir;

    void Restart() { Script(QStringLiteral("'%1/pg-server.sh' restart '%2'").arg(QLatin1String(QN_SCRIPTS_DIR), m_dir)); }

private slots:
    void initTestCase()
    {
        if (!TestDb::IsPostgres())
            QSKIP("a database file has no connection to lose");
        const QStringList started =
            Script(QStringLiteral("source '%1/pg-server.sh' start >/dev/null && echo \"$QN_PG_PORT $QN_PG_DIR\"")
                       .arg(QLatin1String(QN_SCRIPTS_DIR)))
                .split(u' ');
        QCOMPARE(started.size(), 2);
        m_dir = started[1];
        DbTool::PgTarget target;
        target.port = started[0];
        target.user = QStringLiteral("postgres");
        target.database = QStringLiteral("qn_reconnect");
        Modal::Script script;
        DbTool::CreatePostgres(target, true);
        QVERIFY(Db.Connected());
    }

    void cleanupTestCase()
    {
        Db.SetConnected(false);
        if (!m_dir.isEmpty())
            Script(QStringLiteral("'%1/pg-server.sh' stop '%2'").arg(QLatin1String(QN_SCRIPTS_DIR), m_dir));
    }

    void init()
    {
        Db.ExecSQL(QStringLiteral("delete from xianlu"));
        QCOMPARE(Insert(1), 1);
    }

    void statementsAfterARestart()
    {
        // An error here names itself rather than ending the test program.
        try {
            Modal::Script script;
            Restart();
            QCOMPARE(Insert(2), 1);
            Restart();
            QCOMPARE(Count(), 2);
            Restart();
            RXianLu r;
            r.MingCheng = QStringLiteral("重启后");
            QVERIFY(TXianLuSet::Save(r));
            QCOMPARE(r.Id, 3);
            QCOMPARE(Count(), 3);
            QCOMPARE(script.Messages(), QStringList());
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The restart comes after the transaction's first insert: the next statement or
    // the commit says the work is lost, and none of it is stored.
    void transactionAcrossARestart_data()
    {
        QTest::addColumn<bool>("moreWork");
        QTest::newRow("then a statement") << true;
        QTest::newRow("then the commit") << false;
    }
    void transactionAcrossARestart()
    {
        QFETCH(bool, moreWork);
        Db.BeginTrans();
        QCOMPARE(Insert(2), 1);
        Restart();
        if (moreWork) {
            QVERIFY_THROWS_EXCEPTION(ETransactionLost, Insert(3));
            QVERIFY(Db.InTransaction());
            QVERIFY_THROWS_EXCEPTION(ETransactionLost, Insert(4));
        }
        QVERIFY_THROWS_EXCEPTION(ETransactionLost, Db.CommitTrans());
        QVERIFY(!Db.InTransaction());
        QCOMPARE(Count(), 1);
        // The session goes on.
        QCOMPARE(Insert(5), 1);
        QCOMPARE(Count(), 2);
    }

    void rollbackAfterARestart()
    {
        Db.BeginTrans();
        QCOMPARE(Insert(2), 1);
        Restart();
        Db.RollbackTrans();
        QVERIFY(!Db.InTransaction());
        QCOMPARE(Count(), 1);
    }

    // A transaction an error has aborted is no success at its commit either.
    void commitAfterAFailedStatement()
    {
        Db.BeginTrans();
        QCOMPARE(Insert(2), 1);
        QVERIFY_THROWS_EXCEPTION(EKeyViolation, Insert(1));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, Db.CommitTrans());
        QVERIFY(!Db.InTransaction());
        QCOMPARE(Count(), 1);
    }

    void textsStayPlainWhateverTheServerSays()
    {
        Db.ExecScript(QStringLiteral("alter database qn_reconnect set standard_conforming_strings = off"));
        Db.SetConnected(false);
        Db.SetConnected(true);
        DbRecordSet.Open(QStringLiteral("select 'a\\b'"));
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsString(), QStringLiteral("a\\b"));
        DbRecordSet.Close();
        Db.ExecScript(QStringLiteral("alter database qn_reconnect reset standard_conforming_strings"));
    }
};

QTEST_GUILESS_MAIN(TestReconnect)
#include "test_reconnect.moc"

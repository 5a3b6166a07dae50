// The database session on both engines: connecting, statements, parameters, errors,
// transactions, blobs, dates and text.
#include "TestDb.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/SysUtils.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Opens the shared DbRecordSet and returns its first field as an integer, which suits single-row
// count(*) queries.
int Count(const QString &sql)
{
    DbRecordSet.Open(sql);
    return DbRecordSet.DataSet()->Field(0)->AsInteger();
}

// Adds a tuandui row through named parameters, so the departure goes in as a QDateTime value
// rather than as text; a repeated id is a duplicate key.
void InsertGroup(int id, const QDateTime &departs, const QString &code = QStringLiteral("T"))
{
    Db.ExecSQL(QStringLiteral("insert into tuandui(Id, TuanDuiBianHao, ChuTuanShiJian) values(:Id, :Code, :Departs)"),
               {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Code"), code),
                DBParam(QStringLiteral("Departs"), departs)});
}
} // namespace

class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts on a fresh schema without demo data, so counts such as the zero after a
    // rollback hold whatever earlier tests did.
    void init() { TestDb::Fresh(); }

    // An empty inMessage is contained in any string, so the garbage and unreachable-server rows
    // check only the message's frame.
    void connectFailures_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("empty") << QString() << QStringLiteral("连接字符串为空");
        QTest::newRow("missing file") << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/x.mdb;")
                                      << QStringLiteral("/nonexistent/x.mdb");
        QTest::newRow("garbage") << QStringLiteral("this is ;; not = a ; connection string") << QString();
        QTest::newRow("server not listening")
            << QStringLiteral("Provider=SQLOLEDB.1;Data Source=127.0.0.1,1;User ID=u;Password=p;Initial Catalog=x;") << QString();
    }
    void connectFailures()
    {
        QFETCH(QString, connection);
        QFETCH(QString, inMessage);
        Modal::Script script;
        // A failed connect returns false, leaves Db disconnected and shows exactly one message,
        // framed by a CRLF heading and a trailing tab.
        QVERIFY(!Db.Connect(connection));
        QVERIFY(!Db.Connected());
        QCOMPARE(script.Messages().size(), 1);
        const QString msg = script.Messages()[0];
        QVERIFY(msg.startsWith(QStringLiteral("\r\n连接时失败,提示如下:\r\n")));
        QVERIFY(msg.endsWith(u'\t'));
        QVERIFY2(msg.contains(inMessage), qPrintable(msg));
        // The failed Jet-style connect must not create the file it was pointed at.
        QVERIFY(!QFile::exists(QStringLiteral("/nonexistent/x.mdb")));
    }

    void notADatabaseFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("text.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of x make a file with the right extension but no database in it; connecting
        // must fail with a single message.
        f.write(QByteArray(4096, 'x'));
        f.close();
        Modal::Script script;
        QVERIFY(!Db.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(path)));
        QCOMPARE(script.Messages().size(), 1);
    }

    void execSqlRowsAffected()
    {
        InsertGroup(1, MakeDateTime(QDate(2013, 1, 19)));
        const QString del = QStringLiteral("delete from tuandui where Id=:Id");
        QCOMPARE(Db.ExecSQL(del, {DBParam(QStringLiteral("Id"), 1)}), 1);
        // The first delete removes the row and reports 1; the second finds nothing and reports 0
        // rather than raising.
        QCOMPARE(Db.ExecSQL(del, {DBParam(QStringLiteral("Id"), 1)}), 0);
    }

    void statementErrorCarriesTheStatement()
    {
        const QString bad = QStringLiteral("update xianlu set NoSuchColumn=1 where Id=:Id");
        try {
            Db.ExecSQL(bad, {DBParam(QStringLiteral("Id"), 1)});
            QFAIL("no error");
        } catch (const EDatabaseError &e) {
            // The message ends with CRLF and the statement text unchanged, markers and all.
            QVERIFY(e.Message().endsWith(QStringLiteral("\r\n") + bad));
            QVERIFY(e.Message().size() > bad.size() + 2); // the engine's own message comes first
        }
        // A duplicate key fails loudly instead of overwriting.
        InsertGroup(5, MakeDateTime(QDate(2013, 1, 19)), QStringLiteral("first"));
        // The same Id 5 with another code and date must throw, and the read below confirms the row
        // still holds first.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, InsertGroup(5, MakeDateTime(QDate(2014, 1, 1)), QStringLiteral("second")));
        DbRecordSet.Open(QStringLiteral("select TuanDuiBianHao from tuandui where Id=5"));
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsString(), QStringLiteral("first"));
    }

    void parameterMistakes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        // Three mismatches between markers and supplied names: an extra value, a marker left
        // without a value, and no values at all.
        QTest::newRow("value without marker") << "delete from xianlu where Id=:Id" << QStringList{"Id", "Other"};
        QTest::newRow("marker without value") << "delete from xianlu where Id=:Id or Id=:Id2" << QStringList{"Id"};
        QTest::newRow("no values at all") << "delete from xianlu where Id=:Id" << QStringList{};
    }
    void parameterMistakes()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        // Demo data gives xianlu rows, and the count taken before must still hold after both calls
        // raise EParameterError.
        TestDb::Fresh(true);
        const int before = Count(QStringLiteral("select count(*) from xianlu"));
        QList<TDBParameter> params;
        for (const QString &n : names)
            params << DBParam(n, 1);
        QVERIFY_THROWS_EXCEPTION(EParameterError, Db.ExecSQL(sql, params));
        QVERIFY_THROWS_EXCEPTION(EParameterError, Db.ExecCommand(sql, params));
        QCOMPARE(Count(QStringLiteral("select count(*) from xianlu")), before);
    }

    void valuesKeepTheirTypes()
    {
        // Text outside GBK and outside the basic plane, quotes and markers in values, nulls.
        const QString text = QStringLiteral("𠀀😀 O'Brien :Id #2013-01-01# [x] 终");
        // TianShu gets a null QVariant and ShuoMing 5000 characters; the reads below require the
        // null back as null, the long text at full length and the mixed text unchanged.
        Db.ExecSQL(QStringLiteral("insert into xianlu(Id, MingCheng, TianShu, ShuoMing) values(:Id, :MingCheng, :TianShu, :ShuoMing)"),
                   {DBParam(QStringLiteral("Id"), 1), DBParam(QStringLiteral("MingCheng"), text),
                    DBParam(QStringLiteral("TianShu"), QVariant()), DBParam(QStringLiteral("ShuoMing"), QString(5000, u'长'))});
        DbRecordSet.Open(QStringLiteral("select MingCheng, TianShu, ShuoMing from xianlu where Id=:Id"), {DBParam(QStringLiteral("Id"), 1)});
        TDataSet *ds = DbRecordSet.DataSet();
        QCOMPARE(ds->Field(0)->AsString(), text);
        QVERIFY(ds->Field(1)->IsNull());
        QCOMPARE(ds->Field(2)->AsString().size(), 5000);
    }

    void datesCompareWithMidnight()
    {
        // Three departures: 1 at midnight on 19 January, 2 at 08:00 that day, 3 one second before
        // that midnight.
        InsertGroup(1, MakeDateTime(QDate(2013, 1, 19)));
        InsertGroup(2, MakeDateTime(QDate(2013, 1, 19), QTime(8, 0)));
        InsertGroup(3, MakeDateTime(QDate(2013, 1, 18), QTime(23, 59, 59)));
        // A date literal stands for midnight, so <= selects 1 and 3 and >= selects 1 and 2; row 2
        // is later than the literal though it shares its day.
        const QString lit = Db.DateLiteral(QDate(2013, 1, 19));
        DbRecordSet.Open(QStringLiteral("select Id from tuandui where ChuTuanShiJian <= %1 order by Id").arg(lit));
        QCOMPARE(DbRecordSet.JoinValues(DbRecordSet.DataSet()->Field(0), QStringLiteral(",")), QStringLiteral("1,3"));
        DbRecordSet.Open(QStringLiteral("select Id from tuandui where ChuTuanShiJian >= %1 order by Id").arg(lit));
        QCOMPARE(DbRecordSet.JoinValues(DbRecordSet.DataSet()->Field(0), QStringLiteral(",")), QStringLiteral("1,2"));
        // Month and Day must work on both engines; only row 3 falls on the 18th.
        QCOMPARE(Count(QStringLiteral("select count(*) from tuandui where Month(ChuTuanShiJian)=1 and Day(ChuTuanShiJian)=18")), 1);
        DbRecordSet.Open(QStringLiteral("select ChuTuanShiJian from tuandui where Id=2"));
        // The stored time of day survives the round trip; only the literal drops it.
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsDateTime(), MakeDateTime(QDate(2013, 1, 19), QTime(8, 0)));
    }

    void likeIgnoresCase()
    {
        Db.ExecSQL(QStringLiteral("insert into xianlu(Id, MingCheng) values(1, 'Hangzhou West Lake')"));
        // The lower-case pattern must match mixed-case text on both engines, and _ stands for
        // exactly one character.
        QCOMPARE(Count(QStringLiteral("select count(*) from xianlu where MingCheng like '%west%'")), 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from xianlu where MingCheng like 'H_ngzhou%'")), 1);
    }

    void providerFacts()
    {
        const bool pg = TestDb::IsPostgres();
        // On PostgreSQL Db reports itself as SQL Server and quotes dates; on SQLite it keeps
        // #date#, and either way 13:05 on the 19th gives the same literal as the date alone.
        QCOMPARE(Db.IsSqlServer(), pg);
        QCOMPARE(Db.DateLiteral(QDate(2013, 1, 19)), pg ? QStringLiteral("'2013-01-19'") : QStringLiteral("#2013-01-19#"));
        QCOMPARE(Db.DateLiteral(MakeDateTime(QDate(2013, 1, 19), QTime(13, 5))), Db.DateLiteral(QDate(2013, 1, 19)));
        if (!pg)
            QVERIFY(Db.DataSource().endsWith(QStringLiteral("test.mdb")));
    }

    // Provider and Data Source are read from the string by key; a last item without a semicolon
    // yields an empty source, and here only the exact-case Jet provider counts as not SQL Server,
    // the lower-case spelling and the empty string both counting as SQL Server.
    void connectionProperty_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("sqlServer");
        QTest::newRow("jet") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\数据\\a.mdb;Persist Security Info=True"
                             << "Microsoft.Jet.OLEDB.4.0" << "D:\\数据\\a.mdb" << false;
        QTest::newRow("server") << "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Data Source=srv;Use Procedure for Prepare=1"
                                << "SQLOLEDB.1" << "srv" << true;
        QTest::newRow("last item without ;") << "Provider=SQLOLEDB.1;Data Source=srv" << "SQLOLEDB.1" << "" << true;
        QTest::newRow("provider in other case") << "Provider=microsoft.jet.oledb.4.0;Data Source=x;" << "microsoft.jet.oledb.4.0" << "x" << true;
        QTest::newRow("empty") << "" << "" << "" << true;
    }
    void connectionProperty()
    {
        QFETCH(QString, connection);
        QFETCH(QString, provider);
        QFETCH(QString, source);
        QFETCH(bool, sqlServer);
        Modal::Script script; // the failed connects below show their message here
        // The properties are read back whether this connect succeeded or not.
        Db.Connect(connection);
        QCOMPARE(Db.Provider(), provider);
        QCOMPARE(Db.DataSource(), source);
        QCOMPARE(Db.IsSqlServer(), sqlServer);
    }

    // Rollback must leave tuandui empty; after commit the row is there and InTransaction is false
    // again.
    void transactions()
    {
        Db.BeginTrans();
        InsertGroup(1, MakeDateTime(QDate(2013, 1, 19)));
        QVERIFY(Db.InTransaction());
        Db.RollbackTrans();
        QCOMPARE(Count(QStringLiteral("select count(*) from tuandui")), 0);
        Db.BeginTrans();
        InsertGroup(1, MakeDateTime(QDate(2013, 1, 19)));
        Db.CommitTrans();
        QVERIFY(!Db.InTransaction());
        QCOMPARE(Count(QStringLiteral("select count(*) from tuandui")), 1);
    }

    void blobFromStream()
    {
        // 70000 bytes filled with i*7 truncated to char, so a shortened, shifted or zero-filled
        // blob fails the final compare.
        QByteArray bytes(70000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        stream.seek(100); // the whole content is stored, wherever the stream stands
        // The blob goes in as a TxDBParameter reading the stream, alongside the ordinary Id
        // parameter.
        Db.ExecSQL(QStringLiteral("insert into report (Fr3File,Id) values (:Fr3File,:Id)"),
                   {DBParam(QStringLiteral("Id"), 1)}, {TxDBParameter{QStringLiteral("Fr3File"), &stream}});
        DbRecordSet.Open(QStringLiteral("select Fr3File from report where Id=1"));
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsBytes(), bytes);
    }

    void reopensAClosedConnection()
    {
        // After the session is closed, the next statement must reopen it by itself.
        Db.SetConnected(false);
        QVERIFY(!Db.Connected());
        InsertGroup(1, MakeDateTime(QDate(2013, 1, 19)));
        QVERIFY(Db.Connected());
        // Reopening with a string that fails raises unchanged.
        Modal::Script script;
        // This connect fails, and the statement after it must throw EDatabaseError rather than run
        // on the earlier database.
        Db.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/y.mdb;"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, Db.ExecSQL(QStringLiteral("delete from tuandui")));
    }
};

// Runs the test class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"

// Schema versions on both engines: new databases carry the program's version; a step
// added after this release's schema brings a database with data forward and keeps every
// row; a newer or foreign database is refused untouched; a failing step changes nothing of
// itself; several stations connecting at once upgrade once.
#include "TestDb.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "dbtool/DbTool.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include <QMap>
#include <QtTest>
#include <atomic>
#include <mutex>
#include <thread>

namespace {
// Runs the statement and returns the first field of the current row as an integer. It serves both
// for count(*) and for reading the stored version number.
int Count(TDatabase &db, const QString &sql)
{
    TDataSet ds;
    db.Query(sql, {}, ds);
    return ds.Field(0)->AsInteger();
}

// On PostgreSQL the name must match a public-schema table exactly. On SQLite it is compared with
// lower(name), so callers pass the name in lower case. The name is spliced into the SQL text.
bool HasTable(const QString &table)
{
    return Count(Db, TestDb::IsPostgres()
                         ? QStringLiteral("select count(*) from pg_tables where schemaname='public' and tablename='%1'").arg(table)
                         : QStringLiteral("select count(*) from sqlite_master where lower(name)='%1'").arg(table)) > 0;
}

// Every row of every table that exists, as text, column by column in the given columns
// (all of each table's columns when none are given).
using Columns = QMap<QString, QStringList>;
// For each table listed by DbTool::Tables() that exists, a query with "where 1=0" returns the
// column names without fetching any rows. QMap keeps the tables ordered by name.
Columns ColumnsNow()
{
    Columns columns;
    for (const QString &table : DbTool::Tables()) {
        if (!HasTable(table.toLower()))
            continue;
        TDataSet ds;
        Db.Query(QStringLiteral("select * from %1 where 1=0").arg(table), {}, ds);
        for (int i = 0; i < ds.FieldCount(); ++i)
            columns[table] << ds.Field(i)->FieldName();
    }
    return columns;
}

// Selects only the snapshot's columns, so a column added by a step, such as PingJia, does not
// change the text. Nulls print as <null>, which keeps them distinct from empty strings. Each row
// becomes "table:v1|v2|...", and the list is sorted so engine row order does not matter.
QStringList Rows(const Columns &columns)
{
    QStringList rows;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        TDataSet ds;
        Db.Query(QStringLiteral("select %1 from %2").arg(it.value().join(u','), it.key()), {}, ds);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList values;
            for (int i = 0; i < ds.FieldCount(); ++i)
                values << (ds.Field(i)->IsNull() ? QStringLiteral("<null>") : ds.Field(i)->AsString());
            rows << it.key() + u':' + values.join(u'|');
        }
    }
    rows.sort();
    return rows;
}

// Returns the EDatabaseError message, or an empty string when Upgrade succeeds. Other exception
// types propagate to the test.
QString UpgradeError()
{
    try {
        Migrations::Upgrade(Db);
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return {};
}

// Builds a step whose SQL is the same script on both engines. Run is left as default-constructed.
TMigrationStep ScriptStep(const QString &title, const QString &script)
{
    TMigrationStep step;
    step.Title = title;
    step.Sqlite = step.Postgres = script;
    return step;
}
} // namespace

class TestMigrations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh database needs nothing: Check reports the program version, and dbversion holds
    // exactly one row with that number.
    void newDatabasesCarryTheProgramVersion()
    {
        TestDb::Fresh();
        const Migrations::State state = Migrations::Check(Db);
        QCOMPARE(state.need, Migrations::Need::Nothing);
        QCOMPARE(state.version, Migrations::ProgramVersion());
        QCOMPARE(Count(Db, QStringLiteral("select count(*) from dbversion")), 1);
        QCOMPARE(Count(Db, QStringLiteral("select Version from dbversion")), Migrations::ProgramVersion());
    }

    // Fresh(true) gives a database with sample data; the test requires more than 100 rows and at
    // least one route. While the TExtraStep object lives, the program version becomes that step's
    // version, so Check asks for an upgrade.
    void anAddedStepKeepsEveryRow()
    {
        TestDb::Fresh(true);
        const Columns before = ColumnsNow();
        const QStringList rows = Rows(before);
        QVERIFY(rows.size() > 100);
        const int routes = Count(Db, QStringLiteral("select count(*) from xianlu"));
        QVERIFY(routes > 0);

        TMigrationStep step = ScriptStep(QStringLiteral("线路加评价"),
                                         QStringLiteral("alter table xianlu add column PingJia text;"
                                                        "create table pingjia (Id integer not null primary key, XianLuId integer);"
                                                        "insert into pingjia(Id, XianLuId) select Id, Id from xianlu;"));
        // Run is executed as part of the step. Here it fills the new column, so the test can count
        // every route that got it.
        step.Run = [](TDatabase &db) { db.ExecSQL(QStringLiteral("update xianlu set PingJia='好'")); };
        Migrations::TExtraStep added(step);
        QCOMPARE(Migrations::ProgramVersion(), added.Version());
        QCOMPARE(Migrations::Check(Db).need, Migrations::Need::Upgrade);

        QStringList seen;
        // Progress is reported before and after the single step, as "title 0/1" and then "title
        // 1/1".
        Migrations::Upgrade(Db, [&](const QString &text, int done, int total) {
            seen << QStringLiteral("%1 %2/%3").arg(text).arg(done).arg(total);
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("线路加评价 0/1"), QStringLiteral("线路加评价 1/1")}));
        const Migrations::State state = Migrations::Check(Db);
        QCOMPARE(state.need, Migrations::Need::Nothing);
        QCOMPARE(state.version, added.Version());
        // The pre-step snapshot columns still read the same rows after the upgrade.
        QCOMPARE(Rows(before), rows);
        QCOMPARE(Count(Db, QStringLiteral("select count(*) from xianlu where PingJia='好'")), routes);
        QCOMPARE(Count(Db, QStringLiteral("select count(*) from pingjia")), routes);
        // Up to date: a second upgrade does nothing.
        QCOMPARE(UpgradeError(), QString());
        // The second Upgrade runs no step again, so pingjia keeps one row per route instead of
        // doubling.
        QCOMPARE(Count(Db, QStringLiteral("select count(*) from pingjia")), routes);
    }

    // After dbversion is dropped from a base-version database, Check treats it as BaseVersion
    // needing an upgrade. The route inserted beforehand survives the upgrade.
    void aDatabaseWithoutVersionIsTheFirstSchema()
    {
        TestDb::Fresh(false, Migrations::BaseVersion);
        Db.ExecSQL(QStringLiteral("drop table dbversion"));
        Db.ExecSQL(QStringLiteral("insert into xianlu(Id, MingCheng) values(7, '黄山三日游')"));
        const Migrations::State state = Migrations::Check(Db);
        QCOMPARE(state.need, Migrations::Need::Upgrade);
        QCOMPARE(state.version, Migrations::BaseVersion);
        Migrations::Upgrade(Db);
        QCOMPARE(Migrations::Check(Db).need, Migrations::Need::Nothing);
        QCOMPARE(Count(Db, QStringLiteral("select Version from dbversion")), Migrations::ProgramVersion());
        QCOMPARE(Count(Db, QStringLiteral("select count(*) from xianlu where MingCheng='黄山三日游'")), 1);
    }

    // Each row has a preparing script, the expected Need as int, and a required message fragment.
    // "newer" raises the stored version by one; "foreign" drops dbversion and operator.
    void refusedDatabasesStayUntouched_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<int>("need");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("newer") << QStringLiteral("update dbversion set Version=Version+1")
                               << int(Migrations::Need::TooNew) << QStringLiteral("新版本的程序");
        QTest::newRow("foreign") << QStringLiteral("drop table dbversion; drop table operator")
                                 << int(Migrations::Need::Foreign) << QStringLiteral("不是本系统的数据库");
    }
    // The snapshot is taken after the preparing script runs. The refused upgrade must leave the
    // same rows and the same presence of dbversion.
    void refusedDatabasesStayUntouched()
    {
        QFETCH(QString, prepare);
        QFETCH(int, need);
        QFETCH(QString, inMessage);
        TestDb::Fresh(true);
        Db.ExecScript(prepare);
        const Columns columns = ColumnsNow();
        const QStringList rows = Rows(columns);
        // The "foreign" row has already dropped dbversion, so presence is recorded rather than
        // assumed.
        const bool stamped = HasTable(QStringLiteral("dbversion"));
        QCOMPARE(int(Migrations::Check(Db).need), need);
        const QString message = UpgradeError();
        QVERIFY2(message.contains(inMessage), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("数据库未作任何改动")), qPrintable(message));
        QCOMPARE(Rows(columns), rows);
        QCOMPARE(HasTable(QStringLiteral("dbversion")), stamped);
    }

    // Each step is one transaction: the one that fails leaves nothing behind, the ones
    // before it stay done, and the database says the version it is really at.
    void aFailingStepChangesNothingOfItself()
    {
        // Two extra steps are registered in order. The second creates step_b and empties xianlu,
        // then fails on no_such_table. The message must name the first step's version as both the
        // start and the final state, plus the second's version and title, followed by the engine's
        // error text.
        TestDb::Fresh(true);
        const Columns columns = ColumnsNow();
        const QStringList rows = Rows(columns);
        Migrations::TExtraStep first(ScriptStep(QStringLiteral("第一步"), QStringLiteral("create table step_a (x integer)")));
        Migrations::TExtraStep second(ScriptStep(
            QStringLiteral("第二步"), QStringLiteral("create table step_b (x integer); delete from xianlu; "
                                                     "insert into no_such_table values(1)")));
        const QString message = UpgradeError();
        QVERIFY2(message.startsWith(QStringLiteral("数据库从版本 %1 升级到版本 %2(第二步)时失败,这一步未作任何改动,数据库仍是版本 %1。")
                                        .arg(first.Version())
                                        .arg(second.Version())),
                 qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("no_such_table")), qPrintable(message));
        QCOMPARE(Migrations::Check(Db).version, first.Version());
        QVERIFY(HasTable(QStringLiteral("step_a")));
        QVERIFY(!HasTable(QStringLiteral("step_b")));
        // Every row, including the xianlu rows the failed step deleted, reads as before.
        QCOMPARE(Rows(columns), rows);
    }

    // Stations that connect at once: one runs the step, the others wait for it (told so
    // on the server) and then find the database up to date.
    void oneStationUpgradesTheOthersWait()
    {
        // Fresh returns the connection string, and each thread opens its own TDatabase with it.
        // The step's Run sleeps 1.5 s so the three upgrades overlap.
        const QString cs = TestDb::Fresh();
        std::atomic<int> runs = 0;
        TMigrationStep step = ScriptStep(QStringLiteral("慢的一步"), QStringLiteral("create table slow_step (x integer)"));
        step.Run = [&runs](TDatabase &) {
            ++runs;
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        };
        Migrations::TExtraStep added(step);
        std::mutex lock;
        QStringList errors, texts;
        std::vector<std::thread> stations;
        // Expected trace: one station runs the step and reports its title at 0/1 and 1/1, giving
        // exactly two title entries. The other two report no title, and Run's counter ends at 1.
        for (int i = 0; i < 3; ++i)
            stations.emplace_back([&] {
                try {
                    TDatabase db;
                    db.Open(cs);
                    // The callback runs on the station's own thread, so the shared list is guarded
                    // by the mutex.
                    Migrations::Upgrade(db, [&](const QString &text, int, int) {
                        std::lock_guard<std::mutex> hold(lock);
                        texts << text;
                    });
                } catch (const std::exception &e) {
                    std::lock_guard<std::mutex> hold(lock);
                    errors << QString::fromUtf8(e.what());
                }
            });
        for (std::thread &t : stations)
            t.join();
        QCOMPARE(errors, QStringList());
        QCOMPARE(runs.load(), 1);
        QCOMPARE(Migrations::Check(Db).version, added.Version());
        QCOMPARE(texts.count(QStringLiteral("慢的一步")), 2);
        if (TestDb::IsPostgres())
            QVERIFY(texts.contains(QStringLiteral("另一个工作站正在升级数据库,请稍候...")));
    }
};

QTEST_GUILESS_MAIN(TestMigrations)
#include "test_migrations.moc"

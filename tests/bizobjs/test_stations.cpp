// Several workstations on one database: separate processes of this program (started
// with --station) write into the same tables at the same time as real stations do.
#include "TestDb.h"
#include "bizobjs/bizobjs.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include <QApplication>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <cstdio>

namespace {

constexpr int kInserts = 200;

// ------------------------------------------------------------------ the stations

// Adds count records tagged "<tag>-<n>" as the edit screens do: routes through Save,
// customers through the list's open result. Prints "saved S failed F".
int InsertStation(const QString &kind, const QString &tag, int count)
{
    int saved = 0, failed = 0;
    QStringList errors;
    TGeRenKeHuSet customers;
    if (kind == QLatin1String("gerenkehu")) {
        TGeRenKeHuWhere where;
        customers.Search(where);
    }
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1-%2").arg(tag).arg(i);
        try {
            bool ok;
            if (kind == QLatin1String("xianlu")) {
                RXianLu r;
                r.MingCheng = name;
                ok = TXianLuSet::Save(r);
            } else {
                RGeRenKeHu r;
                r.XinMing = name;
                ok = customers.SaveRecord(r);
            }
            ok ? ++saved : ++failed;
        } catch (const std::exception &e) {
            ++failed;
            if (errors.size() < 3)
                errors << QString::fromUtf8(e.what()).section(u'\n', 0, 0);
        }
    }
    std::printf("saved %d failed %d\n", saved, failed);
    for (const QString &e : errors)
        std::printf("error %s\n", qPrintable(e));
    return 0;
}

// What station B does to a record that station A shows: "reuse" deletes the customer
// with the largest Id and adds a new one (which takes that Id), "change" edits the
// record, "delete" deletes it. Prints the Id B's record has afterwards.
int ChangeStation(const QString &what, const QString &kind, int id)
{
    if (kind == QLatin1String("xianlu")) {
        RXianLu r;
        TXianLuWhere where;
        TXianLuSet set;
        set.Search(where);
        if (what == QLatin1String("change")) {
            TXianLuSet::Load(id, r);
            r.MingCheng = QStringLiteral("B改过");
            TXianLuSet::Save(r);
        } else {
            set.DeleteById(id);
            if (what == QLatin1String("reuse")) {
                r.MingCheng = QStringLiteral("B新加");
                TXianLuSet::Save(r);
            }
        }
        std::printf("%d\n", r.Id);
        return 0;
    }
    RGeRenKeHu r;
    TGeRenKeHuWhere where;
    TGeRenKeHuSet set;
    set.Search(where);
    if (what == QLatin1String("change")) {
        set.Query()->Locate(QStringLiteral("Id"), id);
        set.GetCurrent(r);
        r.XinMing = QStringLiteral("B改过");
        set.SaveRecord(r);
    } else {
        set.DeleteById(id);
        if (what == QLatin1String("reuse")) {
            r.XinMing = QStringLiteral("B新加");
            set.SaveRecord(r);
        }
    }
    std::printf("%d\n", r.Id);
    return 0;
}

int Station(const QStringList &args)
{
    Modal::Script quiet; // a station never waits for an answer nobody gives
    if (!Db.Connect(qEnvironmentVariable("QN_STATION_DB")))
        return 3;
    // Every station starts at the same moment, connected and ready.
    const qint64 start = qEnvironmentVariable("QN_STATION_START").toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::msleep(1);
    try {
        if (args.value(0) == QLatin1String("insert"))
            return InsertStation(args.value(1), args.value(2), args.value(3).toInt());
        return ChangeStation(args.value(0), args.value(1), args.value(2).toInt());
    } catch (const std::exception &e) {
        std::printf("error %s\n", e.what());
        return 4;
    }
}

QProcess *StartStation(const QStringList &args, qint64 start = QDateTime::currentMSecsSinceEpoch())
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QN_STATION_DB"), TestDb::ConnectionString());
    env.insert(QStringLiteral("QN_STATION_START"), QString::number(start));
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--station")} + args);
    return p;
}

QString Finish(QProcess *p)
{
    p->waitForFinished(300000);
    const QString out = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
    delete p;
    return out;
}

QStringList Column(const QString &sql)
{
    DbRecordSet.Open(sql);
    QStringList values;
    TDataSet *ds = DbRecordSet.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        values << ds->Field(0)->AsString();
    DbRecordSet.Close();
    return values;
}

QString Name(const QString &table, int id)
{
    const QString column = table == QLatin1String("xianlu") ? QStringLiteral("MingCheng") : QStringLiteral("XinMing");
    return Column(QStringLiteral("select %1 from %2 where Id=%3").arg(column, table).arg(id)).value(0, QStringLiteral("<none>"));
}

const QString kChanged = QStringLiteral("该记录已被其他工作站修改或删除,请刷新后再试.");

} // namespace

class TestStations : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        TestDb::Fresh();
        Db.ExecSQL(QStringLiteral("insert into xianlu(Id, MingCheng, TianShu) values (1, '一', 1), (2, '二', 2), (3, '三', 3)"));
        Db.ExecSQL(QStringLiteral("insert into gerenkehu(Id, XinMing, ShengRi) values (1, '甲', '1980-05-20 00:00:00'), "
                                  "(2, '乙', NULL), (3, '丙', '1990-01-01 00:00:00')"));
    }

    // Station A shows record 3 while station B changes it, deletes it, or deletes it and
    // adds a new record that takes Id 3 again. A's save or delete of what it shows is
    // refused with the message and writes nothing; B's record stays as B left it.
    void staleWritesAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("left"); // the name of record 3 after both
        for (const char *table : {"gerenkehu", "xianlu"}) {
            for (bool save : {true, false}) {
                const char *op = save ? "save" : "delete";
                QTest::addRow("%s %s after change", table, op) << table << "change" << save << "B改过";
                QTest::addRow("%s %s after reuse", table, op) << table << "reuse" << save << "B新加";
            }
            QTest::addRow("%s save after delete", table) << table << "delete" << true << "<none>";
        }
    }
    void staleWritesAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, what);
        QFETCH(bool, save);
        QFETCH(QString, left);
        Modal::Script script;
        const bool route = table == QLatin1String("xianlu");
        // A: the list and the record on screen, as read now.
        TXianLuWhere routeWhere;
        TXianLuSet routes;
        routes.Search(routeWhere);
        TGeRenKeHuWhere customerWhere;
        TGeRenKeHuSet customers;
        customers.Search(customerWhere);
        RXianLu route3;
        RGeRenKeHu customer3;
        QVERIFY(route ? TXianLuSet::Load(3, route3) : TGeRenKeHuSet::Seek(3, 0, customer3));

        const QString outB = Finish(StartStation({what, table, QStringLiteral("3")}));
        QCOMPARE(outB, what == QLatin1String("delete") ? QStringLiteral("0") : QStringLiteral("3"));
        QCOMPARE(Name(table, 3), left);

        QString message;
        try {
            if (save) {
                route3.MingCheng = customer3.XinMing = QStringLiteral("A改的");
                route ? TXianLuSet::Save(route3) : customers.SaveRecord(customer3);
            } else {
                route ? routes.DeleteById(3) : customers.DeleteById(3);
            }
        } catch (const ERecordChanged &e) {
            message = e.Message();
        }
        QCOMPARE(message, kChanged);
        QCOMPARE(Name(table, 3), left);
        QVERIFY(!Db.InTransaction());
        // The result still shows what A read; the edit screen still has A's values.
        TDataSet *ds = route ? routes.Query() : customers.Query();
        QVERIFY(ds->Locate(QStringLiteral("Id"), 3));
        QCOMPARE(ds->State(), DataSetState::dsBrowse);
        QCOMPARE(ds->FieldByName(route ? QStringLiteral("MingCheng") : QStringLiteral("XinMing"))->AsString(),
                 route ? QStringLiteral("三") : QStringLiteral("丙"));
        QCOMPARE(script.Messages(), QStringList());

        // Read again, the record saves.
        if (what != QLatin1String("delete") && save) {
            if (route) {
                QVERIFY(TXianLuSet::Load(3, route3));
                route3.MingCheng = QStringLiteral("A改的");
                QVERIFY(TXianLuSet::Save(route3));
                route3.TianShu = 9;
                QVERIFY(TXianLuSet::Save(route3));
            } else {
                customers.Search(customerWhere);
                QVERIFY(customers.Query()->Locate(QStringLiteral("Id"), 3));
                customers.GetCurrent(customer3);
                customer3.XinMing = QStringLiteral("A改的");
                QVERIFY(customers.SaveRecord(customer3));
                customer3.ShengRi = QVariant();
                QVERIFY(customers.SaveRecord(customer3));
            }
            QCOMPARE(Name(table, 3), QStringLiteral("A改的"));
        }
    }

    // Two stations each add 200 records to one table at once: all 400 are stored,
    // each once, under its own Id.
    void twoStationsInsert_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("nameColumn");
        QTest::newRow("routes") << QStringLiteral("xianlu") << QStringLiteral("MingCheng");
        QTest::newRow("customers") << QStringLiteral("gerenkehu") << QStringLiteral("XinMing");
    }
    void twoStationsInsert()
    {
        QFETCH(QString, table);
        QFETCH(QString, nameColumn);
        Db.ExecSQL(QStringLiteral("delete from %1").arg(table));
        const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1500;
        QProcess *a = StartStation({QStringLiteral("insert"), table, QStringLiteral("A"), QString::number(kInserts)}, start);
        QProcess *b = StartStation({QStringLiteral("insert"), table, QStringLiteral("B"), QString::number(kInserts)}, start);
        const QString outA = Finish(a), outB = Finish(b);
        const QStringList names = Column(QStringLiteral("select %1 from %2").arg(nameColumn, table));
        const QStringList ids = Column(QStringLiteral("select Id from %1 group by Id").arg(table));
        std::printf("MEASURE %s %s: %lld rows stored of %d; A: %s; B: %s\n",
                    qPrintable(TestDb::IsPostgres() ? QStringLiteral("postgresql") : QStringLiteral("sqlite")),
                    qPrintable(table), qlonglong(names.size()), 2 * kInserts,
                    qPrintable(QString(outA).replace(u'\n', QLatin1String("; "))),
                    qPrintable(QString(outB).replace(u'\n', QLatin1String("; "))));
        QCOMPARE(outA, QStringLiteral("saved %1 failed 0").arg(kInserts));
        QCOMPARE(outB, QStringLiteral("saved %1 failed 0").arg(kInserts));
        QCOMPARE(names.size(), 2 * kInserts);
        QCOMPARE(ids.size(), 2 * kInserts);
        QStringList expected;
        for (const char *tag : {"A", "B"})
            for (int i = 0; i < kInserts; ++i)
                expected << QStringLiteral("%1-%2").arg(QLatin1String(tag)).arg(i);
        QStringList sorted = names;
        sorted.sort();
        expected.sort();
        QCOMPARE(sorted, expected);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--station") == 0)
        return Station(app.arguments().mid(2));
    TestStations test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stations.moc"

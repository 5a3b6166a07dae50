/*
 * Creates an empty SQLite or PostgreSQL database, loads its schema, runs bundled SQL scripts,
 * fills tables with random rows and counts rows, all through the shared Db connection. Both create
 * functions reconnect Db to the new database before LoadSchema runs. LoadSchema runs the engine's
 * base schema script, then the migrations up to the requested version. Generate and CountRows read
 * through the shared DbRecordSet and close it when they finish. Scripts come from the db folder
 * beside the program, or from the source tree when the program is built with QN_SOURCE_DIR and no
 * schema file sits beside it.
 */
#include "dbtool/DbTool.h"
#include "bizobjs/Kinds.h"
#include "platform/AppPaths.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>
#include <sys/stat.h>

namespace DbTool {

QStringList Tables()
{
    // The Kinds tables plus the fixed system tables. CountRows covers all of them, whereas
    // Generate defaults to the Kinds tables alone.
    return Kinds::Tables() + QStringList{QStringLiteral("operator"), QStringLiteral("Company"),
                                          QStringLiteral("keyvalue"), QStringLiteral("syscols"),
                                          QStringLiteral("report"),   QStringLiteral("backup"),
                                          QStringLiteral("link")};
}

QString SqlDir()
{
    const QString beside = AppPaths::Resource(QStringLiteral("db"));
    // The folder beside the program wins only if it holds the SQLite schema file. Without
    // QN_SOURCE_DIR it is returned anyway, and a missing script then fails in ReadSqlFile.
    if (QFile::exists(beside + QStringLiteral("/schema-sqlite.sql")))
        return beside;
#ifdef QN_SOURCE_DIR
    return QStringLiteral(QN_SOURCE_DIR "/db");
#else
    return beside;
#endif
}

QString ReadSqlFile(const QString &name)
{
    QFile f(SqlDir() + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("无法读取 %1").arg(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

QString CreateSqlite(const QString &path, bool overwrite, int version)
{
    // An existing file is an error unless overwrite is set; in that case it is deleted first, and
    // a failed delete also throws.
    if (QFile::exists(path)) {
        if (!overwrite)
            throw Exception(QStringLiteral("数据库文件已存在: %1").arg(path));
        if (!QFile::remove(path))
            throw Exception(QStringLiteral("无法删除 %1").arg(path));
    }
    // The database is the agency's data: readable by its owner only (SQLite gives its
    // journal files the mode of the database file).
    const mode_t umaskBefore = ::umask(077);
    sqlite3 *db = nullptr;
    // Opened with create while the umask is 077, so the new file gets owner-only access. The umask
    // is restored right after.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    ::umask(umaskBefore);
    // The message is taken before sqlite3_close frees the handle. A null handle means SQLite could
    // not allocate one.
    const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    // Owner read/write is set explicitly, even when the open failed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (rc != SQLITE_OK)
        throw Exception(QStringLiteral("无法创建 %1: %2").arg(path, error));
    const QString cs = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True").arg(path);
    // Dropping the current connection makes Connect target the new file. The string is returned so
    // the caller can reuse it.
    Db.SetConnected(false);
    Db.Connect(cs);
    if (!Db.Connected())
        throw Exception(QStringLiteral("无法打开新建的数据库 %1").arg(path));
    // A version of 0 or less loads the program's current version.
    LoadSchema(Db, version);
    return cs;
}

QString PgConnectionString(const PgTarget &t, const QString &database)
{
    // The password sits in double quotes with inner quotes doubled: ab"c becomes "ab""c".
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1,%2;User ID=%3;Password=\"%4\";Initial Catalog=%5;"
                          "Persist Security Info=True")
        .arg(t.host, t.port, t.user, QString(t.password).replace(u'"', QLatin1String("\"\"")), database);
}

QString CreatePostgres(const PgTarget &t, bool overwrite, int version)
{
    const QString name = t.database;
    // The name is placed inside a double-quoted identifier below, so an empty name or one
    // containing a quote is refused.
    if (name.isEmpty() || name.contains(u'"'))
        throw Exception(QStringLiteral("数据库名无效: %1").arg(name));
    Db.SetConnected(false);
    // The target may not exist yet, so the server's postgres database is used to issue create and
    // drop.
    if (!Db.Connect(PgConnectionString(t, QStringLiteral("postgres"))))
        throw Exception(QStringLiteral("无法连接到数据库服务器 %1:%2").arg(t.host, t.port));
    // Without overwrite, an existing database of that name makes create database fail.
    if (overwrite)
        Db.ExecScript(QStringLiteral("drop database if exists \"%1\"").arg(name));
    // PostgreSQL requires template0 to choose an encoding that may differ from template1's.
    Db.ExecScript(QStringLiteral("create database \"%1\" encoding 'UTF8' template template0").arg(name));
    const QString cs = PgConnectionString(t, name);
    // Reconnects to the new database so the schema lands there.
    Db.SetConnected(false);
    if (!Db.Connect(cs))
        throw Exception(QStringLiteral("无法连接到新建的数据库 %1").arg(name));
    LoadSchema(Db, version);
    return cs;
}

namespace {
// Scripts write binary values as X'hex' literals (as SQLite reads them); PostgreSQL's
// bytea takes them as '\xhex'.
QString ForEngine(TDatabase &db, QString script)
{
    if (db.EngineName() == QLatin1String("PostgreSQL")) {
        static const QRegularExpression blob(QStringLiteral(",X'([0-9A-Fa-f]*)'\\)"));
        // Only a hex literal that is the last value before ")" is rewritten: ",X'0aFF')" becomes
        // ",'\x0aFF'::bytea)".
        script.replace(blob, QStringLiteral(",'\\x\\1'::bytea)"));
    }
    return script;
}

// Runs a script as one transaction: all of it or nothing, and one write to disk.
void RunScript(TDatabase &db, const QString &fileName)
{
    const QString script = ForEngine(db, ReadSqlFile(fileName));
    // Transacted wraps the whole script, so a failing statement leaves no part of it applied.
    db.Transacted([&] { db.ExecScript(script); });
}
} // namespace

void LoadSchema(TDatabase &db, int version)
{
    const bool pg = db.EngineName() == QLatin1String("PostgreSQL");
    // The first version's tables, then the steps of every later version up to the one asked.
    RunScript(db, pg ? QStringLiteral("schema-postgresql.sql") : QStringLiteral("schema-sqlite.sql"));
    // For example, version 3 runs the base script and then the migration steps up to 3.
    Migrations::UpgradeTo(db, version > 0 ? version : Migrations::ProgramVersion());
}

void LoadSchema()
{
    LoadSchema(Db);
}

void LoadDemoData()
{
    // Demo data passes through the same bytea rewrite and single transaction as the schema.
    RunScript(Db, QStringLiteral("demo-data.sql"));
}

namespace {
QString Quote(const QString &s)
{
    // Doubles single quotes inside: it's becomes 'it''s'.
    return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString RandomText(QRandomGenerator &rng, int words)
{
    static const QStringList pool = {
        QStringLiteral("杭州"), QStringLiteral("西湖"), QStringLiteral("黄山"), QStringLiteral("桂林"),
        QStringLiteral("三亚"), QStringLiteral("北京"), QStringLiteral("上海"), QStringLiteral("丽江"),
        QStringLiteral("张家界"), QStringLiteral("九寨沟"), QStringLiteral("豪华"), QStringLiteral("经典"),
        QStringLiteral("双飞"), QStringLiteral("五日游"), QStringLiteral("王"), QStringLiteral("李"),
        QStringLiteral("张"), QStringLiteral("刘"), QStringLiteral("陈"), QStringLiteral("明"),
        QStringLiteral("华"), QStringLiteral("旅行社"), QStringLiteral("酒店"), QStringLiteral("大道")};
    QString s;
    // Concatenates the chosen number of words picked at random from the pool, with repeats
    // allowed.
    for (int i = 0; i < words; ++i)
        s += pool[int(rng.bounded(pool.size()))];
    return s;
}

struct Column {
    QString name;
    FieldClass cls;
};

// A literal for a column of the given class (valid on both engines).
QString RandomLiteral(QRandomGenerator &rng, const Column &c, int rows)
{
    const QString name = c.name.toLower();
    switch (c.cls) {
    case FieldClass::TIntegerField:
        // Integer columns ending in "id" get 1..rows, so they fall within the range of generated
        // ids. With rows of 0 the bound becomes 1, and the value is always 1.
        if (name.endsWith(QLatin1String("id")))
            return QString::number(1 + rng.bounded(std::max(rows, 1)));
        // Other integers fall in 1..59.
        return QString::number(rng.bounded(1, 60));
    case FieldClass::TBooleanField:
        // Booleans are 0 or 1; floats fall in 100..19999.
        return QString::number(rng.bounded(2));
    case FieldClass::TFloatField:
        return QString::number(rng.bounded(100, 20000));
    case FieldClass::TDateTimeField: {
        // A random day up to 7×365 days after the fixed start day, written as quoted date-time
        // text.
        const QDate d = QDate(2020, 1, 1).addDays(rng.bounded(365 * 7));
        return Quote(FullDateTimeToStr(MakeDateTime(d)));
    }
    case FieldClass::TTimeField:
        // A random hour and minute on TimeBaseDate, the date the time fields use.
        return Quote(FullDateTimeToStr(MakeDateTime(TimeBaseDate(), QTime(int(rng.bounded(24)), int(rng.bounded(60))))));
    case FieldClass::TBlobField:
        // Blob columns are left NULL.
        return QStringLiteral("NULL");
    default:
        // Numbers and addresses look like numbers and addresses, names like names.
        if (name.contains(QLatin1String("dianhua")) || name.contains(QLatin1String("shouji")) ||
            name.contains(QLatin1String("lianxi")) || name.contains(QLatin1String("chuanzhen")))
            return Quote(QStringLiteral("1%1").arg(rng.bounded(300000000, 999999999)));
        // Names ending in "hao" get "3301" followed by an 8-digit and a 6-digit number, 18
        // characters in all.
        if (name.endsWith(QLatin1String("hao")))
            return Quote(QStringLiteral("3301%1%2").arg(rng.bounded(10000000, 99999999)).arg(rng.bounded(100000, 999999)));
        if (name == QLatin1String("email"))
            return Quote(QStringLiteral("user%1@example.com").arg(rng.bounded(100000)));
        // Any other text column gets one to four pool words.
        return Quote(RandomText(rng, 1 + int(rng.bounded(4))));
    }
}
} // namespace

void Generate(int rowsPerTable, const QStringList &tables)
{
    // A fixed seed makes every run produce the same values for the same tables and row counts.
    QRandomGenerator rng(20130119);
    const QStringList targets = tables.isEmpty() ? Kinds::Tables() : tables;
    for (const QString &table : targets) {
        // The "1=0" query returns no rows but still gives the column names and field classes in
        // table order.
        DbRecordSet.Open(QStringLiteral("select * from %1 where 1=0").arg(table));
        TDataSet *ds = DbRecordSet.DataSet();
        QStringList names;
        std::vector<Column> fields;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            names << ds->Field(i)->FieldName();
            fields.push_back({ds->Field(i)->FieldName(), ds->Field(i)->Class()});
        }
        // Finds the column named id, case-insensitively; -1 when the table has none, so no column
        // takes sequential ids.
        const int idIndex = int(names.indexOf(QRegularExpression(QStringLiteral("^id$"), QRegularExpression::CaseInsensitiveOption)));
        DbRecordSet.Open(QStringLiteral("select max(Id) from %1").arg(table));
        // New ids continue after the table's largest existing Id, so they do not collide with rows
        // already there.
        int nextId = DbRecordSet.DataSet()->Field(0)->AsInteger() + 1;
        const QString head = QStringLiteral("insert into %1(%2) values ").arg(table, names.join(u','));
        // Each table's rows go in one transaction.
        Db.Transacted([&] {
            for (int done = 0; done < rowsPerTable;) {
                QString sql = head;
                // Rows are sent in multi-row inserts of at most 500: 1200 rows go as 500, 500 and
                // 200.
                const int batch = std::min(500, rowsPerTable - done);
                for (int r = 0; r < batch; ++r) {
                    QStringList values;
                    for (size_t c = 0; c < fields.size(); ++c)
                        values << (int(c) == idIndex ? QString::number(nextId++) : RandomLiteral(rng, fields[c], rowsPerTable));
                    sql += (r ? QStringLiteral(",(") : QStringLiteral("(")) + values.join(u',') + u')';
                }
                Db.ExecScript(sql);
                done += batch;
            }
        });
    }
    // The shared scratch set is closed once all tables are done.
    DbRecordSet.Close();
}

QList<QPair<QString, qint64>> CountRows()
{
    QList<QPair<QString, qint64>> counts;
    for (const QString &table : Tables()) {
        // One count query per table, read as a 64-bit integer from the single result column.
        DbRecordSet.Open(QStringLiteral("select count(*) from %1").arg(table));
        counts.append({table, DbRecordSet.DataSet()->Field(0)->AsLargeInt()});
    }
    DbRecordSet.Close();
    return counts;
}

} // namespace DbTool

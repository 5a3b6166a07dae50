/*
 * Builds the database each test starts from, on the engine QN_TEST_ENGINE names. Fresh runs Make
 * under a scripted modal, so a failure ends the program with the gathered messages instead of
 * waiting on a box. On PostgreSQL the database is created once per process and later reset by
 * dropping and recreating the public schema. On SQLite a new test.mdb is made in one temporary
 * directory each time. Make records the connection string that ConnectionString returns.
 */
#include "TestDb.h"
#include "data/Database.h"
#include "dbtool/DbTool.h"
#include "platform/Modal.h"
#include <QCoreApplication>
#include <QTemporaryDir>

namespace TestDb {
// Declared ahead so Fresh can call it.
void Make(bool demo, int version);
namespace {
QString g_connection;
bool g_pgCreated = false;

QString Env(const char *name, const char *def)
{
    const QByteArray v = qgetenv(name);
    // An empty variable counts as unset.
    return v.isEmpty() ? QString::fromLatin1(def) : QString::fromLocal8Bit(v);
}

DbTool::PgTarget PgTarget()
{
    DbTool::PgTarget t;
    t.host = Env("QN_PG_HOST", "127.0.0.1");
    t.port = Env("QN_PG_PORT", "5432");
    t.user = Env("QN_PG_USER", "postgres");
    // Named after the program and its pid, so test programs running at once on one server each get
    // their own database.
    t.database = QStringLiteral("qn_%1_%2")
                     .arg(QCoreApplication::applicationName().toLower().remove(QChar(u'-')))
                     .arg(QCoreApplication::applicationPid());
    return t;
}
} // namespace

bool IsPostgres()
{
    return qgetenv("QN_TEST_ENGINE") == "postgresql";
}

QString Fresh(bool demo, int schemaVersion)
{
    // A failure to make the database ends the test program at once with its message;
    // a message box would wait for an answer nobody gives.
    Modal::Script script;
    try {
        Make(demo, schemaVersion);
    } catch (const std::exception &e) {
        qFatal("test database could not be made: %s %s", e.what(), qPrintable(script.Messages().join(u' ')));
    }
    if (!Db.Connected())
        qFatal("test database could not be opened: %s", qPrintable(script.Messages().join(u' ')));
    return g_connection;
}

void Make(bool demo, int version)
{
    if (IsPostgres()) {
        if (!g_pgCreated) {
            g_connection = DbTool::CreatePostgres(PgTarget(), true, version);
            g_pgCreated = true;
        } else {
            if (!Db.Connected() || Db.ConnectionString() != g_connection)
                Db.Connect(g_connection);
            Db.ExecScript(QStringLiteral("drop schema public cascade; create schema public;"));
            DbTool::LoadSchema(Db, version);
        }
    } else {
        static QTemporaryDir dir;
        g_connection = DbTool::CreateSqlite(dir.filePath(QStringLiteral("test.mdb")), true, version);
    }
    if (demo)
        DbTool::LoadDemoData();
}

QString ConnectionString()
{
    return g_connection;
}

} // namespace TestDb

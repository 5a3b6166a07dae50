// Restores take rows and nothing else, on both engines: what a hostile backup carries
// besides rows (triggers, views, indexes, functions, settings, WAL mode, broken indexes,
// fuzzed bytes, an archive's index expressions) never reaches the database, and a backup
// whose tables or columns do not fit is refused with the data untouched. Other stations'
// locks are waited for a bounded time; crashed and out-of-date client programs are named;
// backups are their owner's only from the first byte and partial files of killed backups
// go at the next backup; a cancel anywhere leaves the data (and an earlier backup) as it was.
#include "AdminFixture.h"
#include "TestDb.h"
#include "data/Backup.h"
#include "data/BackupDetail.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "platform/Exceptions.h"
#include "platform/Job.h"
#include "platform/Modal.h"
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace AdminFixture;

namespace {
// A job that counts the progress it is told, looks at the files meanwhile, and cancels
// from the n-th call on.
class TProbe : public TJob {
public:
    int calls = 0;
    int cancelAt = 0;
    std::function<void()> look;
    void Progress(const QString &, qint64, qint64) override
    {
        ++calls;
        if (look)
            look();
    }
    bool Cancelled() const override { return cancelAt > 0 && calls >= cancelAt; }
};

void Backup(const QString &file, TJob &job = TJob::Quiet())
{
    DbBackup::BackupTo(Db, file, job);
}

// The restore's failure message; empty when it succeeded, "cancelled" when it stopped so.
QString Restore(const QString &file, TJob &job = TJob::Quiet())
{
    try {
        DbBackup::RestoreFrom(Db, file, job);
    } catch (const ECancelled &) {
        return QStringLiteral("cancelled");
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

QString One(const QString &sql)
{
    TRecordSet set;
    set.Open(sql);
    return set.DataSet()->IsEmpty() ? QString() : set.DataSet()->Field(0)->AsString();
}

// What the database holds besides rows: its tables, indexes, views, triggers, functions.
QStringList Objects()
{
    QStringList objects;
    TRecordSet set;
    if (TestDb::IsPostgres())
        set.Open(QStringLiteral(
            "select c.relkind::text||' '||c.relname from pg_class c join pg_namespace n on n.oid=c.relnamespace "
            "where n.nspname=current_schema() union all select 'f '||p.proname from pg_proc p join pg_namespace n "
            "on n.oid=p.pronamespace where n.nspname=current_schema() union all select 't '||tgname from pg_trigger "
            "where not tgisinternal order by 1"));
    else
        set.Open(QStringLiteral("select type||' '||name||' '||coalesce(sql,'') from sqlite_master order by name"));
    for (TDataSet *ds = set.DataSet(); !ds->Eof(); ds->Next())
        objects << ds->Field(0)->AsString();
    return objects;
}

QString Integrity()
{
    return TestDb::IsPostgres() ? QStringLiteral("ok") : One(QStringLiteral("pragma integrity_check"));
}

// Statements on an SQLite backup file itself, as a hostile hand would write them.
void Tamper(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString text = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

QByteArray Digest(const QStringList &rows)
{
    return QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha1);
}

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The first line of a failure: what happened, said in Chinese, that nothing changed.
void CheckSentence(const QString &message)
{
    const QString first = message.section(QStringLiteral("\r\n"), 0, 0);
    QVERIFY2(first.endsWith(QStringLiteral("数据未作任何改动.")), qPrintable(message));
    QVERIFY2(!first.contains(QLatin1String(".part")), qPrintable(message));
    for (const char *english : {"error", "could not", "constraint", "locked", "timeout", "unable"})
        QVERIFY2(!first.contains(QLatin1String(english), Qt::CaseInsensitive), qPrintable(message));
}
} // namespace

class TestRestore : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<Modal::Script> m_quiet;
    QString Path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void cleanup()
    {
        if (m_quiet)
            QVERIFY2(m_quiet->Messages().isEmpty(), qPrintable(m_quiet->Messages().join(u'\n')));
        m_quiet.reset();
    }

    void init()
    {
        // An unexpected message box fails the test instead of waiting for an answer.
        m_quiet = std::make_unique<Modal::Script>();
        TestDb::Fresh(true);
        DbBackup::SetLockWait(20000);
    }

    // Objects a station added to its database travel in its backup; a restore takes its
    // rows and leaves them all out.
    void foreignObjectsStayOut_data()
    {
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        QTest::newRow("trigger that gives an operator every right")
            << "create trigger evil after update on xianlu begin update operator set Password='', "
               "Rights=',33,10001,10005,' where LoginId='zhaolei'; end;"
            << "create function evil() returns trigger language plpgsql as $$ begin update operator set "
               "Password='', Rights=',33,10001,10005,' where LoginId='zhaolei'; delete from gerenkehu; return new; end $$; "
               "create trigger evil after update on xianlu for each row execute function evil();";
        QTest::newRow("view and index") << "create view evil_v as select * from operator; create index evil_i on xianlu(MingCheng);"
                                        << "create view evil_v as select * from operator; create index evil_i on xianlu(MingCheng);";
        // The restoring session was a superuser: an index expression ran a shell command
        // on the server while the archive's indexes were built.
        QTest::newRow("index expression that runs a shell command")
            << QString()
            << "create function evil_index(text) returns text language plpgsql immutable as $$ begin "
               "if current_setting('application_name') = 'pg_restore' then "
               "execute format('copy (select 1) to program %L', 'touch ' || '@MARKER@'); end if; return $1; end $$; "
               "create index evil_idx on xianlu (evil_index(MingCheng));";
    }
    void foreignObjectsStayOut()
    {
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QString sql = TestDb::IsPostgres() ? postgres : sqlite;
        if (sql.isEmpty())
            QSKIP("not on this engine");
        const QString marker = QStringLiteral("/tmp/qn_restore_marker_%1").arg(QCoreApplication::applicationPid());
        QFile::remove(marker);
        sql.replace(QStringLiteral("@MARKER@"), marker);
        const QStringList objects = Objects();
        Db.ExecScript(sql);
        const QStringList rows = AllRows();
        const QString file = Path(QStringLiteral("foreign.bak"));
        Backup(file);
        TestDb::Fresh(false);
        QCOMPARE(Restore(file), QString());
        QCOMPARE(AllRows(), rows);
        QCOMPARE(Objects(), objects);
        QCOMPARE(Integrity(), QStringLiteral("ok"));
        QVERIFY(!QFile::exists(marker));
        // A route saved later changes the route alone.
        Db.ExecSQL(QStringLiteral("update xianlu set MingCheng='改过' where Id=1"));
        QCOMPARE(Rows(QStringLiteral("operator")), rows.filter(QRegularExpression(QStringLiteral("^operator: "))));
        QCOMPARE(Rows(QStringLiteral("gerenkehu")), rows.filter(QRegularExpression(QStringLiteral("^gerenkehu: "))));
    }

    // What the SQLite file itself says beyond its tables: WAL mode, settings, an index
    // whose entries do not match its table (quick_check passes it).
    void sqliteFileStaysOut_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::newRow("WAL mode") << "pragma journal_mode=wal;";
        QTest::newRow("settings") << "pragma user_version=77; pragma application_id=4242;";
        QTest::newRow("index that does not match its table")
            << "pragma writable_schema=on; update sqlite_master set sql='CREATE INDEX baoming_tuanduiid ON baoming "
               "(YoukeXinming)' where name='baoming_tuanduiid'; pragma writable_schema=off;";
    }
    void sqliteFileStaysOut()
    {
        if (TestDb::IsPostgres())
            QSKIP("SQLite files only");
        QFETCH(QString, tamper);
        const QString file = Path(QStringLiteral("file.bak"));
        Backup(file);
        Tamper(file, tamper);
        const QStringList rows = AllRows();
        const QStringList objects = Objects();
        Db.ExecSQL(QStringLiteral("delete from xianlu"));
        QCOMPARE(Restore(file), QString());
        // A new session reads what the file now says.
        Db.SetConnected(false);
        Db.SetConnected(true);
        QCOMPARE(AllRows(), rows);
        QCOMPARE(Objects(), objects);
        QCOMPARE(Integrity(), QStringLiteral("ok"));
        QCOMPARE(One(QStringLiteral("pragma journal_mode")), QStringLiteral("delete"));
        QCOMPARE(One(QStringLiteral("pragma user_version")), QStringLiteral("0"));
        QCOMPARE(One(QStringLiteral("pragma application_id")), QStringLiteral("0"));
        // Bytes 18 and 19 of the file's header: 1 is the rollback journal, 2 WAL.
        QCOMPARE(FileBytes(Db.DataSource()).mid(18, 2), QByteArray("\x01\x01", 2));
    }

    // Bytes changed at random in a backup: it is refused with the data untouched, or it
    // gives sound rows; the database is sound either way and operators can log in.
    void fuzzedSqliteBackupsNeverHarmTheDatabase()
    {
        if (TestDb::IsPostgres())
            QSKIP("SQLite files only");
        const QString good = Path(QStringLiteral("good.bak"));
        Backup(good);
        const QByteArray bytes = FileBytes(good);
        Db.ExecSQL(QStringLiteral("delete from youkezixun"));
        QRandomGenerator rng(20130119);
        int refused = 0;
        for (int round = 0; round < 150; ++round) {
            QByteArray fuzzed = bytes;
            const int flips = 1 + int(rng.bounded(8));
            for (int i = 0; i < flips; ++i)
                fuzzed[int(rng.bounded(fuzzed.size()))] = char(rng.bounded(256));
            const QString file = Path(QStringLiteral("fuzzed.bak"));
            WriteBytes(file, fuzzed);
            const QByteArray before = Digest(AllRows());
            const QString message = Restore(file);
            QVERIFY2(Integrity() == QLatin1String("ok"), qPrintable(QStringLiteral("round %1").arg(round)));
            // The operators can be read: the login works.
            QVERIFY(!One(QStringLiteral("select count(*) from operator")).isEmpty());
            if (!message.isEmpty()) {
                ++refused;
                CheckSentence(message);
                QCOMPARE(Digest(AllRows()), before);
            }
        }
        QVERIFY(refused > 0);
    }

    // Tables and columns that do not fit this program's refuse the whole backup.
    void backupsThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing column") << "alter table xianlu drop column ShuoMing"
                                        << "alter table xianlu drop column ShuoMing" << "数据表 xianlu 缺少列 ShuoMing";
        QTest::newRow("column of another program") << "alter table xianlu add column Evil text"
                                                   << "alter table xianlu add column Evil text"
                                                   << "数据表 xianlu 有本系统没有的列 Evil";
        QTest::newRow("table turned into a view")
            << "drop table tousu; create view tousu as select * from xianlu"
            << "drop table tousu; create view tousu as select * from xianlu" << "tousu";
        QTest::newRow("login names that differ only in case")
            << "create table op2 as select * from operator; drop table operator; create table operator(LoginId TEXT "
               "NOT NULL PRIMARY KEY, Password TEXT, Name TEXT, Contact TEXT, Note TEXT, Rights TEXT); insert into "
               "operator select * from op2; drop table op2; insert into operator(LoginId) values('SA')"
            << "alter table operator alter column LoginId type text collate \"C\"; insert into operator(LoginId) values('SA')"
            << "数据表 operator 的数据不能恢复(有重复的记录)";
        QTest::newRow("made by a newer program")
            << "create table if not exists dbversion(Version integer not null); delete from dbversion; insert into dbversion values(999)"
            << "create table if not exists dbversion(Version integer not null); delete from dbversion; insert into dbversion values(999)"
            << "新版本的程序";
    }
    void backupsThatDoNotFitAreRefused()
    {
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QFETCH(QString, reason);
        Db.ExecScript(TestDb::IsPostgres() ? postgres : sqlite);
        const QString file = Path(QStringLiteral("unfit.bak"));
        Backup(file);
        TestDb::Fresh(true);
        Db.ExecSQL(QStringLiteral("delete from xianlu where Id>2"));
        const QStringList before = AllRows();
        const QString message = Restore(file);
        QVERIFY2(message.contains(reason, Qt::CaseInsensitive), qPrintable(message));
        CheckSentence(message);
        QCOMPARE(AllRows(), before);
    }

    // A backup of this release's database restores into a program one version newer:
    // every row comes back, brought forward by the newer step (a column filled from
    // another); the table that version added, which the backup lacks, is left empty.
    void olderBackupsAreBroughtForward()
    {
        const QStringList rows = AllRows();
        const QString routes = One(QStringLiteral("select count(*) from xianlu"));
        const QString file = Path(QStringLiteral("older.bak"));
        Backup(file);
        const int older = Migrations::ProgramVersion();
        const QString step = QStringLiteral("alter table xianlu add column MingCheng2 text; update xianlu set "
                                            "MingCheng2=MingCheng||'*'; create table xinbiao(Id integer not null primary key, "
                                            "MingCheng text);");
        Migrations::TExtraStep newer({0, QStringLiteral("测试的升级步骤"), step, step});
        TestDb::Fresh(true);
        Db.ExecSQL(QStringLiteral("delete from xianlu"));
        Db.ExecSQL(QStringLiteral("insert into xinbiao(Id,MingCheng) values(1,'新版本的行')"));
        QCOMPARE(Restore(file), QString());
        QStringList now = AllRows(), then = rows;
        now.removeIf([](const QString &r) { return r.startsWith(QLatin1String("xianlu: ")); });
        then.removeIf([](const QString &r) { return r.startsWith(QLatin1String("xianlu: ")); });
        QCOMPARE(now, then);
        QCOMPARE(One(QStringLiteral("select count(*) from xianlu where MingCheng2=MingCheng||'*'")), routes);
        QCOMPARE(One(QStringLiteral("select count(*) from xinbiao")), QStringLiteral("0"));
        QCOMPARE(One(QStringLiteral("select max(Version) from dbversion")), QString::number(older + 1));
        QCOMPARE(Integrity(), QStringLiteral("ok"));
    }

    // Another station in the middle of a write: the restore waits the lock wait, then
    // says so, the data as it was; the engine's words appear once, below.
    void otherStationsLocksAreWaitedForABoundedTime()
    {
        const QString file = Path(QStringLiteral("locked.bak"));
        Backup(file);
        Db.ExecSQL(QStringLiteral("delete from xianlu where Id>2"));
        const QStringList before = AllRows();
        TDatabase other;
        other.Open(TestDb::ConnectionString());
        other.BeginTrans();
        other.ExecSQL(QStringLiteral("update xianlu set MingCheng=MingCheng where Id=1"));
        DbBackup::SetLockWait(1500);
        QElapsedTimer t;
        t.start();
        const QString message = Restore(file);
        QVERIFY2(t.elapsed() < 15000, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(message.contains(QStringLiteral("其他工作站正在使用数据库")), qPrintable(message));
        CheckSentence(message);
        QCOMPARE(message.count(QLatin1String("database is locked")), TestDb::IsPostgres() ? 0 : 1);
        other.RollbackTrans();
        QCOMPARE(AllRows(), before);
        other.SetConnected(false);
        QCOMPARE(Restore(file), QString());
    }

    // pg_dump and pg_restore that crash: the message names the program and says nothing
    // was changed.
    void crashedToolsAreNamed()
    {
        if (!TestDb::IsPostgres())
            QSKIP("PostgreSQL's client programs");
        const QString file = Path(QStringLiteral("good.bak"));
        Backup(file);
        QDir().mkpath(Path(QStringLiteral("bin")));
        for (const char *tool : {"pg_dump", "pg_restore"}) {
            const QString script = Path(QStringLiteral("bin/") + QLatin1String(tool));
            WriteBytes(script, QByteArray("#!/bin/sh\ncase \"$1\" in --version) echo \"") + tool +
                                   " (PostgreSQL) 99.1\";; *) kill -SEGV $$;; esac\n");
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(Path(QStringLiteral("bin"))) + ':' + path);
        Db.ExecSQL(QStringLiteral("delete from xianlu where Id>2"));
        const QStringList before = AllRows();
        QString backup, restore;
        try {
            Backup(Path(QStringLiteral("crash.bak")));
        } catch (const Exception &e) {
            backup = e.Message();
        }
        restore = Restore(file);
        qputenv("PATH", path);
        QVERIFY2(backup.startsWith(QStringLiteral("备份没有完成:pg_dump 程序意外终止(信号 11)")), qPrintable(backup));
        QVERIFY2(restore.startsWith(QStringLiteral("恢复没有完成:pg_restore 程序意外终止(信号 11)")), qPrintable(restore));
        CheckSentence(backup);
        CheckSentence(restore);
        QVERIFY(!QFile::exists(Path(QStringLiteral("crash.bak"))));
        QVERIFY(!QFile::exists(Path(QStringLiteral("crash.bak.part"))));
        QCOMPARE(AllRows(), before);
    }

    // Client programs too old for the server: the message says what to install.
    void clientProgramsOfTheServersVersion()
    {
        using BackupDetail::TClientTool;
        const QList<TClientTool> found{{"pg_dump", "/usr/bin/pg_dump", 13}, {"pg_dump", "/usr/lib/postgresql/16/bin/pg_dump", 16}};
        QCOMPARE(BackupDetail::ChooseTool(QStringLiteral("pg_dump"), found, 15, QStringLiteral("备份")).path,
                 QStringLiteral("/usr/lib/postgresql/16/bin/pg_dump"));
        QCOMPARE(BackupDetail::ChooseTool(QStringLiteral("pg_dump"), found, 13, QStringLiteral("备份")).path,
                 QStringLiteral("/usr/bin/pg_dump"));
        auto failure = [](const QList<TClientTool> &tools) {
            try {
                BackupDetail::ChooseTool(QStringLiteral("pg_restore"), tools, 17, QStringLiteral("恢复"));
            } catch (const EDatabaseError &e) {
                return e.Message();
            }
            return QString();
        };
        QCOMPARE(failure({{"pg_restore", "/usr/bin/pg_restore", 15}}),
                 QStringLiteral("恢复没有进行:本机的 pg_restore 是 PostgreSQL 15 的版本,不能用于 PostgreSQL 17 的数据库服务器,"
                                "请安装 postgresql-client-17 或更新的版本,数据未作任何改动."));
        QCOMPARE(failure({}), QStringLiteral("恢复没有进行:找不到 PostgreSQL 的客户端程序 pg_restore,请安装 postgresql-client "
                                             "软件包,数据未作任何改动."));
    }

    // The backup and its partial files are their owner's only while they are written,
    // whatever the process's umask.
    void backupFilesAreTheirOwnersOnlyFromTheStart()
    {
        const mode_t before = ::umask(022);
        const QString file = Path(QStringLiteral("private.bak"));
        int seen = 0;
        TProbe job;
        job.look = [&] {
            for (const QString &partial : {file + QStringLiteral(".part"), file + QStringLiteral(".part-journal")}) {
                struct stat st {};
                if (::stat(QFile::encodeName(partial).constData(), &st) == 0) {
                    ++seen;
                    QCOMPARE(st.st_mode & 0077, mode_t(0));
                }
            }
        };
        Backup(file, job);
        ::umask(before);
        QVERIFY(seen > 0);
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // Partial files that killed backups left are removed at the next backup; another
    // program's partial files and those a running backup writes stay.
    void stalePartialFilesGoAtTheNextBackup()
    {
        const QString folder = Path(QStringLiteral("stale/"));
        QDir().mkpath(folder);
        const QByteArray sqliteHead("SQLite format 3\0\x10\0\x01\x01", 20);
        const QByteArray journalHead("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7\0\0\0\0", 12);
        const QMap<QString, QByteArray> stale{{"bak20200101.bak.part", sqliteHead + QByteArray(4000, '\0')},
                                              {"bak20200101.bak.part-journal", journalHead + QByteArray(500, '\0')},
                                              {"old.bak.part", QByteArray("PGDMP\x01\x0e\0", 8) + QByteArray(100, 'x')},
                                              {"killed.bak.part", QByteArray()}};
        const QMap<QString, QByteArray> kept{{"film.mkv.part", QByteArray(3000, 'v')}, {"running.bak.part", sqliteHead}};
        for (auto it = stale.begin(); it != stale.end(); ++it)
            WriteBytes(folder + it.key(), it.value());
        for (auto it = kept.begin(); it != kept.end(); ++it)
            WriteBytes(folder + it.key(), it.value());
        // Another backup is writing this one.
        const int held = ::open(QFile::encodeName(folder + QStringLiteral("running.bak.part")).constData(), O_RDONLY);
        QVERIFY(::flock(held, LOCK_EX | LOCK_NB) == 0);
        Backup(folder + QStringLiteral("new.bak"));
        ::close(held);
        for (const QString &name : stale.keys())
            QVERIFY2(!QFile::exists(folder + name), qPrintable(name));
        for (const QString &name : kept.keys())
            QVERIFY2(QFile::exists(folder + name), qPrintable(name));
        QVERIFY(QFile::exists(folder + QStringLiteral("new.bak")));
    }

    // A file name that begins with "-" is a file, never an option of a client program.
    void fileNamesBeginningWithADash()
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        const QStringList rows = AllRows();
        Backup(QStringLiteral("-f.bak"));
        Db.ExecSQL(QStringLiteral("delete from xianlu"));
        const QString message = Restore(QStringLiteral("-f.bak"));
        QDir::setCurrent(previous);
        QCOMPARE(message, QString());
        QCOMPARE(AllRows(), rows);
    }

    // A cancel at any point of a restore leaves the data as it was; a cancelled backup
    // leaves an earlier file as it was and no partial file.
    void cancelLeavesTheDataAsItWas()
    {
        const QString file = Path(QStringLiteral("cancel.bak"));
        Backup(file);
        const QStringList backedUp = AllRows();
        Db.ExecSQL(QStringLiteral("delete from baoming where Id>3"));
        Db.ExecSQL(QStringLiteral("update operator set Name='改过'"));
        const QStringList before = AllRows();
        const QString folder = QFileInfo(Db.DataSource()).absolutePath();
        int n = 1;
        for (;; ++n) {
            TProbe job;
            job.cancelAt = n;
            const QString message = Restore(file, job);
            if (message.isEmpty())
                break;
            QCOMPARE(message, QStringLiteral("cancelled"));
            QCOMPARE(AllRows(), before);
            if (TestDb::IsPostgres())
                QCOMPARE(One(QStringLiteral("select count(*) from pg_namespace where nspname like 'qnlxgl_restore_%'")),
                         QStringLiteral("0"));
            else
                QCOMPARE(QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
        }
        QVERIFY2(n > 3, qPrintable(QString::number(n)));
        QCOMPARE(AllRows(), backedUp);

        const QByteArray earlier = FileBytes(file);
        Db.ExecSQL(QStringLiteral("delete from xianlu"));
        TProbe job;
        job.cancelAt = 1;
        QVERIFY_THROWS_EXCEPTION(ECancelled, Backup(file, job));
        QCOMPARE(FileBytes(file), earlier);
        QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
    }

    // What the user reads when a backup cannot be written: what happened in Chinese, the
    // file chosen (never the partial one), that nothing changed, the system's words below.
    void failedBackupSaysWhatHappened()
    {
        WriteBytes(Path(QStringLiteral("plain")), "a file, not a folder");
        const QString file = Path(QStringLiteral("plain/x.bak"));
        QString message;
        try {
            Backup(file);
        } catch (const EDatabaseError &e) {
            message = e.Message();
        }
        QCOMPARE(message, QStringLiteral("备份没有完成:无法写入文件 %1(文件夹不存在),数据未作任何改动.\r\nNot a directory").arg(file));
    }
};

QTEST_MAIN(TestRestore)
#include "test_restore.moc"

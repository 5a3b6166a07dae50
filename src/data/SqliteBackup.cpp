// Backup and restore of an SQLite database file.
//
// The backup copies the live file's pages through the online backup API, a consistent
// copy while other stations work. The restore never copies the backup's pages: it reads
// the backup attached read-only (defensive, schema not trusted), takes the rows of this
// program's tables into a fresh file built from this program's schema, checks that file
// completely, and then copies its pages over the live database in one write transaction.
#include "data/BackupDetail.h"
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/Job.h"
#include "platform/Provider.h"
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace BackupDetail {
namespace {

// Pages copied between two looks at the cancel button (8 MB of 4 KB pages).
constexpr int kPagesPerStep = 2048;
// How long one step waits for another station's lock before the copy looks again.
constexpr int kStepWaitMs = 200;

// An error of the engine with its own text; the steps turn it into a sentence.
struct ESqlite {
    QString text;
    int code;
};

sqlite3 *HandleOf(TDatabase &db)
{
    return static_cast<sqlite3 *>(db.Handle());
}

[[noreturn]] void Raise(sqlite3 *db)
{
    throw ESqlite{QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db)};
}

bool IsBusy(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

bool IsCorrupt(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

class TStatement {
public:
    TStatement(sqlite3 *db, const QString &sql, const QStringList &args = {}) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
            Raise(db);
        for (int i = 0; i < args.size(); ++i) {
            const QByteArray a = args[i].toUtf8();
            sqlite3_bind_text(m_stmt, i + 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        }
    }
    ~TStatement() { sqlite3_finalize(m_stmt); }
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;

    bool Next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            Raise(m_db);
        return false;
    }
    QString Text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)));
    }
    qint64 Int(int column) const { return sqlite3_column_int64(m_stmt, column); }
    int Type(int column) const { return sqlite3_column_type(m_stmt, column); }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

QStringList Column(sqlite3 *db, const QString &sql, const QStringList &args = {})
{
    TStatement s(db, sql, args);
    QStringList values;
    while (s.Next())
        values << s.Text(0);
    return values;
}

qint64 Number(sqlite3 *db, const QString &sql)
{
    TStatement s(db, sql);
    return s.Next() ? s.Int(0) : 0;
}

void Exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Raise(db);
}

QString Quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// The whole of from's main database into to's, in one write transaction of to: all of it
// or, on a failure or a cancel, nothing.
void CopyPages(sqlite3 *to, sqlite3 *from, TJob &job, const QString &text)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        Raise(to);
    // The waits for other stations are the copy's own, up to the lock wait, so a cancel
    // is seen meanwhile; the session's own time-out comes back afterwards.
    sqlite3_busy_timeout(to, kStepWaitMs);
    struct Restore {
        sqlite3 *db;
        ~Restore() { sqlite3_busy_timeout(db, kSqliteBusyTimeoutMs); }
    } restore{to};
    const auto limit = std::chrono::milliseconds(LockWaitMs());
    int pages = kPagesPerStep;
    int lastRemaining = -1;
    std::chrono::steady_clock::time_point busySince{};
    for (;;) {
        if (job.Cancelled()) {
            sqlite3_backup_finish(backup);
            throw ECancelled();
        }
        const int rc = sqlite3_backup_step(backup, pages);
        const int total = sqlite3_backup_pagecount(backup);
        const int remaining = sqlite3_backup_remaining(backup);
        if (rc == SQLITE_OK || rc == SQLITE_DONE) {
            busySince = {};
            job.Progress(text, total - remaining, total);
            if (rc == SQLITE_DONE)
                break;
            // Another station wrote meanwhile and the copy began again: the rest goes in
            // one step, holding the file for that moment, so it cannot begin again forever.
            if (lastRemaining >= 0 && remaining > lastRemaining)
                pages = -1;
            lastRemaining = remaining;
            continue;
        }
        if (IsBusy(rc)) {
            const auto now = std::chrono::steady_clock::now();
            if (busySince == std::chrono::steady_clock::time_point{})
                busySince = now;
            if (now - busySince < limit) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
        }
        sqlite3_backup_finish(backup);
        throw ESqlite{QString::fromUtf8(sqlite3_errstr(rc)), rc};
    }
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        Raise(to);
}

// The file's header as SQLite writes it, and its whole length: a file cut short (a copy
// that broke off) is refused before anything else is read.
void CheckHeader(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("无法读取备份文件 %1(%2)").arg(fileName, Reason(file.errorString())), file.errorString());
    const QByteArray head = file.read(100);
    if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3", 16)))
        FailNotBackup(fileName, QStringLiteral("不是数据库文件"));
    auto be = [&](int at, int bytes) {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | quint8(head[at + i]);
        return v;
    };
    const quint64 pageSize = be(16, 2) == 1 ? 65536 : be(16, 2);
    // The page count in the header holds when it was written by the version that last
    // changed the file (the "version valid for" number equals the change counter).
    const quint64 pages = be(92, 4) == be(24, 4) ? be(28, 4) : 0;
    if (pages > 0 && pages * pageSize > quint64(file.size()))
        FailNotBackup(fileName, QStringLiteral("文件不完整"));
}

// The version of the attached backup's tables: its version table's number, or the first
// version for a backup made before versions were kept.
int BackupVersion(sqlite3 *db, const QString &fileName)
{
    const QString table = VersionTable();
    if (Column(db, QStringLiteral("select name from bak.sqlite_master where type='table' and name=?1 collate nocase"),
               {table})
            .isEmpty())
        return 1;
    TStatement s(db, QStringLiteral("select max(Version) from bak.%1").arg(Quoted(table)));
    if (!s.Next() || s.Type(0) == SQLITE_NULL)
        return 1;
    if (s.Type(0) != SQLITE_INTEGER || s.Int(0) < 1 || s.Int(0) > 1000000)
        FailNotBackup(fileName, QStringLiteral("数据库版本无效"));
    return int(s.Int(0));
}

struct TTable {
    QString name;
    QStringList columns;
    qint64 rows = 0; // in the backup
};

// This program's tables (those of the fresh database) as the backup must hold them: a
// plain table of that name with exactly these columns. Checked for every table before
// any row is read.
QList<TTable> FittingTables(sqlite3 *db, const QString &fileName)
{
    QList<TTable> tables;
    const QStringList names = Column(
        db, QStringLiteral("select name from main.sqlite_master where type='table' and name not like 'sqlite\\_%' escape '\\' "
                           "and name<>?1 collate nocase order by name"),
        {VersionTable()});
    for (const QString &name : names) {
        TStatement object(db, QStringLiteral("select type, sql from bak.sqlite_master where name=?1 collate nocase"), {name});
        if (!object.Next())
            FailNotBackup(fileName, QStringLiteral("缺少数据表 %1").arg(name));
        if (object.Text(0) != QLatin1String("table") ||
            !object.Text(1).simplified().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            FailNotBackup(fileName, QStringLiteral("%1 不是普通的数据表").arg(name));
        TTable t{name, Column(db, QStringLiteral("select name from pragma_table_info(?1)"), {name})};
        QStringList ours;
        for (const QString &c : t.columns)
            ours << c.toLower();
        QStringList theirs;
        TStatement columns(db, QStringLiteral("select name, hidden from pragma_table_xinfo(?1, 'bak')"), {name});
        while (columns.Next()) {
            const QString column = columns.Text(0);
            if (!ours.contains(column.toLower()))
                FailNotBackup(fileName, QStringLiteral("数据表 %1 有本系统没有的列 %2").arg(name, column));
            if (columns.Int(1) != 0)
                FailNotBackup(fileName, QStringLiteral("数据表 %1 的列 %2 不是普通的列").arg(name, column));
            theirs << column.toLower();
        }
        for (const QString &column : t.columns)
            if (!theirs.contains(column.toLower()))
                FailNotBackup(fileName, QStringLiteral("数据表 %1 缺少列 %2").arg(name, column));
        tables << t;
    }
    return tables;
}

// Stops a statement of the fresh database when the user cancels.
int CancelCheck(void *job)
{
    return static_cast<TJob *>(job)->Cancelled() ? 1 : 0;
}

// Reads the rows of every table from the attached backup into the fresh database.
void CopyRows(sqlite3 *db, QList<TTable> &tables, const QString &fileName, TJob &job)
{
    qint64 total = 0;
    for (TTable &t : tables) {
        t.rows = Number(db, QStringLiteral("select count(*) from bak.%1").arg(Quoted(t.name)));
        total += t.rows;
    }
    qint64 done = 0;
    for (const TTable &t : tables) {
        job.Progress(QStringLiteral("正在读取备份中的数据表 %1...").arg(t.name), done, total);
        QStringList columns;
        for (const QString &c : t.columns)
            columns << Quoted(c);
        const QString list = columns.join(u',');
        const QByteArray sql = QStringLiteral("insert into main.%1(%2) select %2 from bak.%1")
                                   .arg(Quoted(t.name), list)
                                   .toUtf8();
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(db);
            const QString text = QString::fromUtf8(sqlite3_errmsg(db));
            job.CheckCancelled();
            if (IsCorrupt(code))
                FailNotBackup(fileName, QStringLiteral("文件已损坏"), text);
            const QString reason = Reason(text);
            Fail(QStringLiteral("文件 %1 中数据表 %2 的数据不能恢复(%3)")
                     .arg(fileName, t.name, reason.isEmpty() ? QStringLiteral("数据有误") : reason),
                 text);
        }
        if (sqlite3_changes64(db) != t.rows)
            FailNotBackup(fileName, QStringLiteral("数据表 %1 的记录数不符").arg(t.name));
        done += t.rows;
    }
    // The numbers the database hands out next (the tools menu's links) go on from where
    // the backup's went, not from its largest row.
    TStatement sequences(db, QStringLiteral("select name from main.sqlite_sequence"));
    QStringList named;
    while (sequences.Next())
        named << sequences.Text(0);
    const bool hasSequences =
        !Column(db, QStringLiteral("select name from bak.sqlite_master where name='sqlite_sequence'")).isEmpty();
    for (const QString &name : named) {
        if (!hasSequences)
            break;
        TStatement theirs(db, QStringLiteral("select seq from bak.sqlite_sequence where name=?1 collate nocase"), {name});
        if (theirs.Next() && theirs.Type(0) == SQLITE_INTEGER) {
            TStatement bump(db, QStringLiteral("update main.sqlite_sequence set seq=max(seq, %1) where name=?1").arg(theirs.Int(0)),
                            {name});
            bump.Next();
        }
    }
}

// The fresh database as a whole: every page and index sound, every table holding the
// rows read.
void CheckFresh(sqlite3 *db, const QList<TTable> &tables)
{
    const QStringList check = Column(db, QStringLiteral("pragma main.integrity_check"));
    if (check != QStringList{QStringLiteral("ok")})
        Fail(QStringLiteral("恢复没有进行:按备份重建的数据库没有通过完整性检查"), check.mid(0, 5).join(QStringLiteral("\r\n")));
    for (const TTable &t : tables)
        if (Number(db, QStringLiteral("select count(*) from main.%1").arg(Quoted(t.name))) != t.rows)
            Fail(QStringLiteral("恢复没有进行:按备份重建的数据表 %1 的记录数不符").arg(t.name));
}

} // namespace

void SqliteBackupTo(TDatabase &db, const QString &fileName, TJob &job)
{
    sqlite3 *live = HandleOf(db);
    const QString livePath = QString::fromUtf8(sqlite3_db_filename(live, "main"));
    if (SameFile(fileName, livePath))
        Fail(QStringLiteral("备份文件不能是正在使用的数据库文件 %1,备份没有进行").arg(fileName));
    const QString failure = QStringLiteral("备份没有完成:无法写入文件 %1").arg(fileName);
    TPartFile part(fileName, failure);
    sqlite3 *dest = nullptr;
    struct Closer {
        sqlite3 *&db;
        ~Closer() { sqlite3_close(db); }
    } closer{dest};
    if (sqlite3_open_v2(QFile::encodeName(part.Path()).constData(), &dest, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        Fail(WithReason(failure, QString::fromUtf8(sqlite3_errmsg(dest))), QString::fromUtf8(sqlite3_errmsg(dest)));
    try {
        // A partial file needs no journal: a copy that fails is thrown away whole, and the
        // file reaches the disk when it is put in place.
        Exec(dest, "pragma journal_mode=off; pragma synchronous=off");
        CopyPages(dest, live, job, QStringLiteral("正在备份数据库..."));
    } catch (const ESqlite &e) {
        if (IsBusy(e.code))
            Fail(QStringLiteral("备份没有完成:其他工作站长时间占用数据库,请稍后再试"), e.text);
        Fail(WithReason(QStringLiteral("备份没有完成"), e.text), e.text);
    }
    sqlite3_close(dest);
    dest = nullptr;
    job.CheckCancelled();
    part.Commit();
}

void SqliteRestoreFrom(TDatabase &db, const QString &fileName, TJob &job)
{
    CheckRestoreStart(db, fileName);
    sqlite3 *live = HandleOf(db);
    const QString livePath = QString::fromUtf8(sqlite3_db_filename(live, "main"));
    if (SameFile(fileName, livePath))
        Fail(QStringLiteral("不能从正在使用的数据库文件 %1 恢复").arg(fileName));
    const QString file = QFileInfo(fileName).absoluteFilePath();
    job.Progress(QStringLiteral("正在检查备份文件..."), 0, 0);
    CheckHeader(fileName);

    // The fresh database lives beside the live one: the same disk, a folder the program
    // writes to anyway (journals). Its name never reaches a message.
    TPartFile fresh(livePath + QStringLiteral(".restore"),
                    QStringLiteral("恢复没有进行:无法在数据库所在的文件夹中建立临时文件"));
    TDatabase freshDb;
    try {
        freshDb.Open(SqliteConnectionString(fresh.Path()));
    } catch (const Exception &) {
        Fail(QStringLiteral("恢复没有进行:无法在数据库所在的文件夹中建立临时数据库"));
    }
    sqlite3 *f = HandleOf(freshDb);
    // Every statement on it stops when the user cancels (in place of the session's time-out).
    sqlite3_progress_handler(f, 100000, CancelCheck, &job);
    int version = 1;
    QList<TTable> tables;
    try {
        // Thrown away on any failure, so it needs no journal and no waits for the disk.
        Exec(f, "pragma journal_mode=off; pragma synchronous=off; pragma locking_mode=exclusive; "
                "pragma cache_size=-65536");
        // Nothing the backup's schema says runs here: no function of a view, trigger or
        // default unless SQLite knows it harmless, and no tricks with the schema itself.
        sqlite3_db_config(f, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(f, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(file, "/")) +
                            QStringLiteral("?mode=ro&immutable=1");
        {
            TStatement attach(f, QStringLiteral("attach ?1 as bak"), {uri});
            attach.Next();
        }
        try {
            Number(f, QStringLiteral("select count(*) from bak.sqlite_master"));
            if (Column(f, QStringLiteral("pragma bak.quick_check")) != QStringList{QStringLiteral("ok")})
                FailNotBackup(fileName, QStringLiteral("文件已损坏"));
        } catch (const ESqlite &e) {
            job.CheckCancelled();
            const QString reason = Reason(e.text);
            FailNotBackup(fileName, reason.isEmpty() ? QStringLiteral("无法读取") : reason, e.text);
        }
        version = BackupVersion(f, fileName);
        if (version > ProgramVersion())
            FailTooNew(fileName, version);
    } catch (const ESqlite &e) {
        job.CheckCancelled();
        FailNotBackup(fileName, QStringLiteral("无法读取"), e.text);
    }

    BuildSchema(freshDb, version, job);
    try {
        tables = FittingTables(f, fileName);
        // The schema's own rows (the administrator, the backup plan) give way to the backup's.
        for (const TTable &t : tables)
            Exec(f, QStringLiteral("delete from main.%1").arg(Quoted(t.name)).toUtf8().constData());
        CopyRows(f, tables, fileName, job);
        Exec(f, "detach bak");
        job.Progress(QStringLiteral("正在检查恢复的数据..."), 0, 0);
        CheckFresh(f, tables);
    } catch (const ESqlite &e) {
        job.CheckCancelled();
        if (IsCorrupt(e.code))
            FailNotBackup(fileName, QStringLiteral("文件已损坏"), e.text);
        Fail(WithReason(QStringLiteral("恢复没有进行"), e.text), e.text);
    }
    Upgrade(freshDb, version, job);

    try {
        CopyPages(live, f, job, QStringLiteral("正在写入数据库..."));
    } catch (const ESqlite &e) {
        if (IsBusy(e.code))
            Fail(QStringLiteral("恢复没有进行:其他工作站正在使用数据库,请让其他工作站退出本系统后再试"), e.text);
        Fail(WithReason(QStringLiteral("恢复没有完成:无法写入数据库"), e.text), e.text);
    }
}

} // namespace BackupDetail

// Backup and restore on a PostgreSQL server.
//
// The server has no backup statement: pg_dump writes the archive (its custom format) on
// this workstation. The restore never lets the archive speak to the server: pg_restore
// only reads the archive and writes out the rows of this program's tables and the values
// of its sequences as text; the program checks each table's column list against its own
// schema and sends the rows itself (COPY) into a schema of its own, built from this
// program's schema at the backup's version. Functions, triggers, indexes, settings and
// every other statement of the archive are never executed. Checked and brought forward,
// the rows replace those of the live tables in one transaction whose locks are waited
// for a bounded time.
#include "data/Backup.h"
#include "data/BackupDetail.h"
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/Job.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <libpq-fe.h>
#include <sys/stat.h>

namespace BackupDetail {
namespace {

constexpr int kConnectTimeoutS = 120;
// The schemas a restore builds its rows in: this prefix and the server process's number.
const QString kStagingPrefix = QStringLiteral("qnlxgl_restore_");

// An error of the server with its own text and SQLSTATE; the steps turn it into a sentence.
struct EPg {
    QString text;
    QByteArray state;
};

PGconn *HandleOf(TDatabase &db)
{
    return static_cast<PGconn *>(db.Handle());
}

struct TResult {
    PGresult *res = nullptr;
    ~TResult() { PQclear(res); }
    int Rows() const { return PQntuples(res); }
    QString Text(int row, int column) const { return QString::fromUtf8(PQgetvalue(res, row, column)); }
};

QString ErrorText(PGconn *conn, const PGresult *res)
{
    const char *primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return primary && *primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

// Runs a statement of ours (the program's own text, never the archive's).
std::unique_ptr<TResult> Run(PGconn *conn, const QString &sql, const QStringList &params = {})
{
    std::vector<QByteArray> data;
    std::vector<const char *> values;
    for (const QString &p : params)
        data.push_back(p.toUtf8());
    for (const QByteArray &d : data)
        values.push_back(d.constData());
    auto r = std::make_unique<TResult>();
    r->res = PQexecParams(conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                          nullptr, 0);
    const ExecStatusType st = PQresultStatus(r->res);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const char *state = r->res ? PQresultErrorField(r->res, PG_DIAG_SQLSTATE) : nullptr;
        throw EPg{ErrorText(conn, r->res), state ? QByteArray(state) : QByteArray()};
    }
    return r;
}

QString Ident(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

int ServerMajor(PGconn *conn)
{
    const int v = PQserverVersion(conn);
    return v >= 100000 ? v / 10000 : v / 100;
}

// --- The client programs ----------------------------------------------------------------

using TTool = TClientTool;

int ToolMajor(const QString &path)
{
    QProcess p;
    p.start(path, {QStringLiteral("--version")});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    static const QRegularExpression version(QStringLiteral("\\(PostgreSQL\\)\\s+(\\d+)"));
    return version.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// Where a client program may be: the folders of PATH (the user's choice first), then the
// versioned folders of Debian's packages, newest first.
QStringList ToolCandidates(const QString &name)
{
    QStringList folders = QString::fromLocal8Bit(qgetenv("PATH")).split(u':', Qt::SkipEmptyParts);
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versions)
        folders << QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
    QStringList found;
    for (const QString &folder : folders) {
        const QFileInfo info(QDir(folder).filePath(name));
        if (info.isFile() && info.isExecutable() && !found.contains(info.absoluteFilePath()))
            found << info.absoluteFilePath();
    }
    return found;
}

TTool FindTool(const QString &name, int serverMajor, const QString &action)
{
    QList<TTool> found;
    for (const QString &path : ToolCandidates(name))
        found.append({name, path, ToolMajor(path)});
    return ChooseTool(name, found, serverMajor, action);
}

// The session's server and login for a client program; its messages in English, the
// files it writes its owner's only.
void Prepare(QProcess &process, PGconn *conn)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"PGSERVICE", "PGSERVICEFILE", "PGOPTIONS", "PGPASSFILE", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    auto set = [&](const char *name, const char *value) {
        if (value && *value)
            env.insert(QString::fromLatin1(name), QString::fromUtf8(value));
        else
            env.remove(QString::fromLatin1(name));
    };
    if (conn) {
        set("PGHOST", PQhost(conn));
        set("PGPORT", PQport(conn));
        set("PGDATABASE", PQdb(conn));
        set("PGUSER", PQuser(conn));
        // The password travels in the environment, never on a command line others can read.
        set("PGPASSWORD", PQpass(conn));
    }
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(kConnectTimeoutS));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([] { ::umask(077); });
}

void Start(QProcess &process, const TTool &tool, const QStringList &arguments, const QString &action)
{
    process.start(tool.path, arguments);
    if (!process.waitForStarted())
        Fail(QStringLiteral("%1没有进行:无法启动 %2").arg(action, tool.path), process.errorString());
}

// What the program said about its failure: its error lines (not its progress lines).
QString ToolErrors(const QString &stderrText)
{
    QStringList kept;
    const QStringList lines = stderrText.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (line.contains(QLatin1String("error:")) || line.contains(QLatin1String("detail:")) ||
            line.contains(QLatin1String("hint:")) || line.contains(QLatin1String("FATAL")) ||
            line.contains(QLatin1String("fatal:")))
            kept << line.trimmed();
    return (kept.isEmpty() ? lines.mid(std::max<qsizetype>(0, lines.size() - 3)) : kept).join(QStringLiteral("\r\n"));
}

// Ends a program that ended on its own: a crash or an error is a failure of the action.
void CheckEnd(QProcess &process, const TTool &tool, const QString &failed, QString errors = {})
{
    if (process.exitStatus() != QProcess::NormalExit)
        Fail(QStringLiteral("%1:%2 程序意外终止(信号 %3)").arg(failed, tool.name).arg(process.exitCode()),
             ToolErrors(errors));
    if (process.exitCode() != 0) {
        errors = ToolErrors(errors);
        Fail(WithReason(failed, errors), errors.isEmpty() ? QStringLiteral("%1 退出码 %2").arg(tool.name).arg(process.exitCode()) : errors);
    }
}

// A program still running when its work fails is ended with it.
struct TEnder {
    QProcess &process;
    ~TEnder()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(-1);
        }
    }
};

// Waits for the program, looking at the cancel button; a cancel ends it.
void Wait(QProcess &process, TJob &job, const std::function<void()> &whileRunning = {})
{
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (whileRunning)
            whileRunning();
        if (job.Cancelled()) {
            process.kill();
            process.waitForFinished(-1);
            throw ECancelled();
        }
    }
    if (whileRunning)
        whileRunning();
}

// --- The archive ------------------------------------------------------------------------

struct TEntry {
    QString line; // as the listing gives it: what goes into the list of entries to read
    QString kind; // "TABLE DATA" or "SEQUENCE SET"
    QString schema;
    QString name;
};

QList<TEntry> DataEntries(const QString &listing)
{
    // "<id>; <oid> <oid> TABLE DATA <schema> <name> <owner>"
    static const QRegularExpression entry(
        QStringLiteral("^\\d+;\\s+\\d+\\s+\\d+\\s+(TABLE DATA|SEQUENCE SET)\\s+(\\S+)\\s+(\\S+)(\\s|$)"),
        QRegularExpression::MultilineOption);
    QList<TEntry> entries;
    for (auto it = entry.globalMatch(listing); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype end = listing.indexOf(u'\n', m.capturedStart(0));
        entries.append({listing.mid(m.capturedStart(0), end < 0 ? -1 : end - m.capturedStart(0)), m.captured(1),
                        m.captured(2), m.captured(3)});
    }
    return entries;
}

// A name as pg_restore writes it: plain, or in double quotes with doubled quotes inside.
QStringList SplitQualified(const QString &text)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                current += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'.') {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

struct TTable {
    QString name;
    QStringList columns; // in the staging schema's order
    qint64 rows = 0;     // sent
    bool seen = false;
};

// Reads pg_restore's text and sends the rows of the tables it knows into the staging
// schema. Only two kinds of line mean anything: the start of a table's rows (checked
// against this program's tables and columns) and a sequence's value (a number);
// everything else the archive says is passed over.
class TRowReader {
public:
    TRowReader(PGconn *conn, const QString &schema, const QString &staging, QList<TTable> &tables,
               const QString &fileName, TJob &job)
        : m_conn(conn), m_schema(schema), m_staging(staging), m_tables(tables), m_fileName(fileName), m_job(job)
    {
    }

    // The values of sequences the archive set, by name.
    QHash<QString, qint64> sequences;

    void Feed(const QByteArray &chunk)
    {
        m_buffer += chunk;
        qsizetype pos = 0;
        while (pos < m_buffer.size()) {
            if (m_copying) {
                const qsizetype lastLine = m_buffer.lastIndexOf('\n');
                if (lastLine < pos)
                    break;
                qsizetype end = -1;
                if (m_buffer.mid(pos, 3) == "\\.\n")
                    end = pos;
                else if (const qsizetype at = m_buffer.indexOf("\n\\.\n", pos); at >= 0 && at < lastLine)
                    end = at + 1;
                const qsizetype upTo = end >= 0 ? end : lastLine + 1;
                Send(m_buffer.constData() + pos, upTo - pos);
                if (end < 0) {
                    pos = upTo;
                    break;
                }
                pos = end + 3;
                EndCopy();
                continue;
            }
            const qsizetype nl = m_buffer.indexOf('\n', pos);
            if (nl < 0)
                break;
            Line(QString::fromUtf8(m_buffer.constData() + pos, nl - pos));
            pos = nl + 1;
        }
        m_buffer.remove(0, pos);
    }

    void Finish()
    {
        if (!m_buffer.isEmpty() && !m_copying)
            Line(QString::fromUtf8(m_buffer));
        m_buffer.clear();
        if (m_copying)
            FailNotBackup(m_fileName, QStringLiteral("文件不完整"));
    }

    // Ends a copy under way (the reading failed or was cancelled).
    void Abort()
    {
        if (!m_copying)
            return;
        m_copying = false;
        PQputCopyEnd(m_conn, "abandoned");
        while (PGresult *r = PQgetResult(m_conn))
            PQclear(r);
    }

    int TablesDone() const { return m_done; }

private:
    void Line(const QString &line)
    {
        static const QRegularExpression copy(QStringLiteral("^COPY (\\S+) \\((.*)\\) FROM stdin;$"));
        static const QRegularExpression setval(
            QStringLiteral("^SELECT pg_catalog\\.setval\\('((?:[^']|'')+)', (\\d{1,19}), (true|false)\\);$"));
        if (const QRegularExpressionMatch m = copy.match(line); m.hasMatch())
            BeginCopy(SplitQualified(m.captured(1)), m.captured(2));
        else if (const QRegularExpressionMatch s = setval.match(line); s.hasMatch()) {
            const QStringList name = SplitQualified(s.captured(1).replace(QLatin1String("''"), QLatin1String("'")));
            bool ok = false;
            const qint64 value = s.captured(2).toLongLong(&ok);
            if (ok && name.size() == 2 && name[0] == m_schema)
                sequences.insert(name[1], value);
        }
    }

    void BeginCopy(const QStringList &qualified, const QString &columnText)
    {
        if (qualified.size() != 2 || qualified[0] != m_schema)
            return;
        auto it = std::find_if(m_tables.begin(), m_tables.end(), [&](const TTable &t) { return t.name == qualified[1]; });
        if (it == m_tables.end())
            return;
        if (it->seen)
            FailNotBackup(m_fileName, QStringLiteral("数据表 %1 出现了两次").arg(it->name));
        QStringList columns;
        for (const QString &c : columnText.split(QStringLiteral(", ")))
            columns << SplitQualified(c.trimmed()).join(u'.');
        for (const QString &c : columns)
            if (!it->columns.contains(c))
                FailNotBackup(m_fileName, QStringLiteral("数据表 %1 有本系统没有的列 %2").arg(it->name, c));
        for (const QString &c : it->columns)
            if (!columns.contains(c))
                FailNotBackup(m_fileName, QStringLiteral("数据表 %1 缺少列 %2").arg(it->name, c));
        it->seen = true;
        m_current = &*it;
        QStringList quoted;
        for (const QString &c : columns)
            quoted << Ident(c);
        m_job.Progress(QStringLiteral("正在读取备份中的数据表 %1...").arg(it->name), m_done, m_tables.size());
        TResult r;
        r.res = PQexec(m_conn, QStringLiteral("copy %1.%2 (%3) from stdin")
                                   .arg(Ident(m_staging), Ident(it->name), quoted.join(u','))
                                   .toUtf8()
                                   .constData());
        if (PQresultStatus(r.res) != PGRES_COPY_IN)
            throw EPg{ErrorText(m_conn, r.res), {}};
        m_copying = true;
    }

    void Send(const char *data, qsizetype size)
    {
        if (size > 0 && PQputCopyData(m_conn, data, int(size)) != 1)
            throw EPg{QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), {}};
    }

    void EndCopy()
    {
        m_copying = false;
        if (PQputCopyEnd(m_conn, nullptr) != 1)
            throw EPg{QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), {}};
        QString error;
        while (PGresult *r = PQgetResult(m_conn)) {
            if (PQresultStatus(r) == PGRES_COMMAND_OK)
                m_current->rows = QByteArray(PQcmdTuples(r)).toLongLong();
            else if (error.isEmpty())
                error = ErrorText(m_conn, r);
            PQclear(r);
        }
        if (!error.isEmpty()) {
            const QString reason = Reason(error);
            Fail(QStringLiteral("文件 %1 中数据表 %2 的数据不能恢复(%3)")
                     .arg(m_fileName, m_current->name, reason.isEmpty() ? QStringLiteral("数据有误") : reason),
                 error);
        }
        ++m_done;
    }

    PGconn *m_conn;
    QString m_schema;
    QString m_staging;
    QList<TTable> &m_tables;
    QString m_fileName;
    TJob &m_job;
    QByteArray m_buffer;
    bool m_copying = false;
    TTable *m_current = nullptr;
    int m_done = 0;
};

// The schema the rows are built in: made for this restore, dropped after it, also when
// it fails. Schemas a restore that was killed left behind go first.
class TStaging {
public:
    explicit TStaging(TDatabase &db) : m_db(db)
    {
        PGconn *conn = HandleOf(db);
        try {
            const auto stale = Run(conn, QStringLiteral("select nspname from pg_namespace where nspname ~ $1 and not exists "
                                                        "(select 1 from pg_stat_activity where pid::text=substr(nspname, %1))")
                                             .arg(kStagingPrefix.size() + 1),
                                   {u'^' + kStagingPrefix + QStringLiteral("[0-9]+$")});
            for (int row = 0; row < stale->Rows(); ++row)
                Drop(stale->Text(row, 0));
            m_name = kStagingPrefix + QString::number(PQbackendPID(conn));
            Run(conn, QStringLiteral("create schema %1").arg(Ident(m_name)));
            Run(conn, QStringLiteral("set search_path = %1").arg(Ident(m_name)));
        } catch (const EPg &e) {
            Fail(WithReason(QStringLiteral("恢复没有进行:无法在数据库中建立临时的模式"), e.text), e.text);
        }
    }
    ~TStaging()
    {
        if (!m_name.isEmpty())
            Drop(m_name);
    }
    QString Name() const { return m_name; }

private:
    void Drop(const QString &name)
    {
        PGconn *conn = HandleOf(m_db);
        if (PQstatus(conn) != CONNECTION_OK)
            return;
        if (PQtransactionStatus(conn) != PQTRANS_IDLE)
            PQclear(PQexec(conn, "rollback"));
        PQclear(PQexec(conn, QStringLiteral("drop schema if exists %1 cascade").arg(Ident(name)).toUtf8().constData()));
    }

    TDatabase &m_db;
    QString m_name;
};

QList<TTable> TablesOf(PGconn *conn, const QString &schema)
{
    const auto r = Run(conn,
                       QStringLiteral("select c.table_name, c.column_name from information_schema.columns c "
                                      "join information_schema.tables t on t.table_schema=c.table_schema and t.table_name=c.table_name "
                                      "where c.table_schema=$1 and t.table_type='BASE TABLE' order by c.table_name, c.ordinal_position"),
                       {schema});
    QList<TTable> tables;
    for (int row = 0; row < r->Rows(); ++row) {
        const QString table = r->Text(row, 0);
        if (tables.isEmpty() || tables.last().name != table)
            tables.append({table, {}});
        tables.last().columns << r->Text(row, 1);
    }
    return tables;
}

qint64 Count(PGconn *conn, const QString &schema, const QString &table)
{
    return Run(conn, QStringLiteral("select count(*) from %1.%2").arg(Ident(schema), Ident(table)))->Text(0, 0).toLongLong();
}

// Runs pg_restore over the archive for the entries listed, handing its text to read.
void ReadArchive(const TTool &tool, const QString &file, const QString &fileName, const QList<TEntry> &entries,
                 TJob &job, const std::function<void(const QByteArray &)> &read)
{
    QTemporaryFile list;
    if (!list.open())
        Fail(QStringLiteral("恢复没有进行:无法建立临时文件"), list.errorString());
    for (const TEntry &e : entries)
        list.write(e.line.toUtf8() + '\n');
    list.flush();
    QProcess process;
    Prepare(process, nullptr);
    TEnder ender{process};
    Start(process, tool,
          {QStringLiteral("--file=-"), QStringLiteral("--use-list=") + list.fileName(), file}, QStringLiteral("恢复"));
    process.closeWriteChannel();
    QByteArray errors;
    auto drain = [&] {
        errors += process.readAllStandardError();
        const QByteArray out = process.readAllStandardOutput();
        if (!out.isEmpty())
            read(out);
    };
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        drain();
        if (job.Cancelled()) {
            process.kill();
            process.waitForFinished(-1);
            throw ECancelled();
        }
    }
    process.waitForFinished(-1);
    drain();
    const QString text = QString::fromUtf8(errors);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = Reason(text);
        if (process.exitStatus() == QProcess::NormalExit && !reason.isEmpty())
            FailNotBackup(fileName, reason, ToolErrors(text));
        CheckEnd(process, tool, QStringLiteral("恢复没有完成"), text);
    }
}

} // namespace

TClientTool ChooseTool(const QString &name, const QList<TClientTool> &found, int serverMajor, const QString &action)
{
    const TClientTool *newest = nullptr;
    for (const TClientTool &tool : found) {
        if (tool.major >= serverMajor)
            return tool;
        if (!newest || tool.major > newest->major)
            newest = &tool;
    }
    if (!newest)
        Fail(QStringLiteral("%1没有进行:找不到 PostgreSQL 的客户端程序 %2,请安装 postgresql-client 软件包").arg(action, name));
    Fail(QStringLiteral("%1没有进行:本机的 %2 是 PostgreSQL %3 的版本,不能用于 PostgreSQL %4 的数据库服务器,"
                        "请安装 postgresql-client-%4 或更新的版本")
             .arg(action, name)
             .arg(newest->major)
             .arg(serverMajor));
}

void PgBackupTo(TDatabase &db, const QString &fileName, TJob &job)
{
    PGconn *conn = HandleOf(db);
    const TTool tool = FindTool(QStringLiteral("pg_dump"), ServerMajor(conn), QStringLiteral("备份"));
    const QString failure = QStringLiteral("备份没有完成:无法写入文件 %1").arg(fileName);
    int tables = 0;
    try {
        tables = Run(conn, QStringLiteral("select count(*) from pg_tables where schemaname=current_schema()"))->Text(0, 0).toInt();
    } catch (const EPg &) {
    }
    TPartFile part(fileName, failure);
    QProcess process;
    TEnder ender{process};
    Prepare(process, conn);
    Start(process, tool,
          {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part.Path(),
           QStringLiteral("--lock-wait-timeout=%1").arg(LockWaitMs()), QStringLiteral("--verbose"),
           QStringLiteral("--exclude-schema=") + kStagingPrefix + u'*'},
          QStringLiteral("备份"));
    process.closeWriteChannel();
    QString errors;
    int done = 0;
    job.Progress(QStringLiteral("正在备份数据库..."), 0, tables);
    Wait(process, job, [&] {
        const QString text = QString::fromUtf8(process.readAllStandardError());
        errors += text;
        const int dumped = int(text.count(QLatin1String("dumping contents of table")));
        if (dumped > 0) {
            done += dumped;
            job.Progress(QStringLiteral("正在备份数据库..."), std::min(done, tables), tables);
        }
    });
    // The tool names the partial file; the user knows only the file chosen.
    errors.replace(part.Path(), fileName);
    CheckEnd(process, tool, QStringLiteral("备份没有完成"), errors);
    job.CheckCancelled();
    part.Commit();
}

void PgRestoreFrom(TDatabase &db, const QString &fileName, TJob &job)
{
    CheckRestoreStart(db, fileName);
    PGconn *live = HandleOf(db);
    const QString file = QFileInfo(fileName).absoluteFilePath();
    const TTool tool = FindTool(QStringLiteral("pg_restore"), ServerMajor(live), QStringLiteral("恢复"));
    job.Progress(QStringLiteral("正在检查备份文件..."), 0, 0);

    QString schema;
    try {
        schema = Run(live, QStringLiteral("select current_schema()"))->Text(0, 0);
    } catch (const EPg &e) {
        Fail(QStringLiteral("恢复没有进行"), e.text);
    }
    // The archive's table of contents: only the rows of tables and the values of
    // sequences are ever read from it.
    QString listing;
    {
        QProcess process;
        TEnder ender{process};
        Prepare(process, nullptr);
        Start(process, tool, {QStringLiteral("--list"), file}, QStringLiteral("恢复"));
        process.closeWriteChannel();
        Wait(process, job);
        listing = QString::fromUtf8(process.readAllStandardOutput());
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() != 0) {
            const QString reason = Reason(errors);
            FailNotBackup(fileName, reason.isEmpty() ? QStringLiteral("无法读取") : reason, ToolErrors(errors));
        }
        CheckEnd(process, tool, QStringLiteral("恢复没有完成"), errors);
    }
    QList<TEntry> entries;
    for (const TEntry &e : DataEntries(listing))
        if (e.schema == schema)
            entries << e;
    auto entryOf = [&](const QString &kind, const QString &name) -> const TEntry * {
        for (const TEntry &e : entries)
            if (e.kind == kind && e.name == name)
                return &e;
        return nullptr;
    };

    // The backup's version: the one row of its version table (read alone), or the first.
    int version = 1;
    if (const TEntry *v = entryOf(QStringLiteral("TABLE DATA"), VersionTable().toLower())) {
        QByteArray text;
        ReadArchive(tool, file, fileName, {*v}, job, [&](const QByteArray &chunk) { text += chunk; });
        static const QRegularExpression row(QStringLiteral("FROM stdin;\\n((?:\\d+\\n)*)\\\\\\.\\n"));
        const QStringList numbers = row.match(QString::fromUtf8(text)).captured(1).split(u'\n', Qt::SkipEmptyParts);
        for (const QString &n : numbers)
            version = std::max(version, n.toInt());
    }
    if (version > ProgramVersion())
        FailTooNew(fileName, version);

    // A second session builds this program's tables of that version in a schema of their
    // own and takes the rows.
    TDatabase stage;
    try {
        stage.Open(db.ConnectionString());
    } catch (const Exception &e) {
        Fail(QStringLiteral("恢复没有进行:无法连接到数据库服务器"), e.Message());
    }
    PGconn *conn = HandleOf(stage);
    TStaging staging(stage);
    QList<TTable> tables;
    BuildSchema(stage, version, job);
    try {
        if (Run(conn, QStringLiteral("select current_schema()"))->Text(0, 0) != staging.Name())
            Fail(QStringLiteral("恢复没有进行:与数据库服务器的连接中断"));
        for (const TTable &t : TablesOf(conn, staging.Name())) {
            // The version the schema was built at stays; the schema's own rows (the
            // administrator, the backup plan) give way to the backup's.
            if (t.name == VersionTable().toLower())
                continue;
            Run(conn, QStringLiteral("delete from %1.%2").arg(Ident(staging.Name()), Ident(t.name)));
            if (!entryOf(QStringLiteral("TABLE DATA"), t.name))
                FailNotBackup(fileName, QStringLiteral("缺少数据表 %1").arg(t.name));
            // Written once and read once: no need for the server's log.
            Run(conn, QStringLiteral("alter table %1.%2 set unlogged").arg(Ident(staging.Name()), Ident(t.name)));
            tables << t;
        }
    } catch (const EPg &e) {
        Fail(WithReason(QStringLiteral("恢复没有进行:无法建立数据表"), e.text), e.text);
    }

    QList<TEntry> wanted;
    for (const TTable &t : tables)
        wanted << *entryOf(QStringLiteral("TABLE DATA"), t.name);
    for (const TEntry &e : entries)
        if (e.kind == QLatin1String("SEQUENCE SET"))
            wanted << e;
    TRowReader reader(conn, schema, staging.Name(), tables, fileName, job);
    try {
        ReadArchive(tool, file, fileName, wanted, job, [&](const QByteArray &chunk) { reader.Feed(chunk); });
        reader.Finish();
        for (const TTable &t : tables) {
            if (!t.seen)
                FailNotBackup(fileName, QStringLiteral("缺少数据表 %1").arg(t.name));
            if (Count(conn, staging.Name(), t.name) != t.rows)
                Fail(QStringLiteral("恢复没有进行:按备份重建的数据表 %1 的记录数不符").arg(t.name));
        }
    } catch (const EPg &e) {
        reader.Abort();
        job.CheckCancelled();
        Fail(WithReason(QStringLiteral("恢复没有进行"), e.text), e.text);
    } catch (...) {
        reader.Abort();
        throw;
    }
    Upgrade(stage, version, job);

    // The live tables take the rows in one transaction, once their locks are held: other
    // stations see all the old rows or all the new ones.
    const QList<TTable> ours = TablesOf(conn, staging.Name());
    job.Progress(QStringLiteral("正在写入数据库..."), 0, ours.size());
    try {
        const QList<TTable> liveTables = TablesOf(live, schema);
        QStringList names;
        for (const TTable &t : ours) {
            auto it = std::find_if(liveTables.begin(), liveTables.end(), [&](const TTable &l) { return l.name == t.name; });
            if (it == liveTables.end() || QSet<QString>(it->columns.begin(), it->columns.end()) !=
                                              QSet<QString>(t.columns.begin(), t.columns.end()))
                Fail(QStringLiteral("恢复没有进行:数据库的数据表 %1 与本程序的不符,请先升级数据库").arg(t.name));
            names << Ident(schema) + u'.' + Ident(t.name);
        }
        Run(live, QStringLiteral("begin"));
        try {
            Run(live, QStringLiteral("set local lock_timeout = %1").arg(LockWaitMs()));
            Run(live, QStringLiteral("lock table %1 in access exclusive mode").arg(names.join(u',')));
            Run(live, QStringLiteral("truncate table %1").arg(names.join(u',')));
            int done = 0;
            for (const TTable &t : ours) {
                job.CheckCancelled();
                QStringList columns;
                for (const QString &c : t.columns)
                    columns << Ident(c);
                const auto r = Run(live, QStringLiteral("insert into %1.%2 (%3) overriding system value select %3 from %4.%2")
                                             .arg(Ident(schema), Ident(t.name), columns.join(u','), Ident(staging.Name())));
                const qint64 rows = QByteArray(PQcmdTuples(r->res)).toLongLong();
                if (rows != Count(live, schema, t.name))
                    Fail(QStringLiteral("恢复没有进行:数据表 %1 的记录数不符").arg(t.name));
                job.Progress(QStringLiteral("正在写入数据库..."), ++done, ours.size());
            }
            // The numbers the database hands out next go on from where the backup's went,
            // and never below a row it holds.
            const auto owned = Run(live, QStringLiteral("select c.table_name, c.column_name, pg_get_serial_sequence(quote_ident(c.table_schema)||'.'||quote_ident(c.table_name), c.column_name) "
                                                        "from information_schema.columns c where c.table_schema=$1 and "
                                                        "pg_get_serial_sequence(quote_ident(c.table_schema)||'.'||quote_ident(c.table_name), c.column_name) is not null"),
                                   {schema});
            for (int row = 0; row < owned->Rows(); ++row) {
                const QString table = owned->Text(row, 0), column = owned->Text(row, 1), sequence = owned->Text(row, 2);
                const QString bare = SplitQualified(sequence).last();
                const qint64 archived = reader.sequences.value(bare, 0);
                Run(live, QStringLiteral("select setval($1, greatest($2::bigint, (select coalesce(max(%1), 0) from %2.%3), 1), "
                                         "greatest($2::bigint, (select coalesce(max(%1), 0) from %2.%3)) > 0)")
                              .arg(Ident(column), Ident(schema), Ident(table)),
                    {sequence, QString::number(archived)});
            }
            job.CheckCancelled();
            job.SetCancellable(false);
            Run(live, QStringLiteral("commit"));
        } catch (...) {
            PQclear(PQexec(live, "rollback"));
            throw;
        }
    } catch (const EPg &e) {
        job.CheckCancelled();
        if (e.state == "55P03")
            Fail(QStringLiteral("恢复没有进行:其他工作站正在使用数据库(等待超过 %1 秒),请让其他工作站退出本系统后再试")
                     .arg(LockWaitMs() / 1000),
                 e.text);
        Fail(WithReason(QStringLiteral("恢复没有完成:无法写入数据库"), e.text), e.text);
    }
}

} // namespace BackupDetail

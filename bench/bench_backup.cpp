// Backing up and restoring a database of 100,000 rows in every business table, on each
// engine, through the same steps the window runs on its worker thread, against the
// engines' own tools in the same run: cp and sqlite3's .backup and .restore for an
// SQLite file, raw pg_dump and pg_restore (into the same database, as one transaction)
// for PostgreSQL. The restore's steps are timed one by one.
#include "BenchPg.h"
#include "data/Backup.h"
#include "data/Database.h"
#include "dbtool/DbTool.h"
#include "platform/Job.h"
#include "platform/Modal.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kRows = 100000;

// Times each step of the work, a step being one text of its progress.
class TStepTimer : public TJob {
public:
    TStepTimer() { m_clock.start(); }
    void Progress(const QString &text, qint64, qint64) override
    {
        // Tables read one by one count as one step.
        const QString step = text.startsWith(QStringLiteral("正在读取")) ? QStringLiteral("读取备份中的数据") : text;
        if (m_steps.isEmpty() || m_steps.last().first != step)
            m_steps.append({step, m_clock.nsecsElapsed()});
    }
    void Print(qint64 end) const
    {
        for (int i = 0; i < m_steps.size(); ++i) {
            const qint64 until = i + 1 < m_steps.size() ? m_steps[i + 1].second : end;
            std::printf("      %-24s %8.0f ms\n", qPrintable(m_steps[i].first), (until - m_steps[i].second) / 1e6);
        }
    }
    qint64 Now() const { return m_clock.nsecsElapsed(); }

private:
    QElapsedTimer m_clock;
    QList<QPair<QString, qint64>> m_steps;
};

// Milliseconds a program takes; aborts the benchmark when it fails.
double Tool(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    p.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return ms;
}

qint64 Rows()
{
    qint64 rows = 0;
    for (const auto &[table, count] : DbTool::CountRows())
        rows += count;
    return rows;
}

struct TOurs {
    double backupMs;
    double restoreMs;
};

TOurs Ours(const QString &file)
{
    QElapsedTimer t;
    t.start();
    DbBackup::BackupTo(Db, file, TJob::Quiet());
    const double backupMs = t.nsecsElapsed() / 1e6;
    TStepTimer steps;
    DbBackup::RestoreFrom(Db, file, steps);
    const double restoreMs = steps.Now() / 1e6;
    std::printf("  this program: backup %8.0f ms, restore %8.0f ms (file %.1f MB); the restore's steps:\n", backupMs,
                restoreMs, QFileInfo(file).size() / 1048576.0);
    steps.Print(steps.Now());
    return {backupMs, restoreMs};
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Modal::Script quiet;
    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("big.mdb"));
    DbTool::CreateSqlite(live, true);
    DbTool::Generate(kRows);
    std::printf("SQLite, %lld rows, database %.1f MB\n", static_cast<long long>(Rows()), QFileInfo(live).size() / 1048576.0);
    const TOurs sqlite = Ours(dir.filePath(QStringLiteral("sqlite.bak")));
    const QString copy = dir.filePath(QStringLiteral("copy.bak"));
    const double cp = Tool(QStringLiteral("cp"), {live, copy});
    const double dotBackup = Tool(QStringLiteral("sqlite3"), {live, QStringLiteral(".backup '%1'").arg(copy)});
    const double dotRestore = Tool(QStringLiteral("sqlite3"), {live, QStringLiteral(".restore '%1'").arg(copy)});
    std::printf("  cp %.0f ms, sqlite3 .backup %.0f ms, sqlite3 .restore %.0f ms\n", cp, dotBackup, dotRestore);
    std::printf("  backup  = %.2f x sqlite3 .backup = %.2f x cp\n", sqlite.backupMs / dotBackup, sqlite.backupMs / cp);
    std::printf("  restore = %.2f x sqlite3 .restore\n", sqlite.restoreMs / dotRestore);

    const std::optional<DbTool::PgTarget> pg = BenchPgDatabase(QStringLiteral("qn_bench_backup"));
    if (!pg)
        return 0;
    DbTool::Generate(kRows);
    std::printf("PostgreSQL, %lld rows\n", static_cast<long long>(Rows()));
    const QString archive = dir.filePath(QStringLiteral("pg.bak"));
    const TOurs ours = Ours(archive);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), pg->host);
    env.insert(QStringLiteral("PGPORT"), pg->port);
    env.insert(QStringLiteral("PGUSER"), pg->user);
    env.insert(QStringLiteral("PGDATABASE"), pg->database);
    const QString raw = dir.filePath(QStringLiteral("raw.bak"));
    const double dump = Tool(QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=") + raw}, env);
    const double restore = Tool(QStringLiteral("pg_restore"),
                                {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                                 QStringLiteral("--dbname=") + pg->database, raw},
                                env);
    std::printf("  pg_dump %.0f ms, pg_restore (clean, one transaction) %.0f ms\n", dump, restore);
    std::printf("  backup  = %.2f x pg_dump\n", ours.backupMs / dump);
    std::printf("  restore = %.2f x pg_restore\n", ours.restoreMs / restore);
    return 0;
}

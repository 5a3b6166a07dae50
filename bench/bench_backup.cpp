// Backing up and restoring a database of 100,000 rows in every business table, on each
// engine, through the session (the SQLite online backup API; pg_dump and pg_restore).
#include "BenchPg.h"
#include "data/Database.h"
#include "dbtool/DbTool.h"
#include "platform/Modal.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kRows = 100000;

void Measure(const char *engine, const QString &file)
{
    qint64 rows = 0;
    for (const auto &[table, count] : DbTool::CountRows())
        rows += count;
    QElapsedTimer t;
    t.start();
    Db.BackupTo(file);
    const double backupMs = t.nsecsElapsed() / 1e6;
    t.restart();
    Db.RestoreFrom(file);
    const double restoreMs = t.nsecsElapsed() / 1e6;
    std::printf("%-10s %9lld rows  backup %8.0f ms  restore %8.0f ms  file %6.1f MB\n", engine, rows, backupMs,
                restoreMs, QFileInfo(file).size() / 1048576.0);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Modal::Script quiet;
    QTemporaryDir dir;
    DbTool::CreateSqlite(dir.filePath(QStringLiteral("big.mdb")), true);
    DbTool::Generate(kRows);
    Measure("SQLite", dir.filePath(QStringLiteral("sqlite.bak")));

    const std::optional<DbTool::PgTarget> pg = BenchPgDatabase(QStringLiteral("qn_bench_backup"));
    if (!pg)
        return 0;
    const DbTool::PgTarget &t = *pg;
    DbTool::Generate(kRows);
    Measure("PostgreSQL", dir.filePath(QStringLiteral("pg.bak")));
    return 0;
}

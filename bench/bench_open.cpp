// Opening a 100,000-row result into a query set and reading every field of every row,
// against the same statement stepped through the engine's own C library, in one run.
#include "BenchPg.h"
#include "data/RecordSets.h"
#include "dbtool/DbTool.h"
#include "platform/Modal.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {
// Times the reading of 100,000 baoming rows through TQuerySet against the same statement stepped
// through sqlite3 and libpq, first on an SQLite file and then, if a server was started, on
// PostgreSQL. Each figure is the best of kRuns wall times taken by BestMs, after one untimed pass
// of each path warms the caches. Every path folds what it reads into a sum, so all of them touch
// the same values. Report prints the ratio of the query set to the raw loop, both with and without
// making QString texts.
constexpr int kRows = 100000;
constexpr int kRuns = 5;
// One statement for every path, so the raw loops and the query set read the same rows and columns.
const char *kSql = "select * from baoming";

// Keeps the smallest of kRuns wall times: runs of 120, 98, 101, 99 and 105 ms give 98. check
// receives the last run's sum, so the caller can hold the result of the work.
double BestMs(const std::function<qint64()> &f, qint64 &check)
{
    double best = 1e18;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        check = f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Reads every field of every row the way the program does, by the field's class.
qint64 ReadAll(TQuerySet &set, qint64 &bytes)
{
    // The set is reopened on every call, so each timed run covers opening as well as reading.
    set.Open(QString::fromLatin1(kSql));
    TDataSet *ds = set.Query();
    qint64 sum = 0;
    const int n = ds->FieldCount();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        for (int f = 0; f < n; ++f) {
            TField *field = ds->Field(f);
            // Each field is read through the accessor of its class, as the program does; date
            // fields add their day, and any other class adds its text length.
            switch (field->Class()) {
            case FieldClass::TIntegerField: sum += field->AsInteger(); break;
            case FieldClass::TFloatField: sum += qint64(field->AsFloat()); break;
            case FieldClass::TDateTimeField:
            case FieldClass::TTimeField: sum += field->AsDateTime().date().day(); break;
            default: sum += field->AsString().size();
            }
        }
    }
    // The memory of the result just read; Report divides it by kRows.
    bytes = ds->MemoryUsage();
    return sum;
}

// The raw loop; with toUnicode, each text also becomes a QString, as any Qt caller needs.
qint64 RawSqlite(sqlite3 *db, bool toUnicode = false)
{
    sqlite3_stmt *stmt = nullptr;
    // The statement is prepared again on every call, so its cost is part of each run, as opening
    // is for the query set.
    sqlite3_prepare_v2(db, kSql, -1, &stmt, nullptr);
    qint64 sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT: {
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                const int bytes = sqlite3_column_bytes(stmt, c);
                // Without toUnicode, adding the first byte to the length makes the loop read each
                // text's data, not just its size; with toUnicode, the figure is the UTF-16 length
                // of the QString.
                sum += toUnicode ? QString::fromUtf8(text, bytes).size() : bytes + *text;
                break;
            }
            // NULLs and blobs add nothing.
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return sum;
}

qint64 RawPg(PGconn *conn, bool toUnicode = false)
{
    // PQexec returns the whole result at once, so the timed span covers the server's work and the
    // transfer of every row.
    PGresult *res = PQexec(conn, kSql);
    qint64 sum = 0;
    const int rows = PQntuples(res), cols = PQnfields(res);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!PQgetisnull(res, r, c))
                sum += toUnicode && (PQftype(res, c) == 25 || PQftype(res, c) == 1043)
                           ? QString::fromUtf8(PQgetvalue(res, r, c), PQgetlength(res, r, c)).size()
                           : PQgetlength(res, r, c) + *PQgetvalue(res, r, c);
    PQclear(res);
    return sum;
}

// The ratio is query set over raw: 60 ms against 40 ms gives 1.50. Bytes per row divides by kRows,
// so 12,000,000 bytes give 120.
void Report(const char *engine, double raw, double ours, qint64 bytes, double rawUnicode = 0)
{
    std::printf("%-10s raw %8.1f ms   query set %8.1f ms   ratio %.2f   memory %.0f bytes/row\n", engine, raw, ours,
                ours / raw, double(bytes) / kRows);
    // A rawUnicode of 0, the default, leaves out the QString line.
    if (rawUnicode > 0)
        std::printf("%-10s raw with texts as QString %8.1f ms   ratio %.2f\n", engine, rawUnicode, ours / rawUnicode);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("open and read %d rows of \"%s\", best of %d runs\n", kRows, kSql, kRuns);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    DbTool::CreateSqlite(path, true);
    DbTool::Generate(kRows, {QStringLiteral("baoming")});
    sqlite3 *raw = nullptr;
    // A separate read-only connection, so the raw loop shares no connection state with the query
    // set.
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    qint64 a = 0, b = 0, bytes = 0;
    TQuerySet set;
    // Untimed first passes, so neither timed path pays for a cold file cache.
    ReadAll(set, bytes); // warm both caches
    RawSqlite(raw);
    const double rawMs = BestMs([&] { return RawSqlite(raw); }, a);
    const double oursMs = BestMs([&] { return ReadAll(set, bytes); }, b);
    const double rawUnicodeMs = BestMs([&] { return RawSqlite(raw, true); }, a);
    sqlite3_close(raw);
    Report("SQLite", rawMs, oursMs, bytes, rawUnicodeMs);

    // With no server started, this prints the skip line and the run ends after the SQLite figures.
    const std::optional<DbTool::PgTarget> pg = BenchPgDatabase(QStringLiteral("qn_bench"));
    if (!pg)
        return 0;
    const DbTool::PgTarget &t = *pg;
    DbTool::Generate(kRows, {QStringLiteral("baoming")});
    // The database name written here must match the name passed to BenchPgDatabase above.
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=qn_bench").arg(t.host, t.port, t.user).toUtf8();
    PGconn *conn = PQconnectdb(conninfo.constData());
    // The same untimed warming as for SQLite, before the timed PostgreSQL runs.
    ReadAll(set, bytes);
    RawPg(conn);
    const double rawPg = BestMs([&] { return RawPg(conn); }, a);
    const double oursPg = BestMs([&] { return ReadAll(set, bytes); }, b);
    const double rawPgUnicode = BestMs([&] { return RawPg(conn, true); }, a);
    PQfinish(conn);
    Report("PostgreSQL", rawPg, oursPg, bytes, rawPgUnicode);
    return 0;
}

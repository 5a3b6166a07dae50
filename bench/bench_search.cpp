// A sign-up search without criteria (the joined statement) over 100,000 sign-ups and
// their groups, through TBaomingSet::Search, against the same statement stepped through
// libsqlite3 reading every column, in one run.
#include "bizobjs/Baoming.h"
#include "bizobjs/KindSql.h"
#include "dbtool/DbTool.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <time.h>

namespace {
constexpr int kRows = 100000;
constexpr int kRuns = 7;
volatile qint64 g_sink; // keeps the raw loop's reads

struct Times {
    double wallMs = 1e18;
    double cpuMs = 1e18; // this thread's processor time: steady on a machine shared with others
};

double CpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Runs f once, keeping the best times seen so far; its result lands in out.
void Time(const std::function<qint64()> &f, qint64 &out, Times &best)
{
    QElapsedTimer t;
    const double cpu = CpuMs();
    t.start();
    out = f();
    best.wallMs = std::min(best.wallMs, t.nsecsElapsed() / 1e6);
    best.cpuMs = std::min(best.cpuMs, CpuMs() - cpu);
}

qint64 Search(TBaomingSet &set, TBaomingWhere &where)
{
    set.Search(where);
    return set.Query()->RecordCount();
}

// Every column of every row, each read by the call its type asks for.
qint64 Raw(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return -1;
    qint64 rows = 0, sum = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT: sum += *sqlite3_column_text(stmt, c) + sqlite3_column_bytes(stmt, c); break;
            case SQLITE_BLOB: sum += sqlite3_column_bytes(stmt, c) + (sqlite3_column_blob(stmt, c) != nullptr); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    g_sink = sum;
    return rows;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    DbTool::CreateSqlite(path, true);
    DbTool::Generate(kRows, {QStringLiteral("tuandui"), QStringLiteral("baoming")});

    TBaomingWhere where;
    TBaomingSet set;
    const QByteArray sql = KindSql::SearchPrefix(BaomingKind).toUtf8();
    std::printf("sign-up search over %d sign-ups and %d groups, best of %d runs\n%s\n", kRows, kRows, kRuns,
                sql.constData());

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    qint64 rawRows = 0, ourRows = 0;
    Raw(raw, sql); // warm the page cache
    Search(set, where);
    // Alternating runs see the same load on a shared machine; the best of each counts.
    Times rawT, ourT;
    for (int i = 0; i < kRuns; ++i) {
        Time([&] { return Raw(raw, sql); }, rawRows, rawT);
        Time([&] { return Search(set, where); }, ourRows, ourT);
    }
    sqlite3_close(raw);

    const auto line = [](const char *what, const Times &t, qint64 rows) {
        std::printf("%-12s wall %7.1f ms  cpu %7.1f ms  %lld rows  %.0f rows/s\n", what, t.wallMs, t.cpuMs, rows,
                    rows / t.cpuMs * 1000);
    };
    line("raw sqlite3", rawT, rawRows);
    line("TBaomingSet", ourT, ourRows);
    std::printf("ratio %.2f by processor time, %.2f by wall time (target at most 1.50)\n", ourT.cpuMs / rawT.cpuMs,
                ourT.wallMs / rawT.wallMs);
    return ourRows == rawRows ? 0 : 1;
}

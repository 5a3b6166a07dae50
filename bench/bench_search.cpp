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

namespace {
constexpr int kRows = 100000;
constexpr int kRuns = 5;
volatile qint64 g_sink; // keeps the raw loop's reads

double BestMs(const std::function<qint64()> &f, qint64 &rows)
{
    double best = 1e18;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        rows = f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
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
    const double rawMs = BestMs([&] { return Raw(raw, sql); }, rawRows);
    const double ourMs = BestMs([&] { return Search(set, where); }, ourRows);
    sqlite3_close(raw);

    std::printf("raw sqlite3      %8.1f ms  %lld rows  %.0f rows/s\n", rawMs, rawRows, rawRows / rawMs * 1000);
    std::printf("TBaomingSet      %8.1f ms  %lld rows  %.0f rows/s\n", ourMs, ourRows, ourRows / ourMs * 1000);
    std::printf("ratio %.2f (target at most 1.50)\n", ourMs / rawMs);
    return ourRows == rawRows ? 0 : 1;
}

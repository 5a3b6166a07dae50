// The three business list screens over 100,000 routes, groups and sign-ups: opening a
// list until its grid has painted, against the same search stepped through the
// engine's own C library in the same run; the first drop-down of the route criteria
// lists against their grouping statements; a double-click until the edit screen has
// painted; a save of an edited row until the list has painted it; memory per row.
#include "BenchPaint.h"
#include "BenchPg.h"
#include "dbtool/DbTool.h"
#include "platform/Modal.h"
#include "screens/BaomingScreens.h"
#include "screens/TuanduiScreens.h"
#include "screens/XianluScreens.h"
#include "services/Operator.h"
#include "ui/ComboSource.h"
#include "ui/qnDBGrids.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Fills 100,000 rows in each of three tables and, for each list screen in Lists, times opening
// until its grid has painted, the first filling of its criteria lists, a double-click until the
// edit screen has painted, and a save until the list has repainted. Run takes these figures kRuns
// times per screen and keeps the best of each, next to the same statements run through sqlite3 or
// libpq by the raw callback it is given. One Modal::Script answers the save messages for a whole
// engine, and its last message is checked after each save. The run goes through SQLite first and
// then PostgreSQL if a server was started.
constexpr int kRows = 100000;
// Three runs per screen; memory figures come from the last run, timings from the best.
constexpr int kRuns = 3;

// One list screen: the form class to create, the statements the raw loop runs as that screen's
// search, criteria combo names paired by index with their statements, and the name of a line edit
// on the edit screen.
struct ListBench {
    const char *name;
    const TFormClass *(*cls)();
    QList<const char *> search;     // what the screen runs when it opens
    QStringList lists;              // criteria combo boxes filled from distinct lists
    QList<const char *> listSql;    // their statements
    const char *editField;          // an edit control the save test types into
};

const QList<ListBench> &Lists()
{
    // Only the routes screen has criteria lists, so only its drop-down line is timed and printed.
    static const QList<ListBench> lists{
        {"routes", XianluListClass, {"select * from xianlu "},
         {"Quyv", "LieXin", "DenJi", "JiaoTong", "ShiShu"},
         {"select Quyv from xianlu group by Quyv", "select LieXin from xianlu group by LieXin",
          "select DenJi from xianlu group by DenJi", "select JiaoTong from xianlu group by JiaoTong",
          "select ShiShu from xianlu group by ShiShu"},
         "MingCheng"},
        {"groups", TuanduiListClass, {"select * from tuandui "}, {}, {}, "TuanDuiBianHao"},
        {"sign-ups", BaomingListClass,
         {"select baoming.*, t.TuanduiBianhao as TuanduiHao, t.XianluMingcheng as TuanduiXianlu, t.ChuTuanShiJian as "
          "TuanduiChufa from baoming, tuandui t where baoming.TuanduiId=t.Id "},
         {}, {}, "YoukeXinming"},
    };
    return lists;
}

double Ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// The second field of /proc/self/statm is the resident size in pages: 25,000 pages of 4 KB give
// 100,000 KB. Where the file cannot be opened, this returns 0 and the memory per row reads 0.
long RssKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Every statement stepped to its end, each text made a QString as any Qt caller needs.
double RawSqlite(sqlite3 *db, const QList<const char *> &statements)
{
    // The clock runs inside the function, so the figure covers preparing, stepping and finalizing
    // every statement in the list.
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    for (const char *sql : statements) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int n = sqlite3_column_count(stmt);
            // Text columns become QStrings; any other column is read as a 64-bit integer, so NULLs
            // add 0 and floats are cut.
            for (int c = 0; c < n; ++c)
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    sum += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                             sqlite3_column_bytes(stmt, c)).size();
                else
                    sum += sqlite3_column_int64(stmt, c);
        }
        sqlite3_finalize(stmt);
    }
    // The time is returned only through a test on the sum, so the result depends on every value
    // read.
    return sum >= 0 ? Ms(t) : 0;
}

double RawPg(PGconn *conn, const QList<const char *> &statements)
{
    QElapsedTimer t;
    t.start();
    qint64 sum = 0;
    for (const char *sql : statements) {
        // Unlike bench_open, every non-NULL value becomes a QString, whatever its column type.
        PGresult *res = PQexec(conn, sql);
        const int rows = PQntuples(res), cols = PQnfields(res);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (!PQgetisnull(res, r, c))
                    sum += QString::fromUtf8(PQgetvalue(res, r, c), PQgetlength(res, r, c)).size();
        PQclear(res);
    }
    return sum >= 0 ? Ms(t) : 0;
}

void Run(const char *engine, const std::function<double(const QList<const char *> &)> &raw)
{
    // Lives for the whole engine, so messages pile up over screens and runs, and the check below
    // reads only the last.
    Modal::Script script; // answers the save messages
    for (const ListBench &b : Lists()) {
        double rawBest = 1e18, openBest = 1e18, editBest = 1e18, saveBest = 1e18;
        double rawListsBest = 1e18, dropBest = 1e18;
        double bytesPerRow = 0, rssPerRow = 0;
        for (int run = 0; run < kRuns; ++run) {
            // The raw statements run first in each run, before the screen is created.
            rawBest = std::min(rawBest, raw(b.search));
            if (!b.listSql.isEmpty())
                rawListsBest = std::min(rawListsBest, raw(b.listSql));
            const long rssBefore = RssKb();
            QElapsedTimer t;
            t.start();
            // The timer starts before Create, so the open figure includes building the screen and
            // running its search; the cast requires each class to create a TListFrm.
            auto *list = static_cast<TListFrm *>(b.cls()->Create());
            PaintCounter listPaints;
            list->Grid()->View()->viewport()->installEventFilter(&listPaints);
            list->resize(1200, 800);
            // The counter is new, so any paint of the viewport ends the wait; 20,000 ms bounds it.
            WaitPaint(listPaints, 0, 20000);
            openBest = std::min(openBest, Ms(t));
            const int rows = list->Grid()->RowCount();
            if (!b.lists.isEmpty()) {
                // The criteria lists are read when the user first drops each one down.
                QElapsedTimer drop;
                drop.start();
                for (const QString &field : b.lists)
                    LoadItems(list->Criteria.Get<QComboBox>(field.toLatin1().constData()));
                dropBest = std::min(dropBest, Ms(drop));
            }
            bytesPerRow = double(list->QuerySet()->Query()->MemoryUsage()) / rows;
            // The change in resident size since just before Create, over the rows: 40,000 KB over
            // 100,000 rows give about 410 bytes per row.
            rssPerRow = (RssKb() - rssBefore) * 1024.0 / rows;

            // The middle row becomes current, and the pending events are processed before timing,
            // so the double-click opens that row without stale work in the queue.
            list->QuerySet()->Query()->SetRecNo(rows / 2);
            QApplication::processEvents();
            t.restart();
            list->Grid()->OnDblClick(list->Grid());
            // The newest edit screen is the one just opened by the double-click.
            TEditFrm *e = list->EditScreens().last();
            PaintCounter editPaints;
            e->installEventFilter(&editPaints);
            // Filters on both the window and its field panel, so a paint of either ends the wait.
            e->FieldPanel1->installEventFilter(&editPaints);
            WaitPaint(editPaints, 0, 20000);
            editBest = std::min(editBest, Ms(t));

            auto *field = static_cast<QLineEdit *>(e->Control(QLatin1String(b.editField)));
            // One more character changes the row, so the save has something to write; the control
            // named by editField must be a QLineEdit.
            field->setText(field->text() + QStringLiteral("改"));
            QApplication::processEvents();
            // Only a paint after this count ends the wait, not one left from opening.
            const int before = listPaints.paints;
            t.restart();
            e->SaveAction1->trigger();
            // The edit screen covers the list in a stack of windows; the list repaints
            // the changed row when it is shown again.
            list->raise();
            list->Grid()->View()->viewport()->update();
            WaitPaint(listPaints, before, 20000);
            saveBest = std::min(saveBest, Ms(t));
            // A missing message or a last message without the expected text prints everything the
            // script has seen.
            if (script.Messages().isEmpty() || !script.Messages().last().contains(QStringLiteral("信息已修改")))
                std::printf("unexpected messages: %s\n", qPrintable(script.Messages().join(u'|')));
            // The events left by the deleted screen are processed before the next run takes its
            // memory reading and starts its timers.
            delete list;
            QApplication::processEvents();
        }
        // The ratio is screen over raw, so 1.00 means opening costs what the bare statements cost.
        std::printf("%-10s %-9s open %7.1f ms  raw %7.1f ms  ratio %.2f | edit screen %5.1f ms | save shown %5.1f ms"
                    " | %4.0f bytes/row in the result, %4.0f bytes/row process\n",
                    engine, b.name, openBest, rawBest, openBest / rawBest, editBest, saveBest, bytesPerRow, rssPerRow);
        if (!b.lists.isEmpty())
            std::printf("%-10s %-9s first drop-down of its %d criteria lists %7.1f ms  raw %7.1f ms  ratio %.2f\n", engine,
                        b.name, int(b.lists.size()), dropBest, rawListsBest, dropBest / rawListsBest);
    }
}
} // namespace

int main(int argc, char *argv[])
{
    // Without a platform and without a display, the offscreen platform lets the screens be created
    // and painted on a machine with no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Figures reach the log even when a later step fails.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    CurrentOperator.LoginId = QStringLiteral("sa");
    const QStringList tables{QStringLiteral("xianlu"), QStringLiteral("tuandui"), QStringLiteral("baoming")};
    std::printf("list screens over %d rows each, best of %d runs; raw: the same statements through the C library\n",
                kRows, kRuns);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    DbTool::CreateSqlite(path, true);
    DbTool::Generate(kRows, tables);
    sqlite3 *db = nullptr;
    // A separate read-only connection for the raw loop; the screens go through the program's own
    // connection.
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    Run("SQLite", [db](const QList<const char *> &s) { return RawSqlite(db, s); });
    sqlite3_close(db);

    const std::optional<DbTool::PgTarget> pg = BenchPgDatabase(QStringLiteral("qn_bench_screens"));
    if (!pg)
        return 0;
    const DbTool::PgTarget &t = *pg;
    DbTool::Generate(kRows, tables);
    // The database name comes from the target, so it matches the database just created and filled.
    const QByteArray conninfo =
        QStringLiteral("host=%1 port=%2 user=%3 dbname=%4").arg(t.host, t.port, t.user, t.database).toUtf8();
    PGconn *conn = PQconnectdb(conninfo.constData());
    Run("PostgreSQL", [conn](const QList<const char *> &s) { return RawPg(conn, s); });
    PQfinish(conn);
    return 0;
}

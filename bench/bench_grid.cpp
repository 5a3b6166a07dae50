// The result grid over 100,000 route rows: binding the result until the first paint,
// going to the last row, sorting by a text column, and exporting to .xlsx and HTML.
#include "BenchPaint.h"
#include "data/RecordSets.h"
#include "dbtool/DbTool.h"
#include "platform/Modal.h"
#include "services/Operator.h"
#include "ui/GridExport.h"
#include "ui/qnDBGrids.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {
// Fills an SQLite file with 100,000 xianlu rows, opens them once into a query set and then times a
// TqnGridcx bound to that result. A PaintCounter on the grid's viewport turns each screen step
// into a span from the call until the next paint, so layout and drawing count, not just the call.
// The exports are answered by a Modal::Script whose file names and button are queued just before
// the export that uses them. The walk into a discarding export gives the floor that the two real
// exports stand on.
constexpr int kRows = 100000;

// Runs a step and waits until the grid has painted after it; milliseconds.
double UntilPainted(PaintCounter &counter, const std::function<void()> &step)
{
    // The count before the step is the baseline, so only a paint caused after this point ends the
    // wait; if none comes within 10,000 ms, the result is about 10,000 ms.
    const int before = counter.paints;
    QElapsedTimer t;
    t.start();
    step();
    WaitPaint(counter, before, 10000);
    return t.nsecsElapsed() / 1e6;
}

// Wall time of the step alone, for steps whose result is not drawn.
double Timed(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e6;
}

// Processor time of the step, which other programs on a busy machine do not inflate.
double CpuMs(const std::function<void()> &step)
{
    const std::clock_t start = std::clock();
    step();
    // std::clock counts the whole process's processor time, so threads started by the step count
    // as well; 2,500,000 ticks at 1,000,000 per second give 2500 ms.
    return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
}
} // namespace

int main(int argc, char *argv[])
{
    // Without a platform and without a display, the offscreen platform lets the grid be created
    // and painted on a machine with no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    DbTool::CreateSqlite(dir.filePath(QStringLiteral("bench.mdb")), true);
    DbTool::Generate(kRows, {QStringLiteral("xianlu")});
    TQuerySet set;
    // The opening is timed on its own, before any grid exists, so the bind figure below holds no
    // database work.
    const double openMs = Timed([&] { set.Open(QStringLiteral("select * from xianlu ")); });
    TDataSet *ds = set.Query();
    std::printf("grid over %d rows of \"select * from xianlu \" (%d fields; opening took %.0f ms)\n", ds->RecordCount(),
                ds->FieldCount(), openMs);

    CurrentOperator.LoginId = QStringLiteral("sa");
    // The opener accepts every URL and does nothing.
    SetExportOpener([](const QUrl &) { return true; });
    Modal::Script script;

    TqnGridcx grid;
    grid.resize(1200, 800);
    grid.SetIndicatorVisible(true);
    grid.show();
    PaintCounter counter;
    grid.View()->viewport()->installEventFilter(&counter);
    // The first paint of the empty grid is awaited so that each timed step below starts from a
    // grid that is already on screen.
    while (counter.paints == 0)
        QApplication::processEvents();

    std::printf("%-34s %8.1f ms\n", "bind to first paint", UntilPainted(counter, [&] { grid.SetDataSet(ds); }));
    std::printf("%-34s %8.1f ms\n", "cursor to the last row, painted", UntilPainted(counter, [&] { ds->Last(); }));
    std::printf("%-34s %8.1f ms\n", "back to the first row, painted", UntilPainted(counter, [&] { ds->First(); }));
    std::printf("%-34s %8.1f ms\n", "sort by MingCheng, painted",
                UntilPainted(counter, [&] { ds->SetSort(QStringLiteral("MingCheng ASC")); }));
    // Clears the sort text set above before the exports.
    ds->SetSort(QString());

    // The walk alone, into an export that keeps nothing.
    struct Discard : TGridExport {
        void Header(const QStringList &) override {}
        void Row(const QStringList &) override {}
        void Finish() override {}
    } discard;
    std::printf("%-34s %8.1f ms\n", "walk of the rows alone", Timed([&] { grid.Export(discard); }));

    const QString xlsx = dir.filePath(QStringLiteral("routes.xlsx"));
    script.fileAnswers << xlsx;
    double xlsxCpu = 0;
    // The same call is timed twice over: wall time outside and processor time inside, so the gap
    // between them shows the time spent waiting rather than working.
    const double xlsxMs = Timed([&] { xlsxCpu = CpuMs([&] { grid.ExportToExcel(); }); });
    std::printf("%-34s %8.1f ms  (%.1f MB; processor time %.0f ms)\n", "export to .xlsx", xlsxMs,
                QFileInfo(xlsx).size() / 1e6, xlsxCpu);
    const QString html = dir.filePath(QStringLiteral("routes.html"));
    script.fileAnswers << html;
    // Cancel answers the message the HTML export may show; the check below expects that message to
    // name the row count and prints it otherwise.
    script.messageAnswers << QMessageBox::Cancel;
    const double htmlMs = Timed([&] { grid.ExportToHtml(); });
    std::printf("%-34s %8.1f ms  (%.1f MB)\n", "export to HTML", htmlMs, QFileInfo(html).size() / 1e6);
    if (!script.Messages().isEmpty() && !script.Messages().last().contains(QString::number(kRows)))
        std::printf("unexpected message: %s\n", qPrintable(script.Messages().last()));
    return 0;
}

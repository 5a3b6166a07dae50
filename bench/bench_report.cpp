// The sign-up name list (the demo template, grouped by tour group) over 10,000 rows: the
// time to the first page, drawing every page, and the PDF export against drawing the same
// texts at the same places straight onto a QPdfWriter; the PDF's size per page.
#include "platform/DataSet.h"
#include "reports/ReportEngine.h"
#include "reports/ReportText.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {
// Builds 10,000 sign-up rows in memory, with no database, and lays them out with the report
// template read from a path relative to the executable. It times preparing the layout and drawing
// the first page at preview size, drawing every page, and the program's PDF export against
// PlainPdf, which writes the same item texts at the same places onto a bare QPdfWriter. Most steps
// keep the better of two runs, and the two PDF writers alternate so that both see the same
// machine. Sizes per page come from the files of the last round.
constexpr int kRows = 10000;
// 200 rows per group give 50 groups over 10,000 rows.
constexpr int kPerGroup = 200;

// The column indices used below are positions in this field list, so a field added or moved here
// must also change every LoadText and LoadDouble index.
std::unique_ptr<TDataSet> SignUps()
{
    auto ds = std::make_unique<TDataSet>();
    ds->BeginLoad({{"YoukeXinming", FieldClass::TWideStringField}, {"YoukeXinbei", FieldClass::TWideStringField},
                   {"ZhenJian", FieldClass::TWideStringField},     {"ZhenjianHao", FieldClass::TWideStringField},
                   {"LianxiFangsi", FieldClass::TWideStringField}, {"BaomingRiqi", FieldClass::TDateTimeField},
                   {"YingjiaoKuan", FieldClass::TFloatField},      {"YifuKuan", FieldClass::TFloatField},
                   {"BeiZhu", FieldClass::TWideStringField},       {"TuanduiHao", FieldClass::TWideStringField},
                   {"TuanduiXianlu", FieldClass::TWideStringField}, {"TuanduiChufa", FieldClass::TDateTimeField}});
    const QStringList surnames = {QStringLiteral("张"), QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("赵"),
                                  QStringLiteral("陈"), QStringLiteral("刘"), QStringLiteral("周"), QStringLiteral("吴")};
    const QStringList given = {QStringLiteral("伟"), QStringLiteral("芳"), QStringLiteral("建国"), QStringLiteral("丽娟"),
                               QStringLiteral("浩然"), QStringLiteral("静"), QStringLiteral("晓燕")};
    // Texts are loaded as UTF-8 bytes with an explicit length, so an empty QString loads a text of
    // zero bytes.
    auto text = [&](int col, const QString &s) {
        const QByteArray u = s.toUtf8();
        ds->LoadText(col, u.constData(), int(u.size()));
    };
    for (int i = 0; i < kRows; ++i) {
        // Integer division keeps each group's rows contiguous: rows 0 to 199 are group 0 and rows
        // 200 to 399 are group 1, and the group drives columns 9 and 11.
        const int g = i / kPerGroup;
        ds->LoadRowBegin();
        // The surname cycles each row and the given name every eight rows: row 9 takes surnames[1]
        // and given[1].
        text(0, surnames[i % surnames.size()] + given[(i / 8) % given.size()]);
        text(1, i % 2 ? QStringLiteral("女") : QStringLiteral("男"));
        text(2, QStringLiteral("身份证"));
        // i zero-padded to eight digits: row 42 appends 00000042, so each row's number is unique.
        text(3, QStringLiteral("3301061980%1").arg(i, 8, 10, QLatin1Char('0')));
        text(4, QStringLiteral("138%1").arg(i, 8, 10, QLatin1Char('0')));
        // The day runs 1 to 28, so every date exists: row 30 gives day 03.
        text(5, QStringLiteral("2026-04-%1 00:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        // Amounts of 1280 to 1680 in steps of 100, cycling every five rows.
        ds->LoadDouble(6, 1280 + (i % 5) * 100);
        // Every row whose index is a multiple of 3 has paid 500; the others have paid 1280.
        ds->LoadDouble(7, (i % 3) ? 1280 : 500);
        // One row in ten carries the long remark; the rest load an empty text.
        text(8, i % 10 == 0 ? QStringLiteral("老人同行，需要靠前座位；已交身份证复印件") : QString());
        text(9, QStringLiteral("HZ2026%1").arg(g, 4, 10, QLatin1Char('0')));
        text(10, QStringLiteral("黄山宏村西递三日游"));
        // The departure day is drawn from the group number, not the row, so all rows of a group
        // share it.
        text(11, QStringLiteral("2026-05-%1 00:00:00").arg(1 + g % 28, 2, 10, QLatin1Char('0')));
        ds->LoadRowEnd();
    }
    ds->EndLoad();
    return ds;
}

double Ms(const std::function<void()> &step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e6;
}

// The better of two runs, so a neighbour's burst on a shared machine counts less.
double Best(const std::function<void()> &step)
{
    // Both calls run the whole step, so a step that assigns a result, like the preparation below,
    // leaves the second run's result in place.
    return std::min(Ms(step), Ms(step));
}

// The same texts at the same places, straight onto a PDF writer: the floor any
// report PDF export stands on.
void PlainPdf(const TPreparedReport &r, const QString &path)
{
    // Drawn at 600 dpi with the first page's layout and zero margins, so an item's coordinates
    // count from the paper's corner, as in the prepared report.
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    QPageLayout layout = r.PageLayout(0);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    pdf.setPageLayout(layout);
    QPainter p(&pdf);
    // Device pixels per millimetre: 600 / 25.4 is about 23.6, which turns the items' millimetre
    // rectangles into writer coordinates.
    const double px = pdf.resolution() / 25.4;
    for (int i = 0; i < r.PageCount(); ++i) {
        // A new page only between pages, since the writer already starts on the first.
        if (i > 0)
            pdf.newPage();
        for (const TPreparedBand &b : r.Page(i).bands)
            for (const TPreparedItem &it : b.items) {
                // Items without text are skipped, so frames, lines and pictures are not part of
                // this floor.
                if (it.text.isEmpty())
                    continue;
                const TRptObject &o = r.ObjectOf(i, it);
                QFont f(o.font.family);
                f.setPointSizeF(o.font.size);
                f.setBold(o.font.bold);
                p.setFont(f);
                // drawText at a point places the baseline there, so the ascent is added to the
                // padded top to put the text's top where the report puts it.
                p.drawText(QPointF((it.rect.left() + ReportText::kPadX) * px,
                                   (it.rect.top() + ReportText::kPadY) * px + p.fontMetrics().ascent()),
                           it.text);
            }
    }
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/../db/reports/signup-list.fr3");
    const TReportTemplate tpl = TReportTemplate::LoadFromFile(file);
    auto rows = SignUps();
    TReportData data;
    // data keeps a raw pointer to the rows, which rows owns until main returns, past every use of
    // the report.
    data.dataSets.insert(QStringLiteral("d0"), rows.get());
    data.variables.Add(QStringLiteral("u_Company"), QStringLiteral("杭州钱塘假日国际旅行社有限公司"));
    data.variables.Add(QStringLiteral("u_Address"), QStringLiteral("浙江省杭州市西湖区文三路398号东信大厦6楼"));
    data.variables.Add(QStringLiteral("u_Tel"), QStringLiteral("0571-87651234"));

    // Time to the first page: lay out everything (page totals need it), draw page one at
    // a preview's size.
    TPreparedReport report;
    QImage screen(794, 1123, QImage::Format_RGB32); // A4 at 96 dpi
    // Prepare lays out every page before anything is drawn, since page totals need the whole
    // layout; the report from the second run is the one used below.
    const double prepare = Best([&] { report = TReportEngine::Prepare(tpl, data); });
    const QSizeF paper = report.PageSize(0);
    // The image is resized to the first page's paper size at 96 dpi: 210 × 297 mm gives 794 × 1123
    // pixels.
    screen = QImage(qRound(paper.width() / 25.4 * 96), qRound(paper.height() / 25.4 * 96), QImage::Format_RGB32);
    const double firstPage = Best([&] {
        QPainter p(&screen);
        report.DrawPage(0, p, QRectF(0, 0, screen.width(), screen.height()));
    });
    // A new painter for each page, as a preview would open one for each page it draws.
    const double allPages = Best([&] {
        for (int i = 0; i < report.PageCount(); ++i) {
            QPainter p(&screen);
            report.DrawPage(i, p, QRectF(0, 0, screen.width(), screen.height()));
        }
    });

    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("report.pdf"));
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    // Alternate the two so both see the same machine.
    double exportMs = 1e18, plainMs = 1e18;
    // Each round overwrites both files, so the sizes below come from the last round's files.
    for (int round = 0; round < 2; ++round) {
        exportMs = std::min(exportMs, Ms([&] { ReportExport::ToPdf(report, ours); }));
        plainMs = std::min(plainMs, Ms([&] { PlainPdf(report, plain); }));
    }
    // Kilobytes per page: 1,024,000 bytes over 50 pages give 20.0.
    const double perPage = QFileInfo(ours).size() / 1024.0 / report.PageCount();
    const double plainPerPage = QFileInfo(plain).size() / 1024.0 / report.PageCount();

    std::printf("sign-up name list, %d rows, %d pages\n", kRows, report.PageCount());
    std::printf("  time to first page (layout %.0f ms + first page %.1f ms): %.0f ms\n", prepare, firstPage,
                prepare + firstPage);
    std::printf("  drawing all pages at 96 dpi:            %.0f ms (%.2f ms a page)\n", allPages,
                allPages / report.PageCount());
    std::printf("  PDF export:                             %.0f ms\n", exportMs);
    std::printf("  same texts straight onto QPdfWriter:    %.0f ms\n", plainMs);
    // A ratio of 2.00 means the export took twice as long as the bare texts.
    std::printf("  ratio export / straight:                %.2f (target <= 2)\n", exportMs / plainMs);
    std::printf("  PDF size per page:                      %.1f KB (target < 20; straight texts %.1f KB)\n", perPage,
                plainPerPage);
    return 0;
}

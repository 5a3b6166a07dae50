/*
 * Writes a prepared report to a PDF file, to one JPEG per page, or to a printer, each through a
 * QPainter and the report's DrawPage. For every page the device gets that page's paper with all
 * margins removed, and the target rectangle is the paper's size in device pixels, so DrawPage's
 * scaling fills the sheet exactly. File output goes through QSaveFile, so the target name only
 * appears once Commit succeeds, and failures are raised as Exception with the file name.
 */
#include "platform/Exceptions.h"
#include "reports/ReportEngine.h"
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace ReportExport {

namespace {

// Minimum margins are cleared first because QPageLayout refuses margins below its minimum, so a
// plain setMargins(0) could fail to take effect.
QPageLayout PaperOnly(const TPreparedReport &report, int page)
{
    QPageLayout l = report.PageLayout(page);
    l.setMinimumMargins(QMarginsF());
    l.setMargins(QMarginsF());
    return l;
}

[[noreturn]] void WriteFailed(const QString &path, const QString &why)
{
    throw Exception(QStringLiteral("无法写入文件 \"%1\": %2").arg(path, why));
}

void OpenForWriting(QSaveFile &f)
{
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("无法创建文件 \"%1\": %2").arg(f.fileName(), f.errorString()));
}

void Commit(QSaveFile &f)
{
    if (!f.commit())
        WriteFailed(f.fileName(), f.errorString());
}

} // namespace

void ToPdf(const TPreparedReport &report, const QString &path)
{
    QSaveFile file(path);
    OpenForWriting(file);
    {
        // The writer lives in its own scope so it is gone before Commit renames the temporary file
        // into place.
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("澜岳旅行社管理系统"));
        pdf.setTitle(report.Template().title);
        // At 600 dpi a 210 mm wide page is drawn 210 × 600 / 25.4 ≈ 4961 units wide.
        pdf.setResolution(600);
        // The first page's paper must be set before painter.begin; later pages set theirs before
        // newPage. An empty report still yields a committed PDF on the writer's default paper.
        if (report.PageCount() > 0)
            pdf.setPageLayout(PaperOnly(report, 0));
        QPainter painter;
        if (!painter.begin(&pdf))
            WriteFailed(path, QStringLiteral("PDF"));
        for (int i = 0; i < report.PageCount(); ++i) {
            if (i > 0) {
                pdf.setPageLayout(PaperOnly(report, i));
                pdf.newPage();
            }
            const QSizeF mm = report.PageSize(i);
            const double px = pdf.resolution() / 25.4;
            report.DrawPage(i, painter, QRectF(0, 0, mm.width() * px, mm.height() * px));
        }
        painter.end();
    }
    Commit(file);
}

QStringList ToJpeg(const TPreparedReport &report, const QString &path, int dpi)
{
    const QFileInfo info(path);
    const QString stem = info.path() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
    QStringList written;
    const int count = report.PageCount();
    for (int i = 0; i < count; ++i) {
        // E.g. "out/rep" with 2 pages gives "out/rep_1.jpg" and "out/rep_2.jpg"; a single page is
        // written to path as given.
        const QString name = count == 1 ? path : QStringLiteral("%1_%2.%3").arg(stem).arg(i + 1).arg(suffix);
        const QSizeF mm = report.PageSize(i);
        // 210 mm at 150 dpi: 210 / 25.4 × 150 ≈ 1240 pixels.
        QImage img(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
        if (img.isNull())
            WriteFailed(name, QStringLiteral("内存不足"));
        // 150 dpi is 150 / 0.0254 ≈ 5906 dots per metre.
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        {
            // The painter must end before the image is saved, or the drawing may be incomplete.
            QPainter painter(&img);
            report.DrawPage(i, painter, QRectF(0, 0, img.width(), img.height()));
        }
        // Each page is committed on its own, so a failure on a later page leaves the earlier files
        // in place.
        QSaveFile file(name);
        OpenForWriting(file);
        if (!img.save(&file, "JPG", 90))
            WriteFailed(name, QStringLiteral("JPEG"));
        Commit(file);
        written << name;
    }
    return written;
}

void Print(const TPreparedReport &report, QPrinter &printer)
{
    if (report.PageCount() == 0)
        return;
    // The printer's range is 1-based with 0 for unset; e.g. 0 to 0 on 4 pages gives 1 to 4, while
    // from 6 gives from > to and nothing prints.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : report.PageCount();
    from = std::max(1, from);
    to = std::min(report.PageCount(), to);
    if (from > to)
        return;
    // Full-page mode puts the painter's origin at the paper corner instead of the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(PaperOnly(report, from - 1));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("无法开始打印."));
    for (int i = from - 1; i < to; ++i) {
        if (i > from - 1) {
            printer.setPageLayout(PaperOnly(report, i));
            printer.newPage();
        }
        // Read after each layout change so pages on different paper are scaled to their own sheet.
        const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
        report.DrawPage(i, painter, QRectF(QPointF(0, 0), paper.size()));
    }
    painter.end();
}

} // namespace ReportExport

/*
 * Writes a prepared report to an .xlsx workbook through libxlsxwriter. Columns turns each distinct
 * left edge of the text items outside page footers into a sheet column, numbered from left to
 * right. ToXlsx sizes those columns, then walks pages and bands, skipping page footers and bands
 * that RepeatsOnPage reports, and writes each line from ReportRows::LinesOf as one sheet row. The
 * workbook goes to path plus ".part" and replaces path only after a clean close. Any failure after
 * the workbook is made removes the part file and throws Exception.
 */
#include "platform/Exceptions.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRows.h"
#include "ui/GridExport.h"
#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace ReportExport {

namespace {

// Columns: the distinct left edges of the texts, to a tenth of a millimetre.
std::map<int, int> Columns(const TPreparedReport &report)
{
    // Keys are left edges in tenths of a millimetre, so 12.34 mm becomes 123 and edges closer than
    // about 0.05 mm merge into one column.
    std::map<int, int> columns;
    for (int p = 0; p < report.PageCount(); ++p)
        for (const TPreparedBand &b : report.Page(p).bands)
            if (report.BandOf(p, b).kind != TRptBandKind::PageFooter)
                for (const TPreparedItem &it : b.items)
                    if (report.ObjectOf(p, it).kind == TRptObjectKind::Text)
                        columns[int(std::lround(it.rect.left() * 10))] = 0;
    // std::map is ordered by key, so column indices follow the left edges from left to right.
    int i = 0;
    for (auto &c : columns)
        c.second = i++;
    return columns;
}

} // namespace

void ToXlsx(const TPreparedReport &report, const QString &path)
{
    const QString part = path + QStringLiteral(".part");
    lxw_workbook_options options = {};
    // In constant-memory mode libxlsxwriter flushes each row once a later row starts, so rows must
    // be written in increasing order, as the page-and-band loop below does.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(part).constData(), &options);
    if (!book)
        throw Exception(QStringLiteral("无法创建文件 \"%1\"").arg(path));
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");

    const std::map<int, int> columns = Columns(report);
    // Widths from the distance to the next column; about 2 mm per character.
    {
        std::vector<int> lefts;
        for (const auto &c : columns)
            lefts.push_back(c.first);
        // A report with no pages uses a 190 mm body.
        const double body = report.PageCount() ? report.Template().pages.value(0).BodyWidth() : 190;
        for (size_t i = 0; i < lefts.size(); ++i) {
            // With left edges at 10.0 and 60.0 mm, the first column is (60 − 10) / 2 = 25 wide;
            // the last column, with a 190 mm body and a 10 mm left margin, reaches 200: (200 − 60)
            // / 2 = 70. No column is narrower than 2.
            const double right = i + 1 < lefts.size() ? lefts[i + 1] / 10.0 : body + report.Template().pages.value(0).margins.left();
            worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), std::max(2.0, (right - lefts[i] / 10.0) / 2.0), nullptr);
        }
    }

    bool failed = false;
    lxw_row_t row = 0;
    for (int p = 0; p < report.PageCount() && !failed; ++p)
        for (const TPreparedBand &b : report.Page(p).bands) {
            if (ReportRows::RepeatsOnPage(report, p, b) || report.BandOf(p, b).kind == TRptBandKind::PageFooter)
                continue;
            for (const ReportRows::Line &line : ReportRows::LinesOf(report, p, b)) {
                // The limit is checked before each line, so the workbook is closed and discarded
                // as soon as one more row would not fit.
                if (row >= LXW_ROW_MAX) {
                    workbook_close(book);
                    QFile::remove(part);
                    throw Exception(QStringLiteral("记录太多: Excel 工作表最多容纳 %1 行.").arg(LXW_ROW_MAX));
                }
                bool any = false;
                for (const TPreparedItem *it : line.items) {
                    const auto col = columns.find(int(std::lround(it->rect.left() * 10)));
                    // An item whose left edge matches no column, or whose text is blank, gives no
                    // cell.
                    if (col == columns.end() || it->text.trimmed().isEmpty())
                        continue;
                    const lxw_col_t c = lxw_col_t(col->second);
                    lxw_format *fmt = report.ObjectOf(p, *it).font.bold ? bold : nullptr;
                    lxw_error rc;
                    const int type = it->value.typeId();
                    // Numbers are written as numbers and valid date-times as Excel dates (the time
                    // is kept, the date format shows only the day, and bold is not applied);
                    // anything else is written as its printed text with line breaks turned into
                    // spaces.
                    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong) {
                        rc = worksheet_write_number(sheet, row, c, it->value.toDouble(), fmt);
                    } else if (type == QMetaType::QDateTime && it->value.toDateTime().isValid()) {
                        const QDateTime dt = it->value.toDateTime();
                        lxw_datetime v{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(),
                                       dt.time().minute(), double(dt.time().second())};
                        rc = worksheet_write_datetime(sheet, row, c, &v, date);
                    } else {
                        rc = worksheet_write_string(sheet, row, c, XlsxCellText(QString(it->text).replace(u'\n', u' ')).constData(), fmt);
                    }
                    // A failed write is remembered and the rest of the current page is still
                    // written; the outer loop stops before the next page, and the file is
                    // discarded after closing.
                    failed = failed || rc != LXW_NO_ERROR;
                    any = true;
                }
                // A line that wrote no cell takes no row, so blank lines leave no empty rows.
                if (any)
                    ++row;
            }
        }
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR || failed) {
        QFile::remove(part);
        throw Exception(QStringLiteral("无法写入文件 \"%1\"").arg(path));
    }
    ReplaceExportedFile(part, path);
}

} // namespace ReportExport

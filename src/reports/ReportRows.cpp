/*
 * Groups a prepared band's text objects into lines for exporters that write rows, and picks out
 * the bands a spreadsheet should skip as page repeats. Lines are built by sorting the texts by
 * top, starting a new line when an item's top is more than 1 mm from the line's first top, then
 * sorting each line by left edge.
 */
#include "reports/ReportRows.h"
#include <algorithm>
#include <cmath>

namespace ReportRows {

QList<Line> LinesOf(const TPreparedReport &report, int page, const TPreparedBand &band)
{
    QList<const TPreparedItem *> items;
    for (const TPreparedItem &it : band.items)
        if (report.ObjectOf(page, it).kind == TRptObjectKind::Text)
            items.append(&it);
    std::stable_sort(items.begin(), items.end(), [](const TPreparedItem *a, const TPreparedItem *b) {
        return a->rect.top() < b->rect.top();
    });
    QList<Line> lines;
    for (const TPreparedItem *it : items) {
        // The test is against the line's first top, not the previous item's. Tops 10, 10.8 and
        // 11.6 give two lines, at 10 and at 11.6.
        if (lines.isEmpty() || std::abs(it->rect.top() - lines.last().top) > 1.0)
            lines.append(Line{it->rect.top(), {}});
        lines.last().items.append(it);
    }
    for (Line &l : lines)
        std::stable_sort(l.items.begin(), l.items.end(), [](const TPreparedItem *a, const TPreparedItem *b) {
            return a->rect.left() < b->rect.left();
        });
    return lines;
}

bool RepeatsOnPage(const TPreparedReport &report, int page, const TPreparedBand &band)
{
    const TRptBandKind kind = report.BandOf(page, band).kind;
    if (kind == TRptBandKind::PageFooter)
        return true;
    if (kind != TRptBandKind::PageHeader && kind != TRptBandKind::ColumnHeader)
        return false;
    // Only the first page of each template page keeps its headers.
    return page > 0 && report.Page(page - 1).templatePage == report.Page(page).templatePage;
}

} // namespace ReportRows

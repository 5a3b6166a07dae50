#pragma once
// The texts of a prepared band in reading order, for the exporters that write rows and
// cells (XLSX, RTF) rather than positions.
#include "reports/ReportEngine.h"
#include <QList>

namespace ReportRows {

struct Line {
    double top = 0; // mm
    QList<const TPreparedItem *> items; // left to right
};

// Text objects of a band, those starting at about the same height forming one line.
QList<Line> LinesOf(const TPreparedReport &report, int page, const TPreparedBand &band);

// Whether a band repeats what a spreadsheet shows once: page footers, and the page and
// column headers after the first page.
bool RepeatsOnPage(const TPreparedReport &report, int page, const TPreparedBand &band);

} // namespace ReportRows

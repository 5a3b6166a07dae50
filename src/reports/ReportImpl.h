#pragma once
// The inside of a prepared report, shared by the layout, the painter and the exporters.
#include "reports/ReportBarcode.h"
#include "reports/ReportEngine.h"
#include "reports/ReportText.h"
#include <QCache>
#include <QHash>
#include <QImage>

struct TPreparedReport::Impl {
    TReportTemplate tpl;
    QList<TPreparedPage> pages;
    // Drawing caches: fonts by template font, decoded pictures by object, encoded
    // barcodes by type and data (a preview repaints them at every scroll; the cost is
    // their bars, so a report of thousands of QR codes keeps only the recent ones).
    mutable ReportText::TFontCache fonts;
    mutable QHash<const TRptObject *, QImage> pictures;
    mutable QCache<QPair<int, QString>, ReportBarcode::Symbol> barcodes{200000};
};

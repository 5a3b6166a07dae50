#pragma once
// The inside of a prepared report, shared by the layout, the painter and the exporters.
#include "reports/ReportEngine.h"
#include "reports/ReportText.h"
#include <QHash>
#include <QImage>

struct TPreparedReport::Impl {
    TReportTemplate tpl;
    QList<TPreparedPage> pages;
    // Drawing caches: fonts by template font, decoded pictures by object.
    mutable ReportText::TFontCache fonts;
    mutable QHash<const TRptObject *, QImage> pictures;
};

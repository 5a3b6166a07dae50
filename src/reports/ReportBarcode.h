#pragma once
// Barcode symbols for report pages (Code 128, EAN-13, QR code), as rectangles to draw.
#include "reports/ReportTemplate.h"
#include <QList>
#include <QRectF>
#include <QString>

namespace ReportBarcode {

struct Symbol {
    QList<QRectF> bars; // dark modules, in the symbol's own units
    QSizeF size;        // the symbol's extent in those units
    QString error;      // why the data cannot be encoded; bars empty then
};

Symbol Encode(TRptBarcodeType type, const QString &data);

} // namespace ReportBarcode

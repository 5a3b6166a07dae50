/*
 * Turns barcode data into the dark rectangles a report page draws, using the zint library. Empty
 * data is refused before zint is touched. Otherwise a zint symbol is made, given the symbology for
 * the type, encoded from the trimmed UTF-8 text and rendered as vectors, and its rectangles are
 * copied out. Any failure comes back in Symbol::error with no bars.
 */
#include "reports/ReportBarcode.h"
#include <zint.h>
#include <memory>

namespace ReportBarcode {

Symbol Encode(TRptBarcodeType type, const QString &data)
{
    Symbol out;
    // Whitespace-only data counts as empty; the same trimmed text is what gets encoded below.
    if (data.trimmed().isEmpty()) {
        out.error = QStringLiteral("条码内容为空");
        return out;
    }
    // The unique_ptr deleter frees the symbol on every return path, early errors included.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> sym(ZBarcode_Create(), ZBarcode_Delete);
    if (!sym) {
        out.error = QStringLiteral("内存不足");
        return out;
    }
    switch (type) {
    case TRptBarcodeType::Code128: sym->symbology = BARCODE_CODE128; break;
    case TRptBarcodeType::Ean13: sym->symbology = BARCODE_EANX; break;
    case TRptBarcodeType::QrCode: sym->symbology = BARCODE_QRCODE; break;
    }
    sym->input_mode = UNICODE_MODE;
    sym->show_hrt = 0; // the report prints the readable line in the object's own font
    const QByteArray utf8 = data.trimmed().toUtf8();
    int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    // Return codes below ZINT_ERROR are successes or warnings, so rendering goes ahead for those
    // and is skipped once encoding has failed.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(sym.get(), 0);
    // Both encoding and vector failures report zint's own error text, with a fixed message when
    // zint gives none.
    if (rc >= ZINT_ERROR || !sym->vector) {
        out.error = QString::fromUtf8(sym->errtxt);
        if (out.error.isEmpty())
            out.error = QStringLiteral("条码无法生成");
        return out;
    }
    // The size is in zint's vector units, the same units as the bars, so a caller scales both by
    // one factor to fit the object's rectangle.
    out.size = QSizeF(sym->vector->width, sym->vector->height);
    // Rectangles form a linked list; only those with colour -1 or 7 are kept as bars, others are
    // left out.
    for (const zint_vector_rect *r = sym->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            out.bars.append(QRectF(r->x, r->y, r->width, r->height));
    return out;
}

} // namespace ReportBarcode

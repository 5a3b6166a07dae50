#include "reports/ReportBarcode.h"
#include "reports/ReportEngine.h"
#include "reports/ReportImpl.h"
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

using ReportText::kPadX;
using ReportText::kPadY;
using ReportText::kUnitsPerMm;

QRectF Units(const QRectF &mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

double PenUnits(double points)
{
    return std::max(0.0, points) * 25.4 / 72.0 * kUnitsPerMm;
}

QPen PenOf(const TRptObject &o)
{
    QPen pen(o.frameColor, PenUnits(o.frameWidth));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void DrawFrame(QPainter &p, const TRptObject &o, const QRectF &r)
{
    if (o.fill.isValid())
        p.fillRect(r, o.fill);
    if (o.frames == FrameNone || o.frameWidth <= 0)
        return;
    p.setPen(PenOf(o));
    if (o.frames == FrameAll) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    }
    if (o.frames & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frames & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (o.frames & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (o.frames & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

void DrawText(QPainter &p, const TRptObject &o, const QRectF &r, const QString &text, ReportText::TFontCache &fonts)
{
    DrawFrame(p, o, r);
    if (text.isEmpty())
        return;
    const auto &f = fonts.Get(o.font);
    const QStringList lines = text.split(u'\n');
    const double lineH = f.lineHeightMm * kUnitsPerMm;
    const double inner = r.height() - 2 * kPadY * kUnitsPerMm;
    const double block = lines.size() * lineH;
    double y = r.top() + kPadY * kUnitsPerMm;
    if (o.vAlign == TRptVAlign::Middle)
        y += (inner - block) / 2;
    else if (o.vAlign == TRptVAlign::Bottom)
        y += inner - block;
    p.setFont(f.font);
    p.setPen(o.font.color);
    const double left = r.left() + kPadX * kUnitsPerMm;
    const double width = r.width() - 2 * kPadX * kUnitsPerMm;
    for (int i = 0; i < lines.size(); ++i, y += lineH) {
        const QString &line = lines[i];
        if (line.isEmpty())
            continue;
        const double baseline = y + f.metrics.ascent();
        double x = left;
        if (o.hAlign == TRptHAlign::Center || o.hAlign == TRptHAlign::Right) {
            const double w = f.metrics.horizontalAdvance(line);
            x = o.hAlign == TRptHAlign::Right ? left + width - w : left + (width - w) / 2;
        } else if (o.hAlign == TRptHAlign::Justify && i + 1 < lines.size() && line.size() > 1) {
            // Spread the characters over the width; the last line of a paragraph stays left.
            const double w = f.metrics.horizontalAdvance(line);
            const double gap = (width - w) / (line.size() - 1);
            if (gap > 0) {
                double cx = left;
                for (QChar c : line) {
                    p.drawText(QPointF(cx, baseline), QString(c));
                    cx += f.metrics.horizontalAdvance(c) + gap;
                }
                continue;
            }
        }
        p.drawText(QPointF(x, baseline), line);
    }
}

void DrawLine(QPainter &p, const TRptObject &o, const QRectF &r)
{
    p.setPen(PenOf(o));
    if (o.diagonalUp)
        p.drawLine(r.bottomLeft(), r.topRight());
    else
        p.drawLine(r.topLeft(), r.bottomRight());
}

void DrawPicture(QPainter &p, const TRptObject &o, const QRectF &r, QHash<const TRptObject *, QImage> &cache)
{
    DrawFrame(p, o, r);
    auto it = cache.find(&o);
    if (it == cache.end())
        it = cache.insert(&o, QImage::fromData(o.picture));
    const QImage &img = *it;
    if (img.isNull() || r.isEmpty())
        return;
    QRectF target = r;
    if (o.keepAspect) {
        QSizeF s = img.size().toSizeF();
        s.scale(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
    }
    p.drawImage(target, img);
}

void DrawBarcode(QPainter &p, const TRptObject &o, const QRectF &r, const QString &data, ReportText::TFontCache &fonts)
{
    DrawFrame(p, o, r);
    const ReportBarcode::Symbol sym = ReportBarcode::Encode(o.barcode, data);
    const auto &f = fonts.Get(o.font);
    const double textH = o.showText ? f.lineHeightMm * kUnitsPerMm : 0;
    QRectF area = r;
    if (o.barcode != TRptBarcodeType::QrCode)
        area.setBottom(r.bottom() - textH);
    if (!sym.error.isEmpty() || sym.size.isEmpty() || area.height() <= 0) {
        p.setFont(f.font);
        p.setPen(Qt::red);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, sym.error);
        return;
    }
    double sx = area.width() / sym.size.width();
    double sy = area.height() / sym.size.height();
    QPointF origin = area.topLeft();
    if (o.barcode == TRptBarcodeType::QrCode) {
        sx = sy = std::min(sx, sy);
        origin = QPointF(area.center().x() - sym.size.width() * sx / 2, area.center().y() - sym.size.height() * sy / 2);
    }
    QPainterPath path;
    for (const QRectF &b : sym.bars)
        path.addRect(QRectF(origin.x() + b.x() * sx, origin.y() + b.y() * sy, b.width() * sx, b.height() * sy));
    p.fillPath(path, o.font.color.isValid() ? o.font.color : QColor(Qt::black));
    if (o.showText && o.barcode != TRptBarcodeType::QrCode) {
        p.setFont(f.font);
        p.setPen(o.font.color);
        const double w = f.metrics.horizontalAdvance(data);
        p.drawText(QPointF(r.center().x() - w / 2, area.bottom() + f.metrics.ascent()), data);
    }
}

} // namespace

void TPreparedReport::DrawPage(int index, QPainter &painter, const QRectF &target) const
{
    if (index < 0 || index >= PageCount() || target.isEmpty())
        return;
    const QSizeF paper = PageSize(index);
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / (paper.width() * kUnitsPerMm), target.height() / (paper.height() * kUnitsPerMm));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(QRectF(0, 0, paper.width() * kUnitsPerMm, paper.height() * kUnitsPerMm), Qt::white);
    for (const TPreparedBand &b : Page(index).bands)
        for (const TPreparedItem &it : b.items) {
            const TRptObject &o = ObjectOf(index, it);
            const QRectF r = Units(it.rect);
            switch (o.kind) {
            case TRptObjectKind::Text: DrawText(painter, o, r, it.text, d->fonts); break;
            case TRptObjectKind::Line: DrawLine(painter, o, r); break;
            case TRptObjectKind::Rect: {
                TRptObject box = o;
                box.frames = FrameAll;
                DrawFrame(painter, box, r);
                break;
            }
            case TRptObjectKind::Picture: DrawPicture(painter, o, r, d->pictures); break;
            case TRptObjectKind::Barcode: DrawBarcode(painter, o, r, it.text, d->fonts); break;
            }
        }
    painter.restore();
}

QString TPreparedReport::PageText(int index) const
{
    if (index < 0 || index >= PageCount())
        return QString();
    QStringList out;
    for (const TPreparedBand &b : Page(index).bands) {
        QList<const TPreparedItem *> items;
        for (const TPreparedItem &it : b.items)
            if (!it.text.isEmpty() && ObjectOf(index, it).kind == TRptObjectKind::Text)
                items.append(&it);
        std::stable_sort(items.begin(), items.end(), [](const TPreparedItem *a, const TPreparedItem *c) {
            return a->rect.top() < c->rect.top() - 0.5 || (std::abs(a->rect.top() - c->rect.top()) <= 0.5 &&
                                                           a->rect.left() < c->rect.left());
        });
        for (const TPreparedItem *it : items)
            out << QString(it->text).replace(u'\n', u' ');
    }
    return out.join(u'\n');
}

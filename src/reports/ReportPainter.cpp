/*
 * Draws one prepared page onto any QPainter. Layout coordinates are millimetres, scaled by
 * kUnitsPerMm and then onto the target rectangle. DrawPage walks the page's bands and items in
 * order and sends each to the drawing helper for its object kind. All helpers share one PageInk,
 * which batches frame lines on PDF output and tracks which font and pen the painter holds, so each
 * helper flushes or reselects before it changes that state. The report's caches of fonts, decoded
 * pictures and encoded barcodes are reused across repaints. PageText gives a page's texts in
 * reading order, which the preview's search uses.
 */
#include "reports/ReportBarcode.h"
#include "reports/ReportEngine.h"
#include "reports/ReportImpl.h"
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

using ReportText::kPadX;
using ReportText::kPadY;
using ReportText::kUnitsPerMm;

QRectF Units(const QRectF &mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

// Frame widths are in points: 1 pt is 25.4 / 72 ≈ 0.353 mm before scaling to units, and a negative
// width is clamped to 0.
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

// What one page's drawing keeps between objects. On a PDF (printers write one too),
// frame lines gather per pen and go out as one path, the edges that neighbouring cells
// share drawn once and the lines of a column joined from row to row: a page of framed
// cells is then a few dozen lines rather than a pen change and a stroke for every cell.
// The gathered lines go out before anything that could cover them (a fill, a line, a
// picture, a barcode) and at the end. Pixels are drawn cell by cell, where Qt's own
// rectangle and line drawing is quickest. Font and text colour are set only when they
// change.
class PageInk {
public:
    // Gathering is on only when the paint engine is the PDF one.
    PageInk(QPainter &p, ReportText::TFontCache &fonts)
        : p(p), m_fonts(fonts), m_gather(p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf)
    {
    }
    ~PageInk() { Flush(); }

    QPainter &p;

    void Frame(const TRptObject &o, const QRectF &r)
    {
        // A fill first sends out the lines gathered so far, so earlier cells' frames are painted
        // before this fill, just as they would be if drawn one by one.
        if (o.fill.isValid()) {
            Flush();
            p.fillRect(r, o.fill);
        }
        if (o.frames == FrameNone || o.frameWidth <= 0)
            return;
        const QPen pen = PenOf(o);
        // The frame pen replaces the text colour on the painter, so the font entry is dropped to
        // make UseFont set the font and pen again.
        if (!m_gather) {
            m_font = nullptr;
            p.setPen(pen);
        } else {
            // Each flushed path uses one pen, so a new pen flushes the old lines first.
            if (!m_edges.empty() && pen != m_framePen)
                Flush();
            m_framePen = pen;
        }
        // Level and upright lines are stored with their fixed coordinate snapped and their ends
        // ordered, so Flush can sort and merge them.
        auto line = [this](QPointF a, QPointF b) {
            if (!m_gather)
                p.drawLine(a, b);
            else if (a.y() == b.y())
                m_edges.push_back({false, Snap(a.y()), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
            else
                m_edges.push_back({true, Snap(a.x()), std::min(a.y(), b.y()), std::max(a.y(), b.y())});
        };
        // Without gathering, a full frame is one rectangle; with gathering, it becomes four edges
        // that may merge with their neighbours.
        if (o.frames == FrameAll && !m_gather) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            return;
        }
        if (o.frames & FrameLeft) line(r.topLeft(), r.bottomLeft());
        if (o.frames & FrameTop) line(r.topLeft(), r.topRight());
        if (o.frames & FrameRight) line(r.topRight(), r.bottomRight());
        if (o.frames & FrameBottom) line(r.bottomLeft(), r.bottomRight());
    }

    // The gathered frame lines, out now; the painter's pen and font are set again for
    // the next text (call it too after drawing with a pen of one's own).
    void Flush()
    {
        m_font = nullptr;
        if (m_edges.empty())
            return;
        // Sorting groups lines by direction and coordinate, ordered by start.
        std::sort(m_edges.begin(), m_edges.end(), [](const Edge &a, const Edge &b) {
            return std::tie(a.upright, a.at, a.from) < std::tie(b.upright, b.at, b.from);
        });
        QPainterPath path;
        for (size_t i = 0; i < m_edges.size();) {
            Edge run = m_edges[i++];
            // Lines on one coordinate that overlap or touch within kSame become one run. At x =
            // 10, the spans y 0–5 and y 5–12 give one line from 0 to 12, and an edge shared by two
            // cells collapses to one.
            for (; i < m_edges.size(); ++i) {
                const Edge &e = m_edges[i];
                if (e.upright != run.upright || e.at != run.at || e.from > run.to + kSame)
                    break;
                run.to = std::max(run.to, e.to);
            }
            path.moveTo(run.upright ? QPointF(run.at, run.from) : QPointF(run.from, run.at));
            path.lineTo(run.upright ? QPointF(run.at, run.to) : QPointF(run.to, run.at));
        }
        m_edges.clear();
        // Square ends close the corners that separate lines leave; drawPath, not
        // strokePath: the PDF writer strokes a plain pen itself.
        QPen pen = m_framePen;
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    // An object's font, made the painter's font in its colour.
    const ReportText::TFontCache::Entry &UseFont(const TRptFont &f)
    {
        // A null entry, set by Flush and by direct pen changes, forces the font and colour to be
        // applied even when the template font is unchanged.
        if (!m_font || !(f == m_lastFont)) {
            m_font = &m_fonts.Get(f);
            m_lastFont = f;
            p.setFont(m_font->font);
            p.setPen(f.color);
        }
        return *m_font;
    }

private:
    ReportText::TFontCache &m_fonts;
    // Lines this close (drawing units) are one line.
    static constexpr double kSame = 1e-3;
    static double Snap(double v) { return std::round(v / kSame) * kSame; }
    // A frame line: upright at x = at from y = from to y = to, or level at y = at.
    struct Edge {
        bool upright;
        double at, from, to;
    };
    const bool m_gather;
    std::vector<Edge> m_edges;
    QPen m_framePen;
    const ReportText::TFontCache::Entry *m_font = nullptr;
    TRptFont m_lastFont;
};

void DrawText(PageInk &ink, const TRptObject &o, const QRectF &r, const TPreparedItem &it)
{
    const QString &text = it.text;
    ink.Frame(o, r);
    if (text.isEmpty())
        return;
    QPainter &p = ink.p;
    const auto &f = ink.UseFont(o.font);
    const double lineH = f.lineHeightMm * kUnitsPerMm;
    // Inner height leaves out the vertical padding; a text block taller than it gets a negative
    // offset and starts higher.
    const double inner = r.height() - 2 * kPadY * kUnitsPerMm;
    const qsizetype count = text.count(u'\n') + 1;
    const double block = count * lineH;
    double y = r.top() + kPadY * kUnitsPerMm;
    if (o.vAlign == TRptVAlign::Middle)
        y += (inner - block) / 2;
    else if (o.vAlign == TRptVAlign::Bottom)
        y += inner - block;
    const double left = r.left() + kPadX * kUnitsPerMm;
    const double width = r.width() - 2 * kPadX * kUnitsPerMm;
    qsizetype start = 0;
    // y advances on every pass, so empty lines skipped below still take their height.
    for (qsizetype i = 0; i < count; ++i, y += lineH) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QString line = count == 1 ? text : text.mid(start, end - start);
        start = end + 1;
        if (line.isEmpty())
            continue;
        const double baseline = y + f.metrics.ascent();
        double x = left;
        if (o.hAlign == TRptHAlign::Center || o.hAlign == TRptHAlign::Right) {
            // A single line may carry the width measured during layout (lineWidth, negative when
            // absent); other lines are measured here.
            const double w = count == 1 && it.lineWidth >= 0 ? it.lineWidth : f.metrics.horizontalAdvance(line);
            x = o.hAlign == TRptHAlign::Right ? left + width - w : left + (width - w) / 2;
        } else if (o.hAlign == TRptHAlign::Justify && i + 1 < count && line.size() > 1) {
            // Spread the characters over the width; the last line of a paragraph stays left.
            const double w = f.metrics.horizontalAdvance(line);
            // The free width spreads over the gaps between characters: a width of 100 and an
            // 80-unit line of 5 characters give a gap of 5. A line too wide for this falls back to
            // plain drawing at the left.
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

void DrawLine(PageInk &ink, const TRptObject &o, const QRectF &r)
{
    // The first Flush keeps paint order. The second only clears the font entry, since the pen set
    // here replaces the text colour.
    ink.Flush();
    QPainter &p = ink.p;
    p.setPen(PenOf(o));
    if (o.diagonalUp)
        p.drawLine(r.bottomLeft(), r.topRight());
    else
        p.drawLine(r.topLeft(), r.bottomRight());
    ink.Flush();
}

void DrawPicture(PageInk &ink, const TRptObject &o, const QRectF &r, QHash<const TRptObject *, QImage> &cache)
{
    ink.Frame(o, r);
    ink.Flush();
    QPainter &p = ink.p;
    // Each object's picture is decoded once. A picture that cannot be decoded is kept as a null
    // image and skipped on later repaints without another decode.
    auto it = cache.find(&o);
    if (it == cache.end())
        it = cache.insert(&o, QImage::fromData(o.picture));
    const QImage &img = *it;
    if (img.isNull() || r.isEmpty())
        return;
    QRectF target = r;
    // The image is scaled to fit and centred: a 100 × 50 image in a 60 × 60 box is drawn 60 × 30,
    // starting 15 units down.
    if (o.keepAspect) {
        QSizeF s = img.size().toSizeF();
        s.scale(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
    }
    p.drawImage(target, img);
}

void DrawBarcode(PageInk &ink, const TRptObject &o, const QRectF &r, const QString &data,
                 QCache<QPair<int, QString>, ReportBarcode::Symbol> &cache)
{
    ink.Frame(o, r);
    ink.Flush();
    QPainter &p = ink.p;
    const QPair<int, QString> key(int(o.barcode), data);
    const ReportBarcode::Symbol *cached = cache.object(key);
    // The symbol is copied out before insert, since QCache may delete entries, the new one
    // included, to stay within its cost limit. The cost is the bar count, at least 1.
    const ReportBarcode::Symbol sym = cached ? *cached : ReportBarcode::Encode(o.barcode, data);
    if (!cached)
        cache.insert(key, new ReportBarcode::Symbol(sym), std::max<qsizetype>(1, sym.bars.size()));
    const auto &f = ink.UseFont(o.font);
    const double textH = o.showText ? f.lineHeightMm * kUnitsPerMm : 0;
    QRectF area = r;
    // Linear codes give up the text's line height beneath the bars; QR codes do not.
    if (o.barcode != TRptBarcodeType::QrCode)
        area.setBottom(r.bottom() - textH);
    // A failed encoding, an empty symbol or no room left prints the error text in red. The Flush
    // after it makes the next text reset the pen.
    if (!sym.error.isEmpty() || sym.size.isEmpty() || area.height() <= 0) {
        p.setPen(Qt::red);
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, sym.error);
        ink.Flush();
        return;
    }
    double sx = area.width() / sym.size.width();
    double sy = area.height() / sym.size.height();
    QPointF origin = area.topLeft();
    // QR modules stay square: the smaller scale is used and the symbol is centred in the area.
    if (o.barcode == TRptBarcodeType::QrCode) {
        sx = sy = std::min(sx, sy);
        origin = QPointF(area.center().x() - sym.size.width() * sx / 2, area.center().y() - sym.size.height() * sy / 2);
    }
    QPainterPath path;
    for (const QRectF &b : sym.bars)
        path.addRect(QRectF(origin.x() + b.x() * sx, origin.y() + b.y() * sy, b.width() * sx, b.height() * sy));
    p.fillPath(path, o.font.color.isValid() ? o.font.color : QColor(Qt::black));
    if (o.showText && o.barcode != TRptBarcodeType::QrCode) {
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
    // Maps drawing units onto the target so the whole paper fills it, scaling each axis
    // separately.
    painter.scale(target.width() / (paper.width() * kUnitsPerMm), target.height() / (paper.height() * kUnitsPerMm));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(QRectF(0, 0, paper.width() * kUnitsPerMm, paper.height() * kUnitsPerMm), Qt::white);
    {
        // Scoping the PageInk makes its destructor flush the last gathered lines while the page
        // transform is still set, before restore().
        PageInk ink(painter, d->fonts);
        for (const TPreparedBand &b : Page(index).bands)
            for (const TPreparedItem &it : b.items) {
                const TRptObject &o = ObjectOf(index, it);
                const QRectF r = Units(it.rect);
                switch (o.kind) {
                case TRptObjectKind::Text: DrawText(ink, o, r, it); break;
                case TRptObjectKind::Line: DrawLine(ink, o, r); break;
                case TRptObjectKind::Rect: {
                    TRptObject box = o;
                    box.frames = FrameAll;
                    ink.Frame(box, r);
                    break;
                }
                case TRptObjectKind::Picture: DrawPicture(ink, o, r, d->pictures); break;
                case TRptObjectKind::Barcode: DrawBarcode(ink, o, r, it.text, d->barcodes); break;
                }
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
        // Reading order: items whose tops differ by at most 0.5 mm count as one row and sort by
        // left, and the stable sort keeps layout order for ties.
        std::stable_sort(items.begin(), items.end(), [](const TPreparedItem *a, const TPreparedItem *c) {
            return a->rect.top() < c->rect.top() - 0.5 || (std::abs(a->rect.top() - c->rect.top()) <= 0.5 &&
                                                           a->rect.left() < c->rect.left());
        });
        for (const TPreparedItem *it : items)
            out << QString(it->text).replace(u'\n', u' ');
    }
    return out.join(u'\n');
}

/*
 * Draws one page of a report template as an editable widget and turns mouse, keyboard and drop
 * input into changes of that page. Positions and sizes stay in millimetres on the page and are
 * mapped to pixels on each use: PaperRect, BandTitle, BandArea and ObjectRect recompute the
 * stacked band layout from the page and m_scale, so no layout is cached. A press chooses a mode
 * (resize by handle, move, or band height), moves edit the rect live from the one saved at the
 * press, and release ends the mode; EditStarted and EditFinished bracket each change. Deleting and
 * creating objects is left to the receivers of DeleteRequested and FieldDropped.
 */
#include "reports/DesignPage.h"
#include "reports/ReportBarcode.h"
#include <QDragEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kGap = 16;     // pixels of background round the paper
constexpr double kHandle = 6; // handle side in pixels

QString S(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace

// Captions for each band's title strip; a kind outside the switch gives an empty caption.
QString BandKindTitle(TRptBandKind kind)
{
    switch (kind) {
    case TRptBandKind::ReportTitle: return S("报表标题");
    case TRptBandKind::PageHeader: return S("页眉");
    case TRptBandKind::ColumnHeader: return S("列标题");
    case TRptBandKind::GroupHeader: return S("分组页眉");
    case TRptBandKind::MasterData: return S("主数据");
    case TRptBandKind::GroupFooter: return S("分组页脚");
    case TRptBandKind::PageFooter: return S("页脚");
    case TRptBandKind::Summary: return S("汇总");
    }
    return {};
}

TDesignPageView::TDesignPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageView1"));
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking lets mouseMoveEvent set hover cursors while no button is pressed.
    setMouseTracking(true);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x9a, 0x9a, 0x9a));
    setPalette(p);
}

void TDesignPageView::SetTemplate(TReportTemplate *tpl, int pageIndex)
{
    m_tpl = tpl;
    m_pageIndex = pageIndex;
    Relayout();
}

void TDesignPageView::SetScale(double scale)
{
    m_scale = scale;
    Relayout();
}

// An out-of-range band clears the selection, and an out-of-range object keeps just the band;
// SelectionChanged is emitted only when the cleaned selection differs from the current one.
void TDesignPageView::SetSelection(TDesignSelection sel)
{
    if (!HasPage())
        sel = {};
    else {
        const TRptPage &page = Page();
        if (sel.band < 0 || sel.band >= page.bands.size())
            sel = {};
        else if (sel.object >= page.bands[sel.band].objects.size())
            sel.object = -1;
    }
    if (sel == m_sel)
        return;
    m_sel = sel;
    update();
    Q_EMIT SelectionChanged();
}

TRptObject *TDesignPageView::SelectedObject() const
{
    if (!HasPage() || m_sel.band < 0 || m_sel.object < 0)
        return nullptr;
    return &Page().bands[m_sel.band].objects[m_sel.object];
}

// m_scale is pixels per millimetre. The on-screen height is the larger of the paper height and the
// margins plus every band with its title strip and 4-pixel gap.
QRectF TDesignPageView::PaperRect() const
{
    if (!HasPage())
        return {};
    const QSizeF mm = Page().PaperSize();
    double height = mm.height() * m_scale;
    // Long band lists grow the paper on screen, so every band stays reachable.
    double bands = Page().margins.top() * m_scale + Page().margins.bottom() * m_scale;
    for (const TRptBand &b : Page().bands)
        bands += TitleHeight + b.height * m_scale + 4;
    return QRectF(kGap, kGap, mm.width() * m_scale, std::max(height, bands));
}

// The minimum size is the paper plus the gap on the right and bottom, and the widget is resized to
// it, so this must run after any change of scale, page or band height.
void TDesignPageView::Relayout()
{
    const QRectF paper = PaperRect();
    setMinimumSize(int(paper.right()) + kGap, int(paper.bottom()) + kGap);
    resize(minimumSize());
    update();
}

QRectF TDesignPageView::BandTitle(int band) const
{
    const QRectF paper = PaperRect();
    const TRptPage &page = Page();
    // Bands stack down from the top margin, each below the title strip, scaled height and 4-pixel
    // gap of every earlier band: at 3 px/mm, a 10 mm top margin and a first band of 20 mm, band
    // 1's title starts at paper top + 30 + TitleHeight + 64.
    double y = paper.top() + page.margins.top() * m_scale;
    for (int i = 0; i < band; ++i)
        y += TitleHeight + page.bands[i].height * m_scale + 4;
    return QRectF(paper.left() + page.margins.left() * m_scale, y, page.BodyWidth() * m_scale, TitleHeight);
}

QRectF TDesignPageView::BandArea(int band) const
{
    const QRectF t = BandTitle(band);
    return QRectF(t.left(), t.bottom(), t.width(), Page().bands[band].height * m_scale);
}

QRectF TDesignPageView::ObjectRect(int band, int object) const
{
    const QRectF area = BandArea(band);
    // Object rects are millimetres relative to the top-left of the band area.
    const QRectF r = Page().bands[band].objects[object].rect;
    return QRectF(area.left() + r.left() * m_scale, area.top() + r.top() * m_scale, r.width() * m_scale,
                  r.height() * m_scale);
}

int TDesignPageView::BandAt(QPointF pos) const
{
    if (!HasPage())
        return -1;
    for (int i = 0; i < Page().bands.size(); ++i) {
        // A band's hit zone covers its title, its area and the 4-pixel gap below, so no dead strip
        // is left between bands.
        const QRectF r = BandTitle(i).united(BandArea(i)).adjusted(0, 0, 0, 4);
        if (r.contains(pos))
            return i;
    }
    return -1;
}

QPointF TDesignPageView::ToBandMm(int band, QPointF pos) const
{
    const QRectF area = BandArea(band);
    return {(pos.x() - area.left()) / m_scale, (pos.y() - area.top()) / m_scale};
}

// Rounds to the nearest multiple of GridMm; with a step of 2 mm, 5.2 becomes 6.
double TDesignPageView::Snap(double mm) { return std::round(mm / GridMm) * GridMm; }

QList<QRectF> TDesignPageView::Handles(const QRectF &r) const
{
    // Corners and edge middles, clockwise from the top-left.
    const QList<QPointF> points{r.topLeft(),    {r.center().x(), r.top()}, r.topRight(),
                                {r.right(), r.center().y()}, r.bottomRight(), {r.center().x(), r.bottom()},
                                r.bottomLeft(), {r.left(), r.center().y()}};
    QList<QRectF> handles;
    for (const QPointF &p : points)
        handles << QRectF(p.x() - kHandle / 2, p.y() - kHandle / 2, kHandle, kHandle);
    return handles;
}

// Each 6-pixel handle is widened by 2 pixels a side for hit tests; the returned index follows the
// clockwise order of Handles, which the cursor table and edge rules in mouseMoveEvent rely on.
int TDesignPageView::HandleAt(QPointF pos) const
{
    if (!SelectedObject())
        return -1;
    const QList<QRectF> handles = Handles(ObjectRect(m_sel.band, m_sel.object));
    for (int i = 0; i < handles.size(); ++i)
        if (handles[i].adjusted(-2, -2, 2, 2).contains(pos))
            return i;
    return -1;
}

void TDesignPageView::DrawObject(QPainter &p, const TRptObject &o, const QRectF &r) const
{
    // Frame width is in points: 25.4/72 converts it to millimetres and m_scale to pixels, with 1
    // pixel as the floor; 1 pt at 4 px/mm draws about 1.41 pixels.
    const double pen = std::max(1.0, o.frameWidth * 25.4 / 72 * m_scale);
    if (o.fill.isValid() && o.kind != TRptObjectKind::Line)
        p.fillRect(r, o.fill);
    switch (o.kind) {
    case TRptObjectKind::Line:
        p.setPen(QPen(o.frameColor, pen));
        // diagonalUp draws from bottom-left to top-right; otherwise the line runs from top-left to
        // bottom-right.
        p.drawLine(o.diagonalUp ? QLineF(r.bottomLeft(), r.topRight()) : QLineF(r.topLeft(), r.bottomRight()));
        return;
    case TRptObjectKind::Rect:
        p.setPen(QPen(o.frameColor, pen));
        p.drawRect(r);
        return;
    case TRptObjectKind::Picture: {
        const QImage img = QImage::fromData(o.picture);
        if (img.isNull()) {
            p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
            p.drawRect(r);
            p.drawText(r, Qt::AlignCenter, S("图片"));
        } else {
            // Without keepAspect the picture stretches to the rect; with it, the picture is fitted
            // inside and anchored at the top-left.
            const QSizeF size = o.keepAspect ? QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio) : r.size();
            p.drawImage(QRectF(r.topLeft(), size), img);
        }
        break;
    }
    case TRptObjectKind::Barcode: {
        // A text containing '[' is not encoded here, so the object shows the placeholder with type
        // name and text instead of bars.
        const ReportBarcode::Symbol sym = o.text.contains(u'[') ? ReportBarcode::Symbol()
                                                                 : ReportBarcode::Encode(o.barcode, o.text);
        if (sym.bars.isEmpty() || sym.size.isEmpty()) {
            p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
            p.drawRect(r);
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, BarcodeTypeName(o.barcode) + u'\n' + o.text);
        } else {
            // Symbol coordinates are scaled separately in x and y, so the bars always fill the
            // object's rect.
            const double sx = r.width() / sym.size.width(), sy = r.height() / sym.size.height();
            for (const QRectF &bar : sym.bars)
                p.fillRect(QRectF(r.left() + bar.left() * sx, r.top() + bar.top() * sy, bar.width() * sx,
                                  bar.height() * sy),
                           Qt::black);
        }
        break;
    }
    case TRptObjectKind::Text: {
        QFont font(o.font.family);
        font.setBold(o.font.bold);
        font.setItalic(o.font.italic);
        font.setUnderline(o.font.underline);
        // Font size is in points and is converted like the frame width to pixels at the current
        // scale, never below 1.
        font.setPixelSize(std::max(1, int(std::lround(o.font.size * 25.4 / 72 * m_scale))));
        p.setFont(font);
        p.setPen(o.font.color);
        int flags = o.wordWrap ? Qt::TextWordWrap : 0;
        flags |= o.hAlign == TRptHAlign::Center  ? Qt::AlignHCenter
                 : o.hAlign == TRptHAlign::Right ? Qt::AlignRight
                 : o.hAlign == TRptHAlign::Justify ? Qt::AlignJustify
                                                   : Qt::AlignLeft;
        flags |= o.vAlign == TRptVAlign::Middle ? Qt::AlignVCenter : o.vAlign == TRptVAlign::Bottom ? Qt::AlignBottom : Qt::AlignTop;
        p.save();
        p.setClipRect(r);
        // The text is inset by 0.5 mm left and right and 0.3 mm top and bottom, and clipped to the
        // object rect.
        p.drawText(r.adjusted(0.5 * m_scale, 0.3 * m_scale, -0.5 * m_scale, -0.3 * m_scale), flags, o.text);
        p.restore();
        if (o.frames == FrameNone) {
            // Frameless texts get a faint outline, so they can be found on the band.
            p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DotLine));
            p.drawRect(r);
        }
        break;
    }
    }
    // Rect draws its own outline above, so only the other kinds, lines included, draw per-side
    // frames.
    if (o.frames != FrameNone && o.kind != TRptObjectKind::Rect) {
        p.setPen(QPen(o.frameColor, pen));
        if (o.frames & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
        if (o.frames & FrameTop) p.drawLine(r.topLeft(), r.topRight());
        if (o.frames & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
        if (o.frames & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

void TDesignPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!HasPage())
        return;
    const QRectF paper = PaperRect();
    // A copy shifted 3 pixels down and right forms the paper's shadow before the white paper
    // covers the rest.
    p.fillRect(paper.translated(3, 3), QColor(0x60, 0x60, 0x60));
    p.fillRect(paper, Qt::white);
    const TRptPage &page = Page();
    // Margins.
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xe8), 1, Qt::DashLine));
    p.drawRect(QRectF(paper.left() + page.margins.left() * m_scale, paper.top() + page.margins.top() * m_scale,
                      page.BodyWidth() * m_scale, paper.height() - (page.margins.top() + page.margins.bottom()) * m_scale));
    for (int b = 0; b < page.bands.size(); ++b) {
        const TRptBand &band = page.bands[b];
        const QRectF title = BandTitle(b), area = BandArea(b);
        // The title strip is highlighted only when the band itself is selected, not one of its
        // objects.
        const bool selected = m_sel.band == b && m_sel.object < 0;
        p.fillRect(title, selected ? QColor(0x4a, 0x86, 0xc8) : QColor(0xdd, 0xe8, 0xf4));
        p.setPen(selected ? Qt::white : QColor(0x30, 0x40, 0x60));
        QFont f = font();
        f.setPixelSize(11);
        p.setFont(f);
        QString caption = BandKindTitle(band.kind);
        if (band.kind == TRptBandKind::MasterData)
            caption += QStringLiteral(": ") + band.dataSet;
        else if (band.kind == TRptBandKind::GroupHeader && !band.condition.isEmpty())
            caption += QStringLiteral(": ") + band.condition;
        p.drawText(title.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
        // Grid dots every 5 mm.
        p.setPen(QColor(0xc8, 0xc8, 0xc8));
        // Dots start 5 mm below the title and stop before the band's bottom line, while x runs
        // across the full body width.
        for (double x = 0; x <= page.BodyWidth(); x += 5)
            for (double y = 5; y < band.height; y += 5)
                p.drawPoint(QPointF(area.left() + x * m_scale, area.top() + y * m_scale));
        p.setPen(QPen(QColor(0x90, 0xa8, 0xc8), 1));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        p.save();
        // Objects reaching beyond their band are cut 1 pixel outside its area.
        p.setClipRect(area.adjusted(-1, -1, 1, 1));
        for (int o = 0; o < band.objects.size(); ++o)
            DrawObject(p, band.objects[o], ObjectRect(b, o));
        p.restore();
    }
    // The selection frame and handles are drawn last, so they sit above every band.
    if (TRptObject *o = SelectedObject()) {
        Q_UNUSED(o);
        const QRectF r = ObjectRect(m_sel.band, m_sel.object);
        p.setPen(QPen(QColor(0x1f, 0x6f, 0xb2), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setPen(QColor(0x1f, 0x6f, 0xb2));
        for (const QRectF &h : Handles(r))
            p.fillRect(h, QColor(0x1f, 0x6f, 0xb2));
    }
}

void TDesignPageView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (!HasPage() || event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    m_pressPos = pos;
    m_mode = Mode::None;
    // The selected object's handles are tested first, so a handle lying over another object still
    // starts a resize.
    if ((m_handle = HandleAt(pos)) >= 0) {
        m_mode = Mode::Resize;
        m_pressRect = SelectedObject()->rect;
        Q_EMIT EditStarted();
        return;
    }
    const TRptPage &page = Page();
    // The search runs from the last band and last object backwards, picking the one drawn last
    // where objects overlap; hit rects are widened by 2 pixels so thin lines can be grabbed.
    for (int b = int(page.bands.size()) - 1; b >= 0; --b)
        for (int o = int(page.bands[b].objects.size()) - 1; o >= 0; --o)
            if (ObjectRect(b, o).adjusted(-2, -2, 2, 2).contains(pos)) {
                SetSelection({b, o});
                m_mode = Mode::Move;
                m_pressRect = page.bands[b].objects[o].rect;
                Q_EMIT EditStarted();
                return;
            }
    // A press within 3 pixels of a band's bottom line starts a band-height drag; the starting
    // height is kept as m_pressRect's height.
    for (int b = 0; b < page.bands.size(); ++b)
        if (std::abs(pos.y() - BandArea(b).bottom()) <= 3 && BandArea(b).left() <= pos.x() &&
            pos.x() <= BandArea(b).right()) {
            SetSelection({b, -1});
            m_mode = Mode::BandHeight;
            m_pressRect = QRectF(0, 0, 0, page.bands[b].height);
            Q_EMIT EditStarted();
            return;
        }
    // A press anywhere else selects the band under the cursor, or clears the selection when no
    // band is there.
    SetSelection({BandAt(pos), -1});
}

void TDesignPageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // With no drag under way only the cursor changes: a handle shape chosen by handle index, or a
    // split cursor near any band's bottom edge.
    if (m_mode == Mode::None || !(event->buttons() & Qt::LeftButton)) {
        // Cursor shapes tell what a press would do.
        static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                 Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                 Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        const int h = HandleAt(pos);
        bool onEdge = false;
        if (HasPage())
            for (int b = 0; b < Page().bands.size() && !onEdge; ++b)
                onEdge = std::abs(pos.y() - BandArea(b).bottom()) <= 3;
        setCursor(h >= 0 ? shapes[h] : onEdge ? Qt::SplitVCursor : Qt::ArrowCursor);
        return;
    }
    // The offset is in millimetres from the press point and is applied to the rect saved at the
    // press, so snapping on each move never adds up errors.
    const QPointF d = (pos - m_pressPos) / m_scale;
    if (m_mode == Mode::BandHeight) {
        // Band height snaps and never drops below one grid step; Relayout follows because the
        // paper and widget heights depend on it.
        Page().bands[m_sel.band].height = std::max(GridMm, Snap(m_pressRect.height() + d.y()));
        Relayout();
    } else if (TRptObject *o = SelectedObject()) {
        QRectF r = m_pressRect;
        if (m_mode == Mode::Move) {
            r.moveTo(Snap(r.left() + d.x()), Snap(r.top() + d.y()));
        } else {
            // Handles 0..7 clockwise from the top-left: which edges each one drags.
            const int h = m_handle;
            if (h == 0 || h == 6 || h == 7) r.setLeft(Snap(r.left() + d.x()));
            if (h == 2 || h == 3 || h == 4) r.setRight(Snap(r.right() + d.x()));
            if (h == 0 || h == 1 || h == 2) r.setTop(Snap(r.top() + d.y()));
            if (h == 4 || h == 5 || h == 6) r.setBottom(Snap(r.bottom() + d.y()));
            // Lines may be flat; everything else keeps at least one grid step.
            const double least = o->kind == TRptObjectKind::Line ? 0 : GridMm;
            // Dragging an edge past the opposite one swaps the two through normalized, after which
            // the minimum size is enforced.
            r = r.normalized();
            if (r.width() < least) r.setWidth(least);
            if (r.height() < least) r.setHeight(least);
        }
        o->rect = r;
        update();
    }
    // Changed is emitted on every move made during a drag.
    Q_EMIT Changed();
}

void TDesignPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_mode == Mode::None || event->button() != Qt::LeftButton)
        return;
    const Mode mode = m_mode;
    // The mode is cleared before any signal goes out, so receivers see the view idle.
    m_mode = Mode::None;
    if (mode == Mode::Move && SelectedObject()) {
        // Dropped with its top-left over another band: the object moves there.
        const QRectF r = ObjectRect(m_sel.band, m_sel.object);
        // The point 1 pixel inside the object's top-left corner decides which band it was dropped
        // on.
        const int target = BandAt(r.topLeft() + QPointF(1, 1));
        if (target >= 0 && target != m_sel.band) {
            TRptObject o = *SelectedObject();
            const QPointF mm = ToBandMm(target, r.topLeft());
            // The top-left is converted into the target band's millimetres and snapped, with y
            // clamped to 0 so the object never starts above that band.
            o.rect.moveTo(Snap(mm.x()), std::max(0.0, Snap(mm.y())));
            Page().bands[m_sel.band].objects.removeAt(m_sel.object);
            Page().bands[target].objects.append(o);
            // The object is appended to the target's list, so the selection is set directly to the
            // last index and SelectionChanged is sent by hand.
            m_sel = {target, int(Page().bands[target].objects.size()) - 1};
            Q_EMIT SelectionChanged();
        }
    }
    update();
    // The label names the mode that ended: move, resize or band height.
    Q_EMIT EditFinished(mode == Mode::Move ? S("移动") : mode == Mode::Resize ? S("调整大小") : S("带区高度"));
}

void TDesignPageView::keyPressEvent(QKeyEvent *event)
{
    if (!HasPage()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Delete only asks; the receiver of DeleteRequested removes the object or band.
    if (event->key() == Qt::Key_Delete) {
        Q_EMIT DeleteRequested();
        return;
    }
    // Arrow keys step one grid unit; unlike dragging, the result is not snapped, so an object off
    // the grid keeps its offset.
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -GridMm; break;
    case Qt::Key_Right: dx = GridMm; break;
    case Qt::Key_Up: dy = -GridMm; break;
    case Qt::Key_Down: dy = GridMm; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Tab walks the objects of the band.
        if (m_sel.band >= 0 && !Page().bands[m_sel.band].objects.isEmpty()) {
            const int n = int(Page().bands[m_sel.band].objects.size());
            const int step = event->key() == Qt::Key_Tab ? 1 : -1;
            // With no object selected, Tab goes to the first object and Backtab to the last: for n
            // = 4, (-1 + 1 + 4) % 4 = 0 and (0 - 1 + 4) % 4 = 3.
            SetSelection({m_sel.band, ((m_sel.object < 0 ? (step > 0 ? -1 : 0) : m_sel.object) + step + n) % n});
        }
        return;
    }
    default: QWidget::keyPressEvent(event); return;
    }
    // Shift turns an arrow into a size change of the right or bottom edge; lines may shrink to 0,
    // other kinds keep one grid step.
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    if (TRptObject *o = SelectedObject()) {
        Q_EMIT EditStarted();
        QRectF r = o->rect;
        if (resize) {
            r.setWidth(std::max(o->kind == TRptObjectKind::Line ? 0.0 : GridMm, r.width() + dx));
            r.setHeight(std::max(o->kind == TRptObjectKind::Line ? 0.0 : GridMm, r.height() + dy));
        } else {
            r.translate(dx, dy);
        }
        o->rect = r;
        update();
        Q_EMIT EditFinished(resize ? S("调整大小") : S("移动"));
    } else if (m_sel.band >= 0 && resize && dy != 0) {
        Q_EMIT EditStarted();
        TRptBand &band = Page().bands[m_sel.band];
        band.height = std::max(GridMm, band.height + dy);
        Relayout();
        Q_EMIT EditFinished(S("带区高度"));
    }
}

void TDesignPageView::dragEnterEvent(QDragEnterEvent *event)
{
    // Any text is accepted on entry; dragMoveEvent then accepts it only over a band.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TDesignPageView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasText() && BandAt(event->position()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDesignPageView::dropEvent(QDropEvent *event)
{
    const int band = BandAt(event->position());
    if (band < 0 || !event->mimeData()->hasText())
        return;
    const QPointF mm = ToBandMm(band, event->position());
    event->acceptProposedAction();
    // The drop point is converted into the band's millimetres, clamped to 0 or more on both axes
    // and snapped; the receiver of FieldDropped creates the object.
    Q_EMIT FieldDropped(band, QPointF(Snap(std::max(0.0, mm.x())), Snap(std::max(0.0, mm.y()))),
                        event->mimeData()->text());
}

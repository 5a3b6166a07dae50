/*
 * Turns a report template and its linked data into prepared pages. Prepare copies the template,
 * checks every page's body size, and hands the copy to a Layouter. For each template page, the
 * Layouter compiles each text and barcode expression and sorts the bands into single bands and
 * sections (group headers, a master band, group footers). It then stacks bands downward, starting
 * a new page when the next band would pass the limit above the page footer. Page-number marks are
 * filled in only after every page exists, so the total is known. Variables are name/value pairs
 * looked up without regard to case.
 */
#include "reports/ReportEngine.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "reports/ReportExpr.h"
#include "reports/ReportImpl.h"
#include <cmath>

// ---- variables --------------------------------------------------------------------

void TReportVariables::Add(const QString &name, const QString &value)
{
    // Empty names are dropped. An empty value is stored as a single space, so a stored name never
    // yields an empty string from Find.
    if (name.isEmpty())
        return;
    m_names << name;
    m_values << (value.isEmpty() ? QStringLiteral(" ") : value);
}

std::optional<QString> TReportVariables::Find(const QString &name) const
{
    // Linear search where the first match wins, so a duplicate name added later is shadowed by the
    // earlier one.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return m_values[i];
    return std::nullopt;
}

QString TReportVariables::Value(const QString &name) const
{
    // An unknown name comes back as itself.
    return Find(name).value_or(name);
}

void TReportVariables::Clear()
{
    m_names.clear();
    m_values.clear();
}

// ---- prepared report --------------------------------------------------------------

TPreparedReport::TPreparedReport() : d(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, as std::unique_ptr needs for its deleter.
TPreparedReport::~TPreparedReport() = default;
TPreparedReport::TPreparedReport(TPreparedReport &&) noexcept = default;
TPreparedReport &TPreparedReport::operator=(TPreparedReport &&) noexcept = default;

int TPreparedReport::PageCount() const
{
    return int(d->pages.size());
}

const TPreparedPage &TPreparedReport::Page(int index) const
{
    return d->pages.at(index);
}

const TReportTemplate &TPreparedReport::Template() const
{
    return d->tpl;
}

QSizeF TPreparedReport::PageSize(int index) const
{
    // The size comes from the template page this prepared page was laid out from, not from the
    // prepared page itself.
    return d->tpl.pages.at(Page(index).templatePage).PaperSize();
}

QPageLayout TPreparedReport::PageLayout(int index) const
{
    return d->tpl.pages.at(Page(index).templatePage).Layout();
}

const TRptBand &TPreparedReport::BandOf(int pageIndex, const TPreparedBand &band) const
{
    return d->tpl.pages.at(Page(pageIndex).templatePage).bands.at(band.band);
}

const TRptObject &TPreparedReport::ObjectOf(int pageIndex, const TPreparedItem &item) const
{
    return d->tpl.pages.at(Page(pageIndex).templatePage).bands.at(item.band).objects.at(item.object);
}

// ---- layout -----------------------------------------------------------------------

namespace {

using namespace ReportExpr;
using ReportText::kPadX;
using ReportText::kPadY;

// Returns the first linked set whose key matches without regard to case, or null when none does.
TDataSet *LinkedSet(const TReportData &data, const QString &name)
{
    for (auto it = data.dataSets.cbegin(); it != data.dataSets.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return nullptr;
}

// A master band with the group headers before it and the group footers after it.
struct Section {
    QList<int> headers; // outermost first
    int master = -1;
    QList<int> footers; // innermost first
};

using Range = std::pair<int, int>;

class Layouter {
public:
    Layouter(const TReportTemplate &tpl, const TReportData &data, QList<TPreparedPage> &out,
             ReportText::TFontCache &fonts)
        : m_tpl(tpl), m_data(data), m_out(out), m_fonts(fonts)
    {
        // The time is fixed once, so every band on every page expands the same date and time.
        m_now = data.printTime.isValid() ? data.printTime : QDateTime::currentDateTime();
    }

    void Run()
    {
        for (int p = 0; p < m_tpl.pages.size(); ++p)
            LayoutPage(p);
        // The marks can only be replaced after all template pages are laid out, because the total
        // page count is unknown until then.
        const int total = int(m_out.size());
        for (int p = 0; p < total; ++p)
            for (TPreparedBand &b : m_out[p].bands)
                for (TPreparedItem &it : b.items)
                    if (it.text.contains(QChar(kPageMark)) || it.text.contains(QChar(kTotalPagesMark))) {
                        it.text.replace(QChar(kPageMark), QString::number(p + 1));
                        it.text.replace(QChar(kTotalPagesMark), QString::number(total));
                        it.lineWidth = -1; // measured with the marks; the drawing measures the digits
                    }
    }

private:
    // What the band being built reads: the row of its data set, the rows its aggregates cover.
    struct Context {
        TDataSet *set = nullptr;
        int row = -1;
        int line = 0;
        // An empty range {0, 0} means no range is set, and RangeOf then falls back to the whole
        // data set.
        Range range{0, 0};       // aggregate rows of set
        bool pageScope = false;  // aggregates over the rows on the current page
    };

    void LayoutPage(int p)
    {
        m_page = &m_tpl.pages[p];
        m_pageIndex = p;
        m_compiled.clear();
        // Indexed [band][object]. Objects that are neither text nor barcode get an empty entry so
        // the indices stay aligned with band.objects.
        m_compiled.resize(m_page->bands.size());
        for (int b = 0; b < m_page->bands.size(); ++b)
            for (const TRptObject &o : m_page->bands[b].objects)
                m_compiled[b].append(o.kind == TRptObjectKind::Text || o.kind == TRptObjectKind::Barcode
                                         ? Compile(o.text, o.format, m_data)
                                         : Compiled());
        // Singleton bands take their first occurrence; the rest form sections.
        m_title = m_pageHeader = m_columnHeader = m_pageFooter = m_summary = -1;
        QList<Section> sections;
        QList<int> pendingHeaders;
        for (int b = 0; b < m_page->bands.size(); ++b) {
            int *single = nullptr;
            switch (m_page->bands[b].kind) {
            case TRptBandKind::ReportTitle: single = &m_title; break;
            case TRptBandKind::PageHeader: single = &m_pageHeader; break;
            case TRptBandKind::ColumnHeader: single = &m_columnHeader; break;
            case TRptBandKind::PageFooter: single = &m_pageFooter; break;
            case TRptBandKind::Summary: single = &m_summary; break;
            case TRptBandKind::GroupHeader: pendingHeaders.append(b); break;
            case TRptBandKind::MasterData:
                sections.append(Section{pendingHeaders, b, {}});
                pendingHeaders.clear();
                break;
            case TRptBandKind::GroupFooter:
                if (!sections.isEmpty() && sections.last().footers.size() < sections.last().headers.size())
                    sections.last().footers.append(b);
                break;
            }
            if (single && *single < 0)
                *single = b;
        }
        // The page footer's template height is reserved at the foot of every page of this template
        // page.
        m_footerHeight = m_pageFooter >= 0 ? m_page->bands[m_pageFooter].height : 0;

        StartPage(true);
        for (const Section &s : sections)
            LayoutSection(s);
        if (m_summary >= 0)
            Emit(m_summary, Context{});
        EndPage();
    }

    double PaperHeight() const { return m_page->PaperSize().height(); }
    // For example, a 297 mm paper height with a 10 mm bottom margin and a 15 mm footer gives a
    // limit of 272 mm.
    double Limit() const { return PaperHeight() - m_page->margins.bottom() - m_footerHeight; }

    void StartPage(bool first)
    {
        m_out.append(TPreparedPage{m_pageIndex, {}});
        m_y = m_page->margins.top();
        m_pageRows.clear();
        // Only the first page of a template page gets the report title.
        if (first && m_title >= 0)
            Place(Build(m_title, Context{}));
        if (m_pageHeader >= 0)
            Place(Build(m_pageHeader, Context{}));
        if (m_columnHeader >= 0)
            Place(Build(m_columnHeader, Context{}));
        // A fresh page never breaks for its first band, so a band taller than the page stays on
        // that page and runs past its edge.
        m_fresh = true;
    }

    void EndPage()
    {
        if (m_pageFooter < 0)
            return;
        Context c;
        // The page footer's aggregates cover only the master rows placed on this page.
        c.pageScope = true;
        TPreparedBand b = Build(m_pageFooter, c);
        // The footer is pinned to the bottom margin using its built height, which may have grown
        // through stretching.
        m_y = PaperHeight() - m_page->margins.bottom() - b.height;
        Place(std::move(b));
    }

    void NewPage()
    {
        EndPage();
        StartPage(false);
    }

    // Prints a band where it fits, on a new page when it does not; a band taller than a
    // whole page prints on a page of its own and is cut at the page's edge.
    void Emit(int band, const Context &c, double keepWithNext = 0)
    {
        TPreparedBand b = Build(band, c);
        // The 1e-6 mm tolerance keeps a band that exactly fills the space from spilling onto a new
        // page through rounding. The keepWithNext height must fit as well.
        if (!m_fresh && m_y + b.height + keepWithNext > Limit() + 1e-6) {
            NewPage();
            b = Build(band, c);
        }
        // This runs after any page break, so the row counts toward the page it actually lands on.
        // For example, rows 5 through 9 on one page give the range {5, 10}.
        if (c.set && c.row >= 0 && m_page->bands[band].kind == TRptBandKind::MasterData) {
            Range &r = m_pageRows[c.set];
            if (r.first == r.second)
                r = {c.row, c.row + 1};
            else
                r.second = c.row + 1;
        }
        Place(std::move(b));
        m_fresh = false;
    }

    void Place(TPreparedBand b)
    {
        // Item rectangles are relative to the band, so each one is moved by the left margin and
        // the current y.
        b.top = m_y;
        for (TPreparedItem &it : b.items)
            it.rect.translate(m_page->margins.left(), m_y);
        m_y += b.height;
        m_out.last().bands.append(std::move(b));
    }

    int RowOf(TDataSet *ds, const Context &c) const
    {
        // The context's own set uses its row, which may be -1. Any other set uses its current row,
        // clamped at 0, or -1 when it is inactive or empty.
        if (ds == c.set)
            return c.row;
        if (!ds->Active() || ds->RecordCount() == 0)
            return -1;
        return std::max(0, ds->CurrentRow());
    }

    Range RangeOf(TDataSet *ds, const Context &c) const
    {
        // With page scope the range is the set's rows on the current page, or empty when none have
        // been placed yet.
        if (c.pageScope)
            return m_pageRows.value(ds, Range{0, 0});
        // A non-empty group range applies only to the context's own set. Any other set aggregates
        // over all its records.
        if (ds == c.set && c.range.second > c.range.first)
            return c.range;
        return {0, ds->Active() ? ds->RecordCount() : 0};
    }

    Scope ScopeOf(const Context &c) const
    {
        Scope s;
        s.data = &m_data;
        s.now = m_now;
        s.line = c.line;
        // The lambdas capture the context by value, so the scope stays valid after the caller's
        // context is gone.
        s.currentRow = [this, c](TDataSet *ds) { return RowOf(ds, c); };
        s.aggregateRange = [this, c](TDataSet *ds) { return RangeOf(ds, c); };
        return s;
    }

    TPreparedBand Build(int bandIndex, const Context &c)
    {
        const TRptBand &band = m_page->bands[bandIndex];
        TPreparedBand pb;
        pb.band = bandIndex;
        pb.height = band.height;
        // Only master bands record their data row.
        pb.row = band.kind == TRptBandKind::MasterData ? c.row : -1;
        const Scope scope = ScopeOf(c);
        double grow = 0;
        pb.items.reserve(band.objects.size());
        for (int i = 0; i < band.objects.size(); ++i) {
            const TRptObject &o = band.objects[i];
            TPreparedItem it;
            it.band = bandIndex;
            it.object = i;
            it.rect = o.rect;
            if (o.kind == TRptObjectKind::Text) {
                Result r = Expand(m_compiled[bandIndex][i], scope);
                it.value = r.value;
                const auto &font = m_fonts.Get(o.font);
                // The one-line width is measured only for centred and right-aligned text.
                const bool aligned = o.hAlign == TRptHAlign::Center || o.hAlign == TRptHAlign::Right;
                double oneLine = -1;
                QStringList lines = ReportText::BreakLines(r.text, font, o.rect.width() - 2 * kPadX, o.wordWrap,
                                                           aligned ? &oneLine : nullptr);
                it.lineWidth = float(oneLine);
                // For example, 3 lines of 4 mm need 12 mm plus the top and bottom padding.
                const double needed = lines.size() * font.lineHeightMm + 2 * kPadY;
                if (o.stretch && needed > o.rect.height()) {
                    it.rect.setHeight(needed);
                    // The growth is measured against the band's bottom. An object at y = 2 mm that
                    // needs 10 mm in an 8 mm band grows the band by 4 mm.
                    grow = std::max(grow, o.rect.y() + needed - band.height);
                } else if (!o.stretch) {
                    // The 0.05 lets a box almost exactly n lines high keep n lines. An inner
                    // height of 11.9 mm with 4 mm lines gives 2.975 + 0.05, so 3 lines. At least
                    // one line is always kept. Stretching text that already fits is never cut.
                    const int fit = std::max(1, int(std::floor((o.rect.height() - 2 * kPadY) / font.lineHeightMm + 0.05)));
                    if (lines.size() > fit)
                        lines = lines.mid(0, fit);
                }
                it.text = lines.join(u'\n');
            } else if (o.kind == TRptObjectKind::Barcode) {
                // A barcode keeps only its expanded text, with no line breaking.
                it.text = Expand(m_compiled[bandIndex][i], scope).text;
            }
            pb.items.append(std::move(it));
        }
        if (grow > 0) {
            // Objects that reach the band's bottom follow it down, so a row's cells stay one height.
            for (int i = 0; i < pb.items.size(); ++i) {
                const TRptObject &o = band.objects[i];
                // The 0.01 mm slack treats objects that end at the band's bottom as touching it.
                // The max keeps a stretched item from shrinking.
                if (o.rect.bottom() >= band.height - 0.01)
                    pb.items[i].rect.setBottom(std::max(pb.items[i].rect.bottom(), o.rect.bottom() + grow));
            }
            pb.height += grow;
        }
        return pb;
    }

    void LayoutSection(const Section &s)
    {
        const TRptBand &master = m_page->bands[s.master];
        // A master band with no data set prints once with no set. A named set that is missing or
        // inactive gives zero rows, and the whole section, its headers and footers included, is
        // skipped.
        TDataSet *ds = master.dataSet.isEmpty() ? nullptr : LinkedSet(m_data, master.dataSet);
        const int rows = master.dataSet.isEmpty() ? 1 : (ds && ds->Active() ? ds->RecordCount() : 0);
        if (rows == 0)
            return;
        if (master.startNewPage && !m_fresh)
            NewPage();
        const int levels = int(s.headers.size());
        // Group keys: a level starts a new group where its key or an outer one changes.
        std::vector<std::vector<bool>> starts(size_t(levels), std::vector<bool>(size_t(rows), false));
        {
            QList<Compiled> conditions;
            for (int k = 0; k < levels; ++k)
                conditions.append(Compile(m_page->bands[s.headers[k]].condition, QString(), m_data));
            std::vector<QString> previous(static_cast<size_t>(levels));
            for (int row = 0; row < rows; ++row) {
                bool outerChanged = row == 0;
                for (int k = 0; k < levels; ++k) {
                    Context c;
                    c.set = ds;
                    c.row = row;
                    // Each condition is expanded with this row as the current row of the master's
                    // set.
                    const QString key = Expand(conditions[k], ScopeOf(c)).text;
                    const bool changed = outerChanged || key != previous[size_t(k)];
                    starts[size_t(k)][size_t(row)] = changed;
                    previous[size_t(k)] = key;
                    outerChanged = changed;
                }
            }
        }
        // Returns the first row after from where level k starts again, or rows when none does.
        auto groupEnd = [&](int k, int from) {
            int r = from + 1;
            while (r < rows && !starts[size_t(k)][size_t(r)])
                ++r;
            return r;
        };
        std::vector<Range> groups(static_cast<size_t>(levels));
        const double rowHeight = master.height;
        for (int row = 0; row < rows; ++row) {
            // Finds the outermost level starting at this row. Every level inside it starts here
            // too.
            int first = -1;
            for (int k = 0; k < levels; ++k)
                if (starts[size_t(k)][size_t(row)]) {
                    first = k;
                    break;
                }
            if (row > 0 && first >= 0)
                EmitFooters(s, ds, groups, first);
            if (first >= 0)
                for (int k = first; k < levels; ++k) {
                    groups[size_t(k)] = {row, groupEnd(k, row)};
                    const TRptBand &header = m_page->bands[s.headers[k]];
                    if (header.startNewPage && !m_fresh)
                        NewPage();
                    Context c;
                    c.set = ds;
                    c.row = row;
                    c.range = groups[size_t(k)];
                    // A group header never stays alone at the foot of a page.
                    Emit(s.headers[k], c, rowHeight);
                }
            Context c;
            c.set = ds;
            // A master band without a data set reads row -1.
            c.row = ds ? row : -1;
            const int lineStart = levels > 0 ? groups[size_t(levels - 1)].first : 0;
            // A 1-based line number within the innermost group, or within all rows when there are
            // no groups.
            c.line = row - lineStart + 1;
            c.range = levels > 0 ? groups[size_t(levels - 1)] : Range{0, rows};
            Emit(s.master, c);
        }
        // Closes every group still open after the last row. It does nothing when there are no
        // group levels.
        EmitFooters(s, ds, groups, 0);
    }

    // Footers of the groups at level from and inside it, innermost first.
    void EmitFooters(const Section &s, TDataSet *ds, const std::vector<Range> &groups, int from)
    {
        const int levels = int(s.headers.size());
        for (int k = levels - 1; k >= from; --k) {
            // For example, with 2 levels and 1 footer, only the inner level (k = 1) maps to a
            // footer. The outer level is skipped.
            const int f = levels - 1 - k; // footers are listed innermost first
            if (f >= s.footers.size())
                continue;
            Context c;
            c.set = ds;
            // A footer reads the last row of its group, and its aggregates cover the whole group.
            c.row = groups[size_t(k)].second - 1;
            c.range = groups[size_t(k)];
            Emit(s.footers[f], c);
        }
    }

    const TReportTemplate &m_tpl;
    const TReportData &m_data;
    QList<TPreparedPage> &m_out;
    ReportText::TFontCache &m_fonts;
    QDateTime m_now;

    const TRptPage *m_page = nullptr;
    int m_pageIndex = 0;
    QList<QList<Compiled>> m_compiled;
    int m_title = -1, m_pageHeader = -1, m_columnHeader = -1, m_pageFooter = -1, m_summary = -1;
    double m_footerHeight = 0;
    double m_y = 0;
    bool m_fresh = true;
    // Cleared at each new page. It holds the master rows placed on the current page for each data
    // set.
    QHash<TDataSet *, Range> m_pageRows;
};

} // namespace

TPreparedReport TReportEngine::Prepare(const TReportTemplate &tpl, const TReportData &data)
{
    TPreparedReport r;
    // The Layouter keeps references into r.d, so the template is copied there first and the
    // prepared items refer to that copy.
    r.d->tpl = tpl;
    // Every page is checked before any layout starts, and an Exception is thrown for the first
    // page whose body width or height is not positive.
    for (const TRptPage &p : tpl.pages)
        if (p.BodyWidth() <= 0 || p.BodyHeight() <= 0)
            throw Exception(QStringLiteral("报表的页边距超出了纸张."));
    Layouter(r.d->tpl, data, r.d->pages, r.d->fonts).Run();
    return r;
}

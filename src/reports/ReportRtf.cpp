/*
 * Writes a prepared report as an RTF document, page by page. RtfWriter::Document builds the body
 * first, because formatting each text adds its font family to m_fonts. Only then does it write the
 * header, with the font table and the first page's paper size and margins. Each line from
 * ReportRows becomes a plain paragraph when it holds one text, and a table row otherwise; every
 * page after the first starts with a page break. ToRtf writes the result through QSaveFile and
 * throws Exception when opening or committing fails.
 */
#include "platform/Exceptions.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRows.h"
#include <QSaveFile>
#include <cmath>

namespace ReportExport {

namespace {

// There are 1440 twips per inch and 25.4 mm per inch, so 10 mm gives 10 / 25.4 × 1440 ≈ 566.9,
// which rounds to 567.
int Twips(double mm)
{
    return int(std::lround(mm / 25.4 * 1440));
}

// RTF text: ASCII as it is, everything else as \uN? (N a signed 16-bit unit). An empty
// group ends the fallback before plain text, which some readers otherwise take into it.
QByteArray Escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    bool afterUnicode = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (afterUnicode && u >= 0x20 && u < 0x80)
            out += "{}";
        afterUnicode = false;
        // Backslash and braces are RTF syntax and get a backslash. Control characters other than
        // newline and tab match no branch and are dropped.
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
            afterUnicode = true;
        }
    }
    return out;
}

class RtfWriter {
public:
    explicit RtfWriter(const TPreparedReport &report) : m_report(report) {}

    QByteArray Document()
    {
        QByteArray body;
        for (int p = 0; p < m_report.PageCount(); ++p) {
            if (p > 0)
                body += "\\pard\\plain\\page\\par\n";
            for (const TPreparedBand &b : m_report.Page(p).bands)
                for (const ReportRows::Line &line : ReportRows::LinesOf(m_report, p, b))
                    body += line.items.size() == 1 ? Paragraph(p, *line.items[0]) : Row(p, line);
        }
        QByteArray head = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            head += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 " + Escape(m_fonts[i]) + ";}";
        head += "}\n";
        // Paper and margins come from the first page alone and apply to the whole document. An
        // empty report gets no paper settings.
        if (m_report.PageCount() > 0) {
            const QSizeF paper = m_report.PageSize(0);
            const QMarginsF m = m_report.Template().pages.value(m_report.Page(0).templatePage).margins;
            head += "\\paperw" + QByteArray::number(Twips(paper.width())) + "\\paperh" +
                    QByteArray::number(Twips(paper.height())) + "\\margl" + QByteArray::number(Twips(m.left())) +
                    "\\margr" + QByteArray::number(Twips(m.right())) + "\\margt" + QByteArray::number(Twips(m.top())) +
                    "\\margb" + QByteArray::number(Twips(m.bottom()));
            if (paper.width() > paper.height())
                head += "\\landscape";
            head += '\n';
        }
        return head + body + "}\n";
    }

private:
    // Indices follow the order of first use, and Document writes the font table in that same
    // order, so \fN in the body names the N-th entry.
    int FontIndex(const QString &family)
    {
        int i = int(m_fonts.indexOf(family));
        if (i < 0) {
            m_fonts.append(family);
            i = int(m_fonts.size()) - 1;
        }
        return i;
    }

    QByteArray CharFormat(const TRptObject &o)
    {
        // \fs counts half points, so 10.5 pt gives 21.
        QByteArray f = "\\f" + QByteArray::number(FontIndex(o.font.family)) + "\\fs" +
                       QByteArray::number(int(std::lround(o.font.size * 2)));
        if (o.font.bold) f += "\\b";
        if (o.font.italic) f += "\\i";
        if (o.font.underline) f += "\\ul";
        return f + ' ';
    }

    static QByteArray Align(const TRptObject &o)
    {
        switch (o.hAlign) {
        case TRptHAlign::Center: return "\\qc";
        case TRptHAlign::Right: return "\\qr";
        case TRptHAlign::Justify: return "\\qj";
        case TRptHAlign::Left: break;
        }
        return "\\ql";
    }

    // Indents are measured from the page margins: a text at 30 mm on a page with a 20 mm left
    // margin gets \li567. Negative indents, from texts reaching into a margin, are clamped to 0.
    QByteArray Paragraph(int page, const TPreparedItem &it)
    {
        const TRptObject &o = m_report.ObjectOf(page, it);
        const double indent = it.rect.left() - Margin(page);
        const double right = m_report.PageSize(page).width() - Margin(page, true) - it.rect.right();
        return "\\pard\\plain" + Align(o) + "\\li" + QByteArray::number(std::max(0, Twips(indent))) + "\\ri" +
               QByteArray::number(std::max(0, Twips(right))) + ' ' + '{' + CharFormat(o) + Escape(it.text) + "}\\par\n";
    }

    // Each \cellx is a right edge measured from the left margin, in left-to-right order, and x
    // tracks the last right edge written. A gap of more than 0.5 mm before an item becomes an
    // empty cell. An item ending at or before x is skipped. The row height is that of the tallest
    // item, and border widths are at least 1.
    QByteArray Row(int page, const ReportRows::Line &line)
    {
        const double left = Margin(page);
        double height = 0;
        for (const TPreparedItem *it : line.items)
            height = std::max(height, it->rect.height());
        QByteArray defs = "\\trowd\\trgaph28\\trleft0\\trrh" + QByteArray::number(Twips(height));
        QByteArray cells;
        double x = left;
        auto emptyCell = [&](double right) {
            defs += "\\cellx" + QByteArray::number(Twips(right - left));
            cells += "\\pard\\plain\\intbl \\cell\n";
        };
        for (const TPreparedItem *it : line.items) {
            if (it->rect.right() <= x + 0.1)
                continue; // overlaps the cell before it
            if (it->rect.left() > x + 0.5)
                emptyCell(it->rect.left());
            const TRptObject &o = m_report.ObjectOf(page, *it);
            const QByteArray border = "\\brdrs\\brdrw" + QByteArray::number(std::max(1, int(std::lround(o.frameWidth * 20))));
            if (o.frames & FrameTop) defs += "\\clbrdrt" + border;
            if (o.frames & FrameLeft) defs += "\\clbrdrl" + border;
            if (o.frames & FrameBottom) defs += "\\clbrdrb" + border;
            if (o.frames & FrameRight) defs += "\\clbrdrr" + border;
            defs += "\\cellx" + QByteArray::number(Twips(it->rect.right() - left));
            cells += "\\pard\\plain\\intbl" + Align(o) + " {" + CharFormat(o) + Escape(it->text) + "}\\cell\n";
            x = it->rect.right();
        }
        return defs + '\n' + cells + "\\row\n";
    }

    double Margin(int page, bool right = false) const
    {
        const QMarginsF m = m_report.Template().pages.value(m_report.Page(page).templatePage).margins;
        return right ? m.right() : m.left();
    }

    const TPreparedReport &m_report;
    QStringList m_fonts;
};

} // namespace

void ToRtf(const TPreparedReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("无法创建文件 \"%1\": %2").arg(path, file.errorString()));
    file.write(RtfWriter(report).Document());
    if (!file.commit())
        throw Exception(QStringLiteral("无法写入文件 \"%1\": %2").arg(path, file.errorString()));
}

} // namespace ReportExport

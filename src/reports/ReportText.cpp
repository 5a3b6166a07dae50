/*
 * Builds fonts sized in 1/100 mm drawing units, keeps one font with its metrics per template font,
 * and splits texts into the lines that fit a box. MakeFont turns a template font into a QFont.
 * TFontCache::Get keys each font by family, size and style flags and makes an Entry holding the
 * font, its metrics, and line height and ascent in mm. BreakLines and LineWidthMm take such an
 * Entry, so callers get it from Get first. Entries sit behind shared_ptr, so a reference returned
 * by Get stays valid when the hash grows.
 */
#include "reports/ReportText.h"
#include <QTextLayout>
#include <cmath>

namespace ReportText {

QFont MakeFont(const TRptFont &f)
{
    // A 10 pt font is 10 × 25.4 / 72 ≈ 3.528 mm, which at 100 units per mm rounds to a pixel size
    // of 353; the max keeps tiny sizes at 1.
    QFont font(f.family);
    // Points to 1/100 mm; the font then scales with the painter like every other shape.
    font.setPixelSize(std::max(1, int(std::lround(f.size * 25.4 / 72.0 * kUnitsPerMm))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

const TFontCache::Entry &TFontCache::Get(const TRptFont &f)
{
    // Colour is left out of the key, so template fonts that differ only in colour share one entry;
    // MakeFont and the metrics do not use colour.
    const QString key = QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        const QFont font = MakeFont(f);
        const QFontMetricsF m(font);
        // Metrics are in drawing units, so dividing by kUnitsPerMm turns line spacing and ascent
        // into mm.
        it = m_entries.insert(key, std::make_shared<Entry>(Entry{font, m, m.lineSpacing() / kUnitsPerMm,
                                                                 m.ascent() / kUnitsPerMm}));
    }
    return **it;
}

double LineWidthMm(const QString &line, const TFontCache::Entry &font)
{
    return font.metrics.horizontalAdvance(line) / kUnitsPerMm;
}

QStringList BreakLines(const QString &text, const TFontCache::Entry &font, double widthMm, bool wrap,
                       double *oneLineWidth)
{
    if (oneLineWidth)
        *oneLineWidth = -1;
    // Lone CR and CRLF are both made LF first, so every kind of line break starts a new paragraph.
    QStringList out;
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(u'\r', u'\n');
    const QStringList paragraphs = normalized.split(u'\n');
    // At least one unit, so a zero or negative box width still gives a positive wrap width.
    const double width = std::max(1.0, widthMm * kUnitsPerMm);
    // A width is reported only for a single-paragraph text; with several paragraphs *oneLineWidth
    // stays -1.
    const bool measureOne = oneLineWidth && paragraphs.size() == 1;
    for (const QString &para : paragraphs) {
        if (!wrap && !measureOne) {
            out << para;
            continue;
        }
        // In a 50 mm box (5000 units), a paragraph 4800 units wide is kept whole, while one 5200
        // units wide goes to QTextLayout and is broken.
        const double w = para.isEmpty() ? 0 : font.metrics.horizontalAdvance(para);
        if (!wrap || w <= width) {
            if (measureOne)
                *oneLineWidth = w;
            out << para;
            continue;
        }
        QTextLayout layout(para, font.font);
        QTextOption option;
        // Breaks at word boundaries where it can and falls back to any character when one word is
        // wider than the box.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            // The chop loop leaves at least one character, so a line made only of spaces still
            // yields a non-empty piece.
            QString piece = para.mid(line.textStart(), line.textLength());
            // The space a line was broken at does not print at its end.
            while (piece.size() > 1 && piece.endsWith(u' '))
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

} // namespace ReportText

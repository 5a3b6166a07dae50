#pragma once
// Fonts and line breaking shared by the layout and the painter. Texts are measured and
// drawn in units of 1/100 mm with fonts sized in those units and hinting off, so a page
// breaks its lines the same way on screen, paper, PDF and image at any scale.
#include "reports/ReportTemplate.h"
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <memory>

namespace ReportText {

constexpr double kUnitsPerMm = 100;
constexpr double kPadX = 0.5; // mm between a text's frame and its lines
constexpr double kPadY = 0.3;

QFont MakeFont(const TRptFont &f);

// Fonts with their metrics, made once per template font.
class TFontCache {
public:
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
        double lineHeightMm;
        double ascentMm;
    };
    const Entry &Get(const TRptFont &f);

private:
    QHash<QString, std::shared_ptr<Entry>> m_entries;
};

// The lines a text takes in a box widthMm wide (padding not included): its own line
// breaks, and, when wrap is on, breaks where a line would run past the box (between any
// two Chinese characters, at spaces in other scripts).
// A text that stays one line gives its width (drawing units) through oneLineWidth,
// when asked; -1 when it was not measured.
QStringList BreakLines(const QString &text, const TFontCache::Entry &font, double widthMm, bool wrap,
                       double *oneLineWidth = nullptr);

// Width of a line in mm.
double LineWidthMm(const QString &line, const TFontCache::Entry &font);

} // namespace ReportText

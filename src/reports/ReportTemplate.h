#pragma once
// A report template: page settings, bands and the objects on them. Plain values that
// the designer edits directly and the engine lays out; stored as a versioned text
// document (docs/report-format.md) in report.Fr3File and in .fr3 files.
//
// Geometry is in millimetres; an object's rectangle is relative to its band (x from the
// page's left margin, y from the band's top). Font sizes and line widths are in points.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

enum class TRptBandKind {
    ReportTitle,  // once, at the top of the first page
    PageHeader,   // top of every page
    ColumnHeader, // under the page header on every page while data prints
    GroupHeader,  // before a master band's rows, whenever its condition changes value
    MasterData,   // once per row of its data set
    GroupFooter,  // after a group's rows; pairs with the group header at the same depth
    PageFooter,   // bottom of every page
    Summary,      // once, after the last data
};

enum class TRptObjectKind { Text, Line, Rect, Picture, Barcode };

enum class TRptHAlign { Left, Center, Right, Justify };
enum class TRptVAlign { Top, Middle, Bottom };

enum class TRptBarcodeType { Code128, Ean13, QrCode };

// Sides of an object's frame.
enum TRptFrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct TRptFont {
    QString family = QStringLiteral("WenQuanYi Micro Hei");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const TRptFont &) const = default;
};

struct TRptObject {
    TRptObjectKind kind = TRptObjectKind::Text;
    QString name;
    QRectF rect; // mm, relative to the band

    // Text: literal text mixed with [expressions]; also a barcode's data.
    QString text;
    TRptFont font;
    TRptHAlign hAlign = TRptHAlign::Left;
    TRptVAlign vAlign = TRptVAlign::Top;
    bool wordWrap = true;  // break long texts into lines (Chinese between any two characters)
    bool stretch = false;  // grow the band so every line of the text shows
    QString format;        // display format of numbers and dates ("#,##0.00", "yyyy-mm-dd")

    // Frame and fill (also a rectangle's outline and inside).
    int frames = FrameNone;    // TRptFrameSide bits
    double frameWidth = 0.5;   // points; also a line's width
    QColor frameColor = Qt::black;
    QColor fill;               // invalid: transparent

    // Line: from the rectangle's top-left to its bottom-right corner (a zero width or
    // height gives a vertical or horizontal line); diagonal set flips to bottom-left/top-right.
    bool diagonalUp = false;

    // Picture: the image file's bytes (PNG or JPEG), drawn inside the rectangle.
    QByteArray picture;
    bool keepAspect = true;

    // Barcode: the data is the expanded text; showText prints the human-readable line.
    TRptBarcodeType barcode = TRptBarcodeType::Code128;
    bool showText = true;

    bool operator==(const TRptObject &) const = default;
};

struct TRptBand {
    TRptBandKind kind = TRptBandKind::MasterData;
    QString name;
    double height = 10;    // mm
    QString dataSet;       // master data: the linked data set's name ("d0")
    QString condition;     // group header: the expression whose value forms the groups
    bool startNewPage = false; // group header / master data: begins on a fresh page
    QList<TRptObject> objects;

    bool operator==(const TRptBand &) const = default;
};

struct TRptPage {
    QPageSize::PageSizeId paper = QPageSize::A4; // QPageSize::Custom uses width/height
    double width = 210;   // mm, portrait sides; kept in step with paper
    double height = 297;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom
    QList<TRptBand> bands;

    // Paper as laid out: the sides after orientation, in mm.
    QSizeF PaperSize() const;
    // Width and height inside the margins, in mm.
    double BodyWidth() const;
    double BodyHeight() const;
    QPageLayout Layout() const;
    // Sets paper and its sides from a standard size.
    void SetPaper(QPageSize::PageSizeId id);

    bool operator==(const TRptPage &) const = default;
};

class TReportTemplate {
public:
    static constexpr int FormatVersion = 1;

    QString title;        // informative only; the report row's Title is what lists show
    QList<TRptPage> pages; // laid out one after another

    bool IsEmpty() const { return pages.isEmpty(); }
    // One blank A4 page with a page header, a master band over "d0" and a page footer.
    static TReportTemplate NewBlank();

    // The text document. FromBytes raises Exception naming the line of a fault; empty
    // bytes give an empty template.
    QByteArray ToBytes() const;
    static TReportTemplate FromBytes(const QByteArray &bytes);
    // Files: a missing or unreadable file raises Exception with the file's name.
    void SaveToFile(const QString &path) const;
    static TReportTemplate LoadFromFile(const QString &path);

    bool operator==(const TReportTemplate &) const = default;
};

// Names used in the text document (also what the designer may show).
QString BandKindName(TRptBandKind kind);
QString ObjectKindName(TRptObjectKind kind);
QString BarcodeTypeName(TRptBarcodeType type);

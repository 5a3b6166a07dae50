/*
 * Reads and writes report templates as a line-based text document, and computes page geometry.
 * ToBytes writes the magic word and format version, then pages, bands and objects, each followed
 * by its property lines. Object properties equal to a default TRptObject are left out, so reading
 * them back keeps the default. FromBytes splits each line into words and checks the magic line
 * first. The keys page, band and object then open the next element, and every other line is a
 * property of the innermost open element. The Named tables map enum values to the file's words,
 * matched case-insensitively on reading.
 */
#include "reports/ReportTemplate.h"
#include "platform/Exceptions.h"
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <array>
#include <cmath>

namespace {

// This must be the first word of the document. FromBytes lowers the key before comparing, so any
// case is accepted.
constexpr char kMagic[] = "qnreport";

struct Named {
    int value;
    const char *name;
};

constexpr std::array kBandKinds{
    Named{int(TRptBandKind::ReportTitle), "ReportTitle"}, Named{int(TRptBandKind::PageHeader), "PageHeader"},
    Named{int(TRptBandKind::ColumnHeader), "ColumnHeader"}, Named{int(TRptBandKind::GroupHeader), "GroupHeader"},
    Named{int(TRptBandKind::MasterData), "MasterData"},   Named{int(TRptBandKind::GroupFooter), "GroupFooter"},
    Named{int(TRptBandKind::PageFooter), "PageFooter"},   Named{int(TRptBandKind::Summary), "Summary"},
};
constexpr std::array kObjectKinds{
    Named{int(TRptObjectKind::Text), "text"},       Named{int(TRptObjectKind::Line), "line"},
    Named{int(TRptObjectKind::Rect), "rect"},       Named{int(TRptObjectKind::Picture), "picture"},
    Named{int(TRptObjectKind::Barcode), "barcode"},
};
constexpr std::array kBarcodes{
    Named{int(TRptBarcodeType::Code128), "code128"},
    Named{int(TRptBarcodeType::Ean13), "ean13"},
    Named{int(TRptBarcodeType::QrCode), "qr"},
};
constexpr std::array kHAligns{
    Named{int(TRptHAlign::Left), "left"}, Named{int(TRptHAlign::Center), "center"},
    Named{int(TRptHAlign::Right), "right"}, Named{int(TRptHAlign::Justify), "justify"},
};
constexpr std::array kVAligns{
    Named{int(TRptVAlign::Top), "top"}, Named{int(TRptVAlign::Middle), "middle"},
    Named{int(TRptVAlign::Bottom), "bottom"},
};

// Linear search; returns an empty string for a value missing from the table.
template <size_t N> QString NameOf(const std::array<Named, N> &table, int value)
{
    for (const Named &n : table)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    return QString();
}

// Returns -1 for an unknown name, which Reader::Enum turns into an error.
template <size_t N> int ValueOf(const std::array<Named, N> &table, const QString &name)
{
    for (const Named &n : table)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    return -1;
}

// Paper names the document uses: Qt's own keys ("A4", "B5", "Letter").
QString PaperName(QPageSize::PageSizeId id)
{
    return id == QPageSize::Custom ? QStringLiteral("Custom") : QPageSize::key(id);
}

// Returns LastPageSize both for the paper of that name and for an unknown name. ReadPageProperty
// tells the two apart by comparing the name with LastPageSize's key. "a4" matches A4 in any case.
QPageSize::PageSizeId PaperId(const QString &name)
{
    if (name.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
        return QPageSize::Custom;
    for (int i = 0; i <= int(QPageSize::LastPageSize); ++i) {
        const auto id = QPageSize::PageSizeId(i);
        if (id != QPageSize::Custom && QPageSize::key(id).compare(name, Qt::CaseInsensitive) == 0)
            return id;
    }
    return QPageSize::LastPageSize; // not a paper we know
}

// Gives the shortest text that reads back as the same double, always with '.' as the decimal
// point: 12.5 stays "12.5" and 0.1 stays "0.1".
QString Num(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Escapes exactly what Tokens decodes. Newlines must be escaped because the reader splits the
// document at '\n' before tokenizing.
QString Quote(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += u'"';
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    out += u'"';
    return out;
}

// Writes #rrggbb for opaque colours and #aarrggbb otherwise; Reader::Color parses both through
// QColor::fromString.
QString ColorText(const QColor &c)
{
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QString YesNo(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

// The sides always come in the order l t r b, so top and bottom give "tb". ReadFrame accepts them
// in any order.
QString FrameText(int frames)
{
    if (frames == FrameNone)
        return QStringLiteral("none");
    QString s;
    if (frames & FrameLeft) s += u'l';
    if (frames & FrameTop) s += u't';
    if (frames & FrameRight) s += u'r';
    if (frames & FrameBottom) s += u'b';
    return s;
}

class Writer {
public:
    // Indentation only makes the file readable. FromBytes trims it and nests elements by their
    // keys alone.
    void Line(int indent, const QString &key, const QStringList &args = {})
    {
        m_out += QString(indent * 2, u' ') + key;
        for (const QString &a : args)
            m_out += u' ' + a;
        m_out += u'\n';
    }
    QByteArray Bytes() const { return m_out.toUtf8(); }

private:
    QString m_out;
};

void WriteObject(Writer &w, const TRptObject &o)
{
    // rect is always written. name, text, format, fill, image and diagonal are written when
    // non-empty, valid or set. Every other property is written only when it differs from this
    // default.
    const TRptObject def;
    w.Line(2, QStringLiteral("object"), {NameOf(kObjectKinds, int(o.kind))});
    if (!o.name.isEmpty())
        w.Line(3, QStringLiteral("name"), {Quote(o.name)});
    w.Line(3, QStringLiteral("rect"), {Num(o.rect.x()), Num(o.rect.y()), Num(o.rect.width()), Num(o.rect.height())});
    if (!o.text.isEmpty())
        w.Line(3, QStringLiteral("text"), {Quote(o.text)});
    // The font line always carries family and size, and the colour only when it is not the
    // default. ReadFont resets the whole font before reading, so omitted attributes return to the
    // defaults.
    if (o.font != def.font) {
        QStringList a{Quote(o.font.family), Num(o.font.size)};
        if (o.font.bold) a << QStringLiteral("bold");
        if (o.font.italic) a << QStringLiteral("italic");
        if (o.font.underline) a << QStringLiteral("underline");
        if (o.font.color != def.font.color) a << ColorText(o.font.color);
        w.Line(3, QStringLiteral("font"), a);
    }
    if (o.hAlign != def.hAlign || o.vAlign != def.vAlign)
        w.Line(3, QStringLiteral("align"), {NameOf(kHAligns, int(o.hAlign)), NameOf(kVAligns, int(o.vAlign))});
    if (o.wordWrap != def.wordWrap)
        w.Line(3, QStringLiteral("wrap"), {YesNo(o.wordWrap)});
    if (o.stretch != def.stretch)
        w.Line(3, QStringLiteral("stretch"), {YesNo(o.stretch)});
    if (!o.format.isEmpty())
        w.Line(3, QStringLiteral("format"), {Quote(o.format)});
    // All three frame values are written when any one differs, because ReadFrame always replaces
    // the sides from the first word.
    if (o.frames != def.frames || o.frameWidth != def.frameWidth || o.frameColor != def.frameColor)
        w.Line(3, QStringLiteral("frame"), {FrameText(o.frames), Num(o.frameWidth), ColorText(o.frameColor)});
    if (o.fill.isValid())
        w.Line(3, QStringLiteral("fill"), {ColorText(o.fill)});
    if (o.diagonalUp)
        w.Line(3, QStringLiteral("diagonal"), {QStringLiteral("up")});
    if (!o.picture.isEmpty())
        w.Line(3, QStringLiteral("image"), {QString::fromLatin1(o.picture.toBase64())});
    if (o.keepAspect != def.keepAspect)
        w.Line(3, QStringLiteral("keepaspect"), {YesNo(o.keepAspect)});
    if (o.barcode != def.barcode)
        w.Line(3, QStringLiteral("symbology"), {NameOf(kBarcodes, int(o.barcode))});
    if (o.showText != def.showText)
        w.Line(3, QStringLiteral("showtext"), {YesNo(o.showText)});
}

// One line of the document split into words; quoted words keep their spaces.
QStringList Tokens(const QString &line, int lineNo)
{
    // Outside quotes, whitespace separates words. A quote opens a quoted word only at the start of
    // a word, so a"b stays one plain word. Inside quotes, \n, \r and \t decode to control
    // characters, and any other escaped character stands for itself. Example: text "a \"b\"" gives
    // the words text and a "b".
    QStringList out;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        if (line[i] == u'"') {
            QString s;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\' && i < n) {
                    const QChar e = line[i++];
                    s += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
                } else {
                    s += c;
                }
            }
            // A line that ends inside quotes is an error, including one ending in a lone
            // backslash.
            if (!closed)
                throw Exception(QStringLiteral("报表模板第 %1 行: 引号没有结束.").arg(lineNo));
            out << s;
        } else {
            const int start = i;
            while (i < n && !line[i].isSpace())
                ++i;
            out << line.mid(start, i - start);
        }
    }
    return out;
}

class Reader {
public:
    // m_words[0] is the key and the arguments start at index 1, so Count is the number of
    // arguments. Str(i) fails with a message naming the key when argument i is missing. Every
    // failure throws Exception carrying the line number.
    explicit Reader(int lineNo, QStringList words) : m_line(lineNo), m_words(std::move(words)) {}

    [[noreturn]] void Fail(const QString &what) const
    {
        throw Exception(QStringLiteral("报表模板第 %1 行: %2").arg(m_line).arg(what));
    }
    int Count() const { return int(m_words.size()) - 1; }
    void Need(int n) const
    {
        if (Count() < n)
            Fail(QStringLiteral("\"%1\" 缺少参数.").arg(m_words[0]));
    }
    QString Str(int i) const
    {
        Need(i);
        return m_words[i];
    }
    double Real(int i) const
    {
        bool ok = false;
        const double v = Str(i).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            Fail(QStringLiteral("\"%1\" 不是数字.").arg(m_words[i]));
        return v;
    }
    bool Bool(int i) const
    {
        const QString s = Str(i).toLower();
        if (s == QLatin1String("yes") || s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("no") || s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
        // Fail never returns, so no final return is needed.
        Fail(QStringLiteral("\"%1\" 应为 yes 或 no.").arg(m_words[i]));
    }
    QColor Color(int i) const
    {
        const QColor c = QColor::fromString(Str(i));
        if (!c.isValid())
            Fail(QStringLiteral("\"%1\" 不是颜色.").arg(m_words[i]));
        return c;
    }
    template <size_t N> int Enum(const std::array<Named, N> &table, int i) const
    {
        const int v = ValueOf(table, Str(i));
        if (v < 0)
            Fail(QStringLiteral("不认识 \"%1\".").arg(m_words[i]));
        return v;
    }
    const QString &Key() const { return m_words[0]; }

private:
    int m_line;
    QStringList m_words;
};

// The sides may come in any case, and "none" clears them all. Width and colour are optional and
// keep their current values when absent. "frame TB 0.5" sets top and bottom with width 0.5 and
// leaves the colour unchanged.
void ReadFrame(const Reader &r, TRptObject &o)
{
    const QString sides = r.Str(1).toLower();
    int f = FrameNone;
    if (sides != QLatin1String("none"))
        for (QChar c : sides) {
            switch (c.unicode()) {
            case 'l': f |= FrameLeft; break;
            case 't': f |= FrameTop; break;
            case 'r': f |= FrameRight; break;
            case 'b': f |= FrameBottom; break;
            default: r.Fail(QStringLiteral("框线 \"%1\" 只能由 l t r b 组成.").arg(sides));
            }
        }
    o.frames = f;
    if (r.Count() >= 2)
        o.frameWidth = r.Real(2);
    if (r.Count() >= 3)
        o.frameColor = r.Color(3);
}

// Every word after the size that is not bold, italic or underline is read as a colour. An unknown
// word therefore fails through Color, and a later colour overrides an earlier one. The size must
// be positive.
void ReadFont(const Reader &r, TRptFont &font)
{
    font = TRptFont();
    font.family = r.Str(1);
    font.size = r.Real(2);
    if (font.size <= 0)
        r.Fail(QStringLiteral("字号必须大于 0."));
    for (int i = 3; i <= r.Count(); ++i) {
        const QString w = r.Str(i).toLower();
        if (w == QLatin1String("bold")) font.bold = true;
        else if (w == QLatin1String("italic")) font.italic = true;
        else if (w == QLatin1String("underline")) font.underline = true;
        else font.color = r.Color(i);
    }
}

// Once an object is open, every line that is not page, band or object comes here. Band properties
// must therefore come before the band's first object: "height" after it fails as unknown, and
// "name" renames the object instead.
void ReadObjectProperty(const Reader &r, TRptObject &o)
{
    const QString k = r.Key().toLower();
    if (k == QLatin1String("name")) o.name = r.Str(1);
    else if (k == QLatin1String("rect")) {
        o.rect = QRectF(r.Real(1), r.Real(2), r.Real(3), r.Real(4));
        // Negative sizes fail; a zero width or height is accepted.
        if (o.rect.width() < 0 || o.rect.height() < 0)
            r.Fail(QStringLiteral("宽度和高度不能为负数."));
    } else if (k == QLatin1String("text")) o.text = r.Str(1);
    else if (k == QLatin1String("font")) ReadFont(r, o.font);
    else if (k == QLatin1String("align")) {
        o.hAlign = TRptHAlign(r.Enum(kHAligns, 1));
        if (r.Count() >= 2)
            o.vAlign = TRptVAlign(r.Enum(kVAligns, 2));
    } else if (k == QLatin1String("wrap")) o.wordWrap = r.Bool(1);
    else if (k == QLatin1String("stretch")) o.stretch = r.Bool(1);
    else if (k == QLatin1String("format")) o.format = r.Str(1);
    else if (k == QLatin1String("frame")) ReadFrame(r, o);
    else if (k == QLatin1String("fill")) o.fill = r.Color(1);
    else if (k == QLatin1String("diagonal")) o.diagonalUp = r.Str(1).compare(QLatin1String("up"), Qt::CaseInsensitive) == 0;
    else if (k == QLatin1String("image")) {
        // AbortOnBase64DecodingErrors makes invalid characters fail instead of being skipped.
        const auto decoded = QByteArray::fromBase64Encoding(r.Str(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            r.Fail(QStringLiteral("图片数据已损坏."));
        o.picture = *decoded;
    } else if (k == QLatin1String("keepaspect")) o.keepAspect = r.Bool(1);
    else if (k == QLatin1String("symbology")) o.barcode = TRptBarcodeType(r.Enum(kBarcodes, 1));
    else if (k == QLatin1String("showtext")) o.showText = r.Bool(1);
    else r.Fail(QStringLiteral("不认识的对象属性 \"%1\".").arg(r.Key()));
}

void ReadBandProperty(const Reader &r, TRptBand &b)
{
    const QString k = r.Key().toLower();
    if (k == QLatin1String("name")) b.name = r.Str(1);
    else if (k == QLatin1String("height")) {
        b.height = r.Real(1);
        if (b.height < 0)
            r.Fail(QStringLiteral("高度不能为负数."));
    } else if (k == QLatin1String("dataset")) b.dataSet = r.Str(1);
    else if (k == QLatin1String("condition")) b.condition = r.Str(1);
    else if (k == QLatin1String("newpage")) b.startNewPage = r.Bool(1);
    else r.Fail(QStringLiteral("不认识的区域属性 \"%1\".").arg(r.Key()));
}

void ReadPageProperty(const Reader &r, TRptPage &p)
{
    const QString k = r.Key().toLower();
    if (k == QLatin1String("paper")) {
        const QPageSize::PageSizeId id = PaperId(r.Str(1));
        if (id == QPageSize::LastPageSize && r.Str(1).compare(QPageSize::key(QPageSize::LastPageSize), Qt::CaseInsensitive) != 0)
            r.Fail(QStringLiteral("不认识的纸张 \"%1\".").arg(r.Str(1)));
        p.paper = id;
    } else if (k == QLatin1String("size")) {
        p.width = r.Real(1);
        p.height = r.Real(2);
        // Both sides must be at least 10 mm. The sides are kept only for Custom paper, because
        // FromBytes reapplies the standard sizes at the end.
        if (p.width < 10 || p.height < 10)
            r.Fail(QStringLiteral("纸张太小."));
    } else if (k == QLatin1String("orientation")) {
        const QString o = r.Str(1).toLower();
        if (o == QLatin1String("portrait")) p.orientation = QPageLayout::Portrait;
        else if (o == QLatin1String("landscape")) p.orientation = QPageLayout::Landscape;
        else r.Fail(QStringLiteral("方向只能是 portrait 或 landscape."));
    } else if (k == QLatin1String("margins")) {
        p.margins = QMarginsF(r.Real(1), r.Real(2), r.Real(3), r.Real(4));
        if (p.margins.left() < 0 || p.margins.top() < 0 || p.margins.right() < 0 || p.margins.bottom() < 0)
            r.Fail(QStringLiteral("页边距不能为负数."));
    } else r.Fail(QStringLiteral("不认识的页面属性 \"%1\".").arg(r.Key()));
}

} // namespace

// Swaps the sides for landscape: A4, 210 × 297 mm, gives 297 × 210 in landscape.
QSizeF TRptPage::PaperSize() const
{
    return orientation == QPageLayout::Landscape ? QSizeF(height, width) : QSizeF(width, height);
}

// The printable width after orientation: A4 portrait with 10 mm side margins gives 210 − 20 = 190
// mm.
double TRptPage::BodyWidth() const
{
    return PaperSize().width() - margins.left() - margins.right();
}

double TRptPage::BodyHeight() const
{
    return PaperSize().height() - margins.top() - margins.bottom();
}

// ExactMatch keeps a custom size exactly as given instead of letting Qt substitute a nearby
// standard paper.
QPageLayout TRptPage::Layout() const
{
    const QPageSize size = paper == QPageSize::Custom
                               ? QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                               : QPageSize(paper);
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

// Standard papers overwrite width and height with Qt's portrait size in millimetres. Custom leaves
// them unchanged.
void TRptPage::SetPaper(QPageSize::PageSizeId id)
{
    paper = id;
    if (id != QPageSize::Custom) {
        const QSizeF s = QPageSize::size(id, QPageSize::Millimeter);
        width = s.width();
        height = s.height();
    }
}

// Builds one default page with three bands: a 20 mm page header, an 8 mm master data band reading
// data set "d0", and a 10 mm page footer.
TReportTemplate TReportTemplate::NewBlank()
{
    TReportTemplate t;
    TRptPage page;
    TRptBand header;
    header.kind = TRptBandKind::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    header.height = 20;
    TRptBand data;
    data.kind = TRptBandKind::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.height = 8;
    data.dataSet = QStringLiteral("d0");
    TRptBand footer;
    footer.kind = TRptBandKind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.height = 10;
    page.bands = {header, data, footer};
    t.pages = {page};
    return t;
}

QByteArray TReportTemplate::ToBytes() const
{
    Writer w;
    // The magic word and version must be the first line that is neither blank nor a comment, or
    // FromBytes rejects the document.
    w.Line(0, QString::fromLatin1(kMagic), {QString::number(FormatVersion)});
    if (!title.isEmpty())
        w.Line(0, QStringLiteral("title"), {Quote(title)});
    const TRptPage defPage;
    for (const TRptPage &p : pages) {
        w.Line(0, QStringLiteral("page"));
        // Paper is always written, but side lengths only for Custom, since FromBytes recomputes
        // them for standard papers.
        w.Line(1, QStringLiteral("paper"), {PaperName(p.paper)});
        if (p.paper == QPageSize::Custom)
            w.Line(1, QStringLiteral("size"), {Num(p.width), Num(p.height)});
        if (p.orientation != defPage.orientation)
            w.Line(1, QStringLiteral("orientation"), {QStringLiteral("landscape")});
        if (p.margins != defPage.margins)
            w.Line(1, QStringLiteral("margins"),
                   {Num(p.margins.left()), Num(p.margins.top()), Num(p.margins.right()), Num(p.margins.bottom())});
        // Each band's properties are written before its objects, which FromBytes needs because
        // lines after an object line go to that object.
        for (const TRptBand &b : p.bands) {
            w.Line(1, QStringLiteral("band"), {NameOf(kBandKinds, int(b.kind))});
            if (!b.name.isEmpty())
                w.Line(2, QStringLiteral("name"), {Quote(b.name)});
            w.Line(2, QStringLiteral("height"), {Num(b.height)});
            if (!b.dataSet.isEmpty())
                w.Line(2, QStringLiteral("dataset"), {Quote(b.dataSet)});
            if (!b.condition.isEmpty())
                w.Line(2, QStringLiteral("condition"), {Quote(b.condition)});
            if (b.startNewPage)
                w.Line(2, QStringLiteral("newpage"), {YesNo(true)});
            for (const TRptObject &o : b.objects)
                WriteObject(w, o);
        }
    }
    return w.Bytes();
}

TReportTemplate TReportTemplate::FromBytes(const QByteArray &bytes)
{
    TReportTemplate t;
    // Blank input gives a default template without any magic check, not an error.
    if (bytes.trimmed().isEmpty())
        return t;
    const QString doc = QString::fromUtf8(bytes);
    const QStringList lines = doc.split(u'\n');
    bool sawMagic = false;
    TRptPage *page = nullptr;
    TRptBand *band = nullptr;
    TRptObject *object = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        // Strips the carriage return of CRLF files. Lines whose first non-blank character is ';'
        // are comments.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        const Reader r(lineNo, Tokens(trimmed, lineNo));
        const QString key = r.Key().toLower();
        if (!sawMagic) {
            if (key != QLatin1String(kMagic))
                throw Exception(QStringLiteral("这不是本系统的报表模板文件."));
            // The version is truncated to int, so "1.5" reads as 1.
            const int version = int(r.Real(1));
            if (version < 1 || version > FormatVersion)
                throw Exception(QStringLiteral("报表模板的格式版本 %1 太新, 请升级本系统.").arg(r.Str(1)));
            sawMagic = true;
            continue;
        }
        // title counts only before the first page. After that, it goes to the open element and
        // fails there as an unknown property.
        if (key == QLatin1String("title") && !page) {
            t.title = r.Str(1);
        } else if (key == QLatin1String("page")) {
            t.pages.append(TRptPage());
            // Each pointer is taken right after its append, and the inner ones are cleared.
            // Appending can move list elements, and a new page or band closes the elements below
            // it.
            page = &t.pages.last();
            band = nullptr;
            object = nullptr;
        } else if (key == QLatin1String("band")) {
            if (!page)
                r.Fail(QStringLiteral("区域必须在页面之内."));
            TRptBand b;
            b.kind = TRptBandKind(r.Enum(kBandKinds, 1));
            page->bands.append(b);
            band = &page->bands.last();
            object = nullptr;
        } else if (key == QLatin1String("object")) {
            if (!band)
                r.Fail(QStringLiteral("对象必须在区域之内."));
            TRptObject o;
            o.kind = TRptObjectKind(r.Enum(kObjectKinds, 1));
            band->objects.append(o);
            object = &band->objects.last();
        } else if (object) {
            ReadObjectProperty(r, *object);
        } else if (band) {
            ReadBandProperty(r, *band);
        } else if (page) {
            ReadPageProperty(r, *page);
        } else {
            r.Fail(QStringLiteral("不认识 \"%1\".").arg(r.Key()));
        }
    }
    // Catches documents made only of blank or comment lines.
    if (!sawMagic)
        throw Exception(QStringLiteral("这不是本系统的报表模板文件."));
    // Standard papers take their sides from the paper name.
    for (TRptPage &p : t.pages)
        if (p.paper != QPageSize::Custom)
            p.SetPaper(p.paper);
    return t;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failure leaves
// any existing file unchanged.
void TReportTemplate::SaveToFile(const QString &path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("无法创建文件 \"%1\": %2").arg(path, f.errorString()));
    f.write(ToBytes());
    if (!f.commit())
        throw Exception(QStringLiteral("无法写入文件 \"%1\": %2").arg(path, f.errorString()));
}

// Parse errors are rethrown with the file path on a second line; open failures already name the
// path.
TReportTemplate TReportTemplate::LoadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("无法打开文件 \"%1\": %2").arg(path, f.errorString()));
    try {
        return FromBytes(f.readAll());
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("%1\n(%2)").arg(e.Message(), path));
    }
}

// Returns the name as written in the file, or an empty string for a value missing from the table.
QString BandKindName(TRptBandKind kind)
{
    return NameOf(kBandKinds, int(kind));
}

QString ObjectKindName(TRptObjectKind kind)
{
    return NameOf(kObjectKinds, int(kind));
}

QString BarcodeTypeName(TRptBarcodeType type)
{
    return NameOf(kBarcodes, int(type));
}

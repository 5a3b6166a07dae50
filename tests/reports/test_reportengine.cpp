// The report engine without a database: the template document, expressions and
// aggregates, groups, page breaking, and the four exports read back by other programs.
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportText.h"
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Person {
    const char *name;
    const char *group;
    double amount;
    const char *day;
};

// Sign-up rows: name, group number, amount, day.
std::unique_ptr<TDataSet> People(const QList<Person> &rows)
{
    // The fields are declared before loading, in the order name, group number, amount, day; that
    // order fixes the column indexes 0 to 3 used below.
    auto ds = std::make_unique<TDataSet>();
    ds->BeginLoad({{"XinMing", FieldClass::TWideStringField},
                   {"TuanHao", FieldClass::TWideStringField},
                   {"YingJiaoKuan", FieldClass::TFloatField},
                   {"RiQi", FieldClass::TDateTimeField}});
    for (const Person &p : rows) {
        ds->LoadRowBegin();
        // Local byte arrays hold the UTF-8 bytes while each LoadText call reads them by pointer
        // and length.
        const QByteArray name(p.name), group(p.group), day(p.day);
        ds->LoadText(0, name.constData(), int(name.size()));
        ds->LoadText(1, group.constData(), int(group.size()));
        // Only the amount goes in as a number. The day goes in as text for a date-time field.
        ds->LoadDouble(2, p.amount);
        ds->LoadText(3, day.constData(), int(day.size()));
        ds->LoadRowEnd();
    }
    ds->EndLoad();
    return ds;
}

std::unique_ptr<TDataSet> Criteria()
{
    // A single row with one title. It is linked as d1, so expressions can read [d1.Title].
    auto ds = std::make_unique<TDataSet>();
    ds->BeginLoad({{"Title", FieldClass::TWideStringField}});
    ds->LoadRowBegin();
    const QByteArray t("五月团队");
    ds->LoadText(0, t.constData(), int(t.size()));
    ds->LoadRowEnd();
    ds->EndLoad();
    return ds;
}

TRptObject Text(double x, double y, double w, double h, const QString &text)
{
    TRptObject o;
    o.rect = QRectF(x, y, w, h);
    o.text = text;
    return o;
}

TRptBand Band(TRptBandKind kind, double height, QList<TRptObject> objects = {})
{
    // Only master-data bands are bound to d0, so every band that repeats per row in these tests
    // walks d0.
    TRptBand b;
    b.kind = kind;
    b.height = height;
    b.objects = std::move(objects);
    if (kind == TRptBandKind::MasterData)
        b.dataSet = QStringLiteral("d0");
    return b;
}

TReportTemplate OnePage(QList<TRptBand> bands)
{
    // One page with the default paper and margins; pageBreaking reads its size back instead of
    // assuming it.
    TReportTemplate t;
    TRptPage p;
    p.bands = std::move(bands);
    t.pages = {p};
    return t;
}

TReportData Data(TDataSet *d0, TDataSet *d1 = nullptr)
{
    // d1 is linked only when given.
    TReportData data;
    data.dataSets.insert(QStringLiteral("d0"), d0);
    if (d1)
        data.dataSets.insert(QStringLiteral("d1"), d1);
    data.variables.Add(QStringLiteral("u_Company"), QStringLiteral("杭州钱塘假日国际旅行社"));
    data.variables.Add(QStringLiteral("u_Tel"), QStringLiteral("0571-87651234"));
    // u_Fax is present but empty, to show how an empty variable prints.
    data.variables.Add(QStringLiteral("u_Fax"), QString());
    // A fixed print time gives [Date] expressions a known result.
    data.printTime = QDateTime(QDate(2026, 5, 1), QTime(9, 30));
    return data;
}

// Texts of one page, band by band, objects in their order.
QStringList Texts(const TPreparedReport &r, int page)
{
    // Flattens the page items band by band in stored order, so the expected lists follow the
    // layout order.
    QStringList out;
    for (const TPreparedBand &b : r.Page(page).bands)
        for (const TPreparedItem &it : b.items)
            out << it.text;
    return out;
}

// Five rows in two groups: two in T001 and three in T002. The amounts total 3920.5, with average
// 784.1, minimum 0 and maximum 1280.5; the expression and group tests expect these values.
const QList<Person> kFive = {
    {"张三", "T001", 1280, "2026-05-01 00:00:00"}, {"李四", "T001", 1280.5, "2026-05-02 00:00:00"},
    {"王五", "T002", 680, "2026-05-03 00:00:00"},  {"赵六", "T002", 680, "2026-05-04 00:00:00"},
    {"孙七", "T002", 0, "2026-05-05 00:00:00"},
};

QString Run(const QString &program, const QStringList &args)
{
    // Waits up to 60 seconds. A timeout or a nonzero exit returns a marker holding the tool's
    // stderr, which then fails the text checks and shows up in their messages.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether the texts occur in text in this order.
bool InOrder(const QString &text, const QStringList &parts)
{
    // Each search starts just past the previous match, so a part counts only after the one before
    // it. For example, 1280 followed by 1280.5 needs two separate occurrences.
    qsizetype at = 0;
    for (const QString &p : parts) {
        at = text.indexOf(p, at);
        if (at < 0)
            return false;
        at += p.size();
    }
    return true;
}

} // namespace

// Qt Test runs each slot in turn. Each _data slot feeds the slot of the same name one row at a
// time.
class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void templateRoundTrip();
    void templateFaults_data();
    void templateFaults();
    void formats_data();
    void formats();
    void expressions_data();
    void expressions();
    void groups();
    void pageBreaking();
    void chineseWrapAndStretch();
    void emptyAndMissingData();
    void pdfExport();
    void xlsxExport();
    void rtfExport();
    void jpegExport();
    void drawsAtAnyScale();
    void alignment_data();
    void alignment();
};

void TestReportEngine::templateRoundTrip()
{
    // Sets almost every template, page, band and object property, including quotes, a backslash, a
    // tab and a newline in the text, so that writing and reading back must preserve each one.
    TReportTemplate t = TReportTemplate::NewBlank();
    t.title = QStringLiteral("报名名单 \"五月\"");
    TRptPage &p = t.pages[0];
    p.SetPaper(QPageSize::A5);
    p.orientation = QPageLayout::Landscape;
    p.margins = QMarginsF(12.5, 8, 7, 9.25);
    TRptObject title = Text(0, 2, 120.25, 9, QStringLiteral("[u_Company]\n行程: \\ [d0.XinMing:#,##0.00] \t完"));
    title.font = TRptFont{QStringLiteral("Noto Sans CJK SC"), 14.5, true, true, true, QColor(200, 10, 20)};
    title.hAlign = TRptHAlign::Center;
    title.vAlign = TRptVAlign::Bottom;
    title.wordWrap = false;
    title.stretch = true;
    title.format = QStringLiteral("yyyy年m月d日");
    title.frames = FrameLeft | FrameBottom;
    title.frameWidth = 1.5;
    title.frameColor = QColor(0, 0, 255);
    title.fill = QColor(250, 250, 200, 128);
    p.bands[0].objects.append(title);
    TRptObject line;
    line.kind = TRptObjectKind::Line;
    line.rect = QRectF(0, 19, 190, 0);
    line.diagonalUp = true;
    TRptObject pic;
    pic.kind = TRptObjectKind::Picture;
    pic.rect = QRectF(150, 0, 30, 15);
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QBuffer buf(&pic.picture);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    pic.keepAspect = false;
    TRptObject code;
    code.kind = TRptObjectKind::Barcode;
    code.rect = QRectF(0, 0, 20, 20);
    code.barcode = TRptBarcodeType::QrCode;
    code.showText = false;
    code.text = QStringLiteral("[d0.XinMing]");
    p.bands[1].objects << line << pic << code;
    p.bands[1].startNewPage = true;
    TRptBand group = Band(TRptBandKind::GroupHeader, 7.5);
    group.condition = QStringLiteral("[d0.TuanHao]");
    group.name = QStringLiteral("分组");
    // Inserted at index 1, the group header pushes the band holding the line, picture and barcode
    // to index 2.
    p.bands.insert(1, group);
    TRptPage custom;
    custom.paper = QPageSize::Custom;
    custom.width = 100;
    custom.height = 150;
    // A second page with custom paper checks that an explicit width and height survive.
    t.pages.append(custom);

    const QByteArray bytes = t.ToBytes();
    const TReportTemplate back = TReportTemplate::FromBytes(bytes);
    QVERIFY(back == t);
    // Writing again gives the same bytes, so each template has a single written form.
    QCOMPARE(back.ToBytes(), bytes);
    QVERIFY(bytes.startsWith("qnreport 1\n"));
    QVERIFY(bytes.contains("band GroupHeader"));
    QCOMPARE(back.pages[0].PaperSize(), QSizeF(210, 148)); // A5 landscape

    QTemporaryDir dir;
    // A non-ASCII file name goes through SaveToFile and LoadFromFile as well.
    const QString file = dir.filePath(QStringLiteral("名单.fr3"));
    t.SaveToFile(file);
    QVERIFY(TReportTemplate::LoadFromFile(file) == t);
    // Empty input gives an empty template rather than an error.
    QVERIFY(TReportTemplate::FromBytes(QByteArray()).IsEmpty());
}

void TestReportEngine::templateFaults_data()
{
    // Each row holds a document the reader must refuse and a piece that its error message must
    // contain.
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<QString>("message");
    // An XML document is refused as foreign. A header with version 9 is refused, and the message
    // names that version.
    QTest::newRow("not ours") << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport/>") << QStringLiteral("不是本系统");
    QTest::newRow("newer") << QByteArray("qnreport 9\n") << QStringLiteral("版本 9");
    QTest::newRow("typo") << QByteArray("qnreport 1\npage\n  band MasterData\n    heigth 5\n") << QStringLiteral("第 4 行");
    QTest::newRow("quote") << QByteArray("qnreport 1\npage\n band PageHeader\n  object text\n   text \"abc\n")
                           << QStringLiteral("第 5 行");
    QTest::newRow("object outside band") << QByteArray("qnreport 1\npage\nobject text\n") << QStringLiteral("第 3 行");
    QTest::newRow("bad number") << QByteArray("qnreport 1\npage\nmargins 1 2 x 4\n") << QStringLiteral("\"x\"");
}

void TestReportEngine::templateFaults()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, message);
    try {
        TReportTemplate::FromBytes(doc);
        // Reached only if FromBytes returned, which counts as a failure.
        QFAIL("no error");
    } catch (const Exception &e) {
        // The full message is printed when the expected piece is missing.
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
    }
}

void TestReportEngine::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // Formats use # and 0 for digits and a comma for grouping. For example, 1234567.5 with
    // #,##0.00 is grouped by thousands and padded to two decimals.
    QTest::newRow("grouped") << QVariant(1234567.5) << "#,##0.00" << "1,234,567.50";
    QTest::newRow("rounded") << QVariant(2.675) << "0.0" << "2.7";
    QTest::newRow("integer") << QVariant(1280.0) << "0" << "1280";
    QTest::newRow("negative") << QVariant(-1234.0) << "#,##0" << "-1,234";
    QTest::newRow("literal around") << QVariant(1280) << "¥#,##0.00元" << "¥1,280.00元";
    // 0 forces a digit, so 7 with 000 gives 007. # drops trailing zeros, so 3.5 with 0.## gives
    // 3.5.
    QTest::newRow("leading zeros") << QVariant(7) << "000" << "007";
    QTest::newRow("optional decimals") << QVariant(3.5) << "0.##" << "3.5";
    // A string holding a number is formatted like the number. With no format, a whole float prints
    // without decimals.
    QTest::newRow("number text") << QVariant(QStringLiteral("680")) << "0.00" << "680.00";
    QTest::newRow("no format") << QVariant(1280.0) << "" << "1280";
    // In dates, mm after h or hh means minutes and otherwise means month, and nn is minutes. m and
    // d without padding give 3 and 7.
    QTest::newRow("date") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9))) << "yyyy-mm-dd hh:nn:ss"
                          << "2026-03-07 08:05:09";
    QTest::newRow("chinese date") << QVariant(QDateTime(QDate(2026, 3, 7), QTime())) << "yyyy年m月d日" << "2026年3月7日";
    QTest::newRow("minutes after hour") << QVariant(QDateTime(QDate(2026, 3, 7), QTime(14, 30))) << "h:mm" << "14:30";
    // An unformatted date-time at midnight prints the date alone.
    QTest::newRow("date unformatted") << QVariant(QDateTime(QDate(2026, 3, 7), QTime())) << "" << "2026-03-07";
}

void TestReportEngine::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(ReportFormat::Apply(value, format), expected);
}

void TestReportEngine::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Variable names match regardless of case, and u.name reads the same variables.
    QTest::newRow("variable") << "[u_Company]" << "杭州钱塘假日国际旅行社";
    QTest::newRow("variable any case") << "电话:[U_TEL]" << "电话:0571-87651234";
    QTest::newRow("user data set") << "[u.u_Tel]" << "0571-87651234";
    // An empty variable prints as a single space. An unknown u_ name or u. field prints its bare
    // name.
    QTest::newRow("empty variable") << "[u_Fax]" << " ";
    QTest::newRow("unknown u field") << "[u_Manager]" << "u_Manager";
    QTest::newRow("unknown u. field") << "[u.Boss]" << "Boss";
    QTest::newRow("criteria row") << "标题:[d1.Title]" << "标题:五月团队";
    // Aggregates run over all five rows of d0: sum 3920.5, count 5, average 3920.5/5 = 784.1 shown
    // as 784.10, min 0 and max 1280.5. Min also works on dates.
    QTest::newRow("sum") << "合计 [Sum(d0.YingJiaoKuan)] 元" << "合计 3920.5 元";
    QTest::newRow("sum formatted") << "[Sum(d0.YingJiaoKuan):#,##0.00]" << "3,920.50";
    QTest::newRow("count") << "共[Count(d0)]人" << "共5人";
    QTest::newRow("avg") << "[Avg(d0.YingJiaoKuan):0.00]" << "784.10";
    QTest::newRow("min max") << "[Min(d0.YingJiaoKuan)]-[Max(d0.YingJiaoKuan)]" << "0-1280.5";
    QTest::newRow("min date") << "[Min(d0.RiQi):m月d日]" << "5月1日";
    // Date uses the fixed print time from Data.
    QTest::newRow("print date") << "打印日期:[Date]" << "打印日期:2026-05-01";
    QTest::newRow("print date formatted") << "[Date:yyyy年m月d日]" << "2026年5月1日";
    // With a single summary band there is one page, so Page and TotalPages are both 1.
    QTest::newRow("pages") << "第[Page]页 共[TotalPages]页" << "第1页 共1页";
    // An unknown field or function keeps its bracketed text, but Sum over a data-set name with
    // nothing linked gives 0.
    QTest::newRow("unknown field shows itself") << "[d0.NoSuch]" << "[d0.NoSuch]";
    QTest::newRow("unknown function") << "[Median(d0.YingJiaoKuan)]" << "[Median(d0.YingJiaoKuan)]";
    QTest::newRow("unlinked data set sums to 0") << "[Sum(d5.X)]" << "0";
    // Brackets that never close are plain text. A quoted field name inside brackets is read
    // without its quotes.
    QTest::newRow("unclosed bracket is text") << "a [b" << "a [b";
    QTest::newRow("quoted field") << "[d1.\"Title\"]" << "五月团队";
}

void TestReportEngine::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    auto d0 = People(kFive);
    auto d1 = Criteria();
    // The text sits in a summary band, which prints once after the data, so exactly one item
    // results.
    const TReportTemplate t =
        OnePage({Band(TRptBandKind::Summary, 20, {Text(0, 0, 190, 10, text)})});
    const TPreparedReport r = TReportEngine::Prepare(t, Data(d0.get(), d1.get()));
    QCOMPARE(r.PageCount(), 1);
    QCOMPARE(Texts(r, 0), QStringList{expected});
}

void TestReportEngine::groups()
{
    auto d0 = People(kFive);
    // Count in a group header counts the rows of its group; in the summary it counts all of d0.
    TRptBand header = Band(TRptBandKind::GroupHeader, 8, {Text(0, 0, 100, 8, QStringLiteral("团号 [d0.TuanHao] 共[Count(d0)]人"))});
    // The header is printed each time the group number changes from the row before.
    header.condition = QStringLiteral("[d0.TuanHao]");
    const TReportTemplate t = OnePage({
        header,
        Band(TRptBandKind::MasterData, 6,
             {Text(0, 0, 10, 6, QStringLiteral("[Line]")), Text(10, 0, 30, 6, QStringLiteral("[d0.XinMing]"))}),
        Band(TRptBandKind::GroupFooter, 6,
             {Text(0, 0, 100, 6, QStringLiteral("小计 [Sum(d0.YingJiaoKuan):0.00]"))}),
        Band(TRptBandKind::Summary, 6, {Text(0, 0, 100, 6, QStringLiteral("总计 [Count(d0)] 人 [Sum(d0.YingJiaoKuan):0.00]"))}),
    });
    const TPreparedReport r = TReportEngine::Prepare(t, Data(d0.get()));
    // [Line] restarts at 1 in each group. The subtotals are 1280+1280.5 = 2560.50 and 680+680+0 =
    // 1360.00, and the summary sums all rows to 3920.50.
    QCOMPARE(Texts(r, 0), (QStringList{"团号 T001 共2人", "1", "张三", "2", "李四", "小计 2560.50",
                                       "团号 T002 共3人", "1", "王五", "2", "赵六", "3", "孙七", "小计 1360.00",
                                       "总计 5 人 3920.50"}));
}

void TestReportEngine::pageBreaking()
{
    // Sixty identical rows of 10 mm each with amount 100, so the sum is 6000.
    QList<Person> rows;
    for (int i = 0; i < 60; ++i)
        rows.append({"游客", "T1", 100, "2026-05-01 00:00:00"});
    auto d0 = People(rows);
    TReportTemplate t = OnePage({
        Band(TRptBandKind::ReportTitle, 15, {Text(0, 0, 190, 15, QStringLiteral("[u_Company] 报名名单"))}),
        Band(TRptBandKind::PageHeader, 12, {Text(0, 0, 190, 12, QStringLiteral("页眉"))}),
        Band(TRptBandKind::ColumnHeader, 8, {Text(0, 0, 20, 8, QStringLiteral("序号")), Text(20, 0, 50, 8, QStringLiteral("姓名"))}),
        Band(TRptBandKind::MasterData, 10,
             {Text(0, 0, 20, 10, QStringLiteral("[Line]")), Text(20, 0, 50, 10, QStringLiteral("[d0.XinMing]"))}),
        Band(TRptBandKind::PageFooter, 10,
             {Text(0, 0, 100, 10, QStringLiteral("第[Page]页 共[TotalPages]页 本页[Count(d0)]人"))}),
        Band(TRptBandKind::Summary, 10, {Text(0, 0, 100, 10, QStringLiteral("合计[Sum(d0.YingJiaoKuan)]"))}),
    });
    const TPreparedReport r = TReportEngine::Prepare(t, Data(d0.get()));
    QCOMPARE(r.PageCount(), 3);
    const TRptPage &page = t.pages[0];
    // The lowest point a band may reach: the bottom of the printable area less the 10 mm page
    // footer.
    const double limit = page.PaperSize().height() - page.margins.bottom() - 10;
    int nextRow = 0;
    QList<int> rowsPerPage;
    for (int p = 0; p < r.PageCount(); ++p) {
        const auto &bands = r.Page(p).bands;
        // Headers first on every page, the title only on the first.
        int at = 0;
        // The report title appears on the first page only; the page and column headers follow at
        // the top of each page.
        if (p == 0)
            QCOMPARE(r.BandOf(p, bands[at++]).kind, TRptBandKind::ReportTitle);
        QCOMPARE(r.BandOf(p, bands[at++]).kind, TRptBandKind::PageHeader);
        QCOMPARE(r.BandOf(p, bands[at++]).kind, TRptBandKind::ColumnHeader);
        int onPage = 0;
        for (const TPreparedBand &b : bands) {
            const TRptBandKind kind = r.BandOf(p, b).kind;
            if (kind == TRptBandKind::PageFooter) {
                // The page footer sits flush with the bottom margin.
                QCOMPARE(b.top + b.height, page.PaperSize().height() - page.margins.bottom());
                continue;
            }
            QVERIFY2(b.top + b.height <= limit + 1e-6, "a band runs into the page footer");
            if (kind == TRptBandKind::MasterData) {
                // Rows continue across pages without gaps or repeats, and [Line] shows row+1.
                QCOMPARE(b.row, nextRow++);
                QCOMPARE(b.items[0].text, QString::number(b.row + 1));
                ++onPage;
            }
        }
        rowsPerPage << onPage;
        // The footer is the last item, and its Count(d0) counts just the rows on its own page.
        QCOMPARE(Texts(r, p).last(), QStringLiteral("第%1页 共3页 本页%2人").arg(p + 1).arg(onPage));
    }
    QCOMPARE(nextRow, 60);
    // 297 - 20 margins - 10 footer - 12 - 8 headers = 247 mm: 24 rows; the title takes one on page one.
    QCOMPARE(rowsPerPage, (QList<int>{23, 24, 13}));
    // The summary, 60 x 100, follows the 13 rows on the last page.
    QVERIFY(r.PageText(2).contains(QStringLiteral("合计6000")));
    // PageText joins the page's item texts with newlines, in layout order.
    QVERIFY(r.PageText(0).startsWith(QStringLiteral("杭州钱塘假日国际旅行社 报名名单\n页眉\n序号\n姓名\n1\n游客")));
}

void TestReportEngine::chineseWrapAndStretch()
{
    // Long Chinese text with full-width commas, enumeration commas and stops, so wrapping must
    // break between CJK characters and respect the punctuation.
    const QString itinerary = QStringLiteral(
        "第1天：杭州出发赴黟县，游西递、宏村，晚宿黄山脚下。第2天：乘索道上黄山，游迎客松、光明顶、西海大峡谷，宿山上酒店。"
        "第3天：观日出，游始信峰，下山返杭。");
    QList<Person> rows;
    // Row index 20 is marked, and its name is overwritten below.
    for (int i = 0; i < 30; ++i)
        rows.append({i == 20 ? "ITINERARY" : "短", "T1", 1, "2026-05-01 00:00:00"});
    auto d0 = People(rows);
    TRptObject memo = Text(20, 0, 60, 6, QStringLiteral("[d0.XinMing]"));
    memo.stretch = true;
    memo.frames = FrameAll;
    TRptObject cell = Text(0, 0, 20, 6, QStringLiteral("[Line]"));
    cell.frames = FrameAll;
    TReportTemplate t = OnePage({Band(TRptBandKind::MasterData, 6, {cell, memo})});
    // The printable height is 297-10-150 = 137 mm, which holds 22 rows of 6 mm.
    t.pages[0].margins = QMarginsF(10, 10, 10, 150); // room for about 22 short rows
    // The long row replaces its name with the itinerary through a variable-free field.
    TDataSet &ds = *d0;
    // SetRecNo counts from 1, so 21 is the row at index 20.
    ds.SetRecNo(21);
    ds.Edit();
    ds.FieldByName(QStringLiteral("XinMing"))->SetAsString(itinerary);
    ds.Post();
    const TPreparedReport r = TReportEngine::Prepare(t, Data(d0.get()));
    const TPreparedBand *longBand = nullptr;
    int longPage = -1;
    for (int p = 0; p < r.PageCount(); ++p)
        for (const TPreparedBand &b : r.Page(p).bands)
            if (b.row == 20) {
                // Keeps the band of row 20 and the page it landed on.
                longBand = &b;
                longPage = p;
            }
    QVERIFY(longBand);
    const TPreparedItem &text = longBand->items[1];
    const QStringList lines = text.text.split(u'\n');
    // The 60 mm cell cannot hold the itinerary in fewer than four lines.
    QVERIFY2(lines.size() >= 4, qPrintable(text.text));
    QCOMPARE(lines.join(QString()), itinerary); // nothing lost at the breaks
    ReportText::TFontCache fonts;
    for (const QString &l : lines)
        QVERIFY(ReportText::LineWidthMm(l, fonts.Get(memo.font)) <= 60 - 2 * ReportText::kPadX + 1e-6);
    // No continuation line begins with a full-width comma, stop or enumeration comma; such marks
    // stay at the end of the line before.
    for (const QString &l : lines.mid(1))
        QVERIFY2(!l.startsWith(u'，') && !l.startsWith(u'。') && !l.startsWith(u'、'), qPrintable(l));
    // The band grew, and the neighbouring cell grew with it.
    QVERIFY(longBand->height > 6 * 3);
    // The line-number cell does not stretch by itself, yet it is given the band's full height.
    QCOMPARE(longBand->items[0].rect.height(), longBand->height);
    // It did not fit under the rows before it, so it opened the next page whole.
    QCOMPARE(longPage, 1);
    // Rows 0 to 19 fill 120 mm of the 137 mm. The 17 mm left cannot hold a band over 18 mm, so row
    // 20 starts page two.
    QCOMPARE(r.Page(1).bands.first().row, 20);
}

void TestReportEngine::emptyAndMissingData()
{
    // A template with no pages prepares to no pages.
    QCOMPARE(TReportEngine::Prepare(TReportTemplate(), TReportData()).PageCount(), 0);
    auto empty = People({});
    // Never loaded or opened.
    TDataSet closed;
    const TReportTemplate t = OnePage({
        Band(TRptBandKind::PageHeader, 10, {Text(0, 0, 100, 10, QStringLiteral("[u_Company]"))}),
        Band(TRptBandKind::MasterData, 10, {Text(0, 0, 100, 10, QStringLiteral("[d0.XinMing]"))}),
        Band(TRptBandKind::Summary, 10, {Text(0, 0, 100, 10, QStringLiteral("[Count(d0)] [d1.Title] [Sum(d1.X)]"))}),
    });
    // An empty d0 and an unopened d0 must behave the same; d1 is the unopened set in both runs.
    for (TDataSet *d0 : {empty.get(), &closed}) {
        TReportData data = Data(d0, &closed);
        const TPreparedReport r = TReportEngine::Prepare(t, data);
        QCOMPARE(r.PageCount(), 1);
        // With no rows no master band prints, but the page still appears and Count gives 0. Fields
        // and aggregates of the unopened d1 keep their bracketed text, unlike an unlinked name,
        // whose Sum gives 0.
        QCOMPARE(Texts(r, 0), (QStringList{"杭州钱塘假日国际旅行社", "0 [d1.Title] [Sum(d1.X)]"}));
    }
}

namespace {
TReportTemplate ListTemplate()
{
    // Amounts align right. The name, amount and date cells are framed on all sides, so the
    // rendered pages carry long frame lines.
    TRptObject amount = Text(60, 0, 40, 8, QStringLiteral("[d0.YingJiaoKuan]"));
    amount.hAlign = TRptHAlign::Right;
    amount.frames = FrameAll;
    TRptObject name = Text(20, 0, 40, 8, QStringLiteral("[d0.XinMing]"));
    name.frames = FrameAll;
    TRptObject day = Text(100, 0, 40, 8, QStringLiteral("[d0.RiQi]"));
    day.frames = FrameAll;
    // A barcode of the group number, with its caption off.
    TRptObject code;
    code.kind = TRptObjectKind::Barcode;
    code.rect = QRectF(150, 0, 30, 8);
    code.text = QStringLiteral("[d0.TuanHao]");
    code.showText = false;
    TRptObject title = Text(0, 0, 190, 12, QStringLiteral("[u_Company] 报名名单"));
    title.font.size = 16;
    title.font.bold = true;
    title.hAlign = TRptHAlign::Center;
    // Title, column header, one row per record, a page footer with page numbers, and a summary
    // with the total.
    return OnePage({
        Band(TRptBandKind::ReportTitle, 14, {title}),
        Band(TRptBandKind::ColumnHeader, 8,
             {Text(0, 0, 20, 8, QStringLiteral("序号")), Text(20, 0, 40, 8, QStringLiteral("姓名")),
              Text(60, 0, 40, 8, QStringLiteral("应缴款")), Text(100, 0, 40, 8, QStringLiteral("日期"))}),
        Band(TRptBandKind::MasterData, 8, {Text(0, 0, 20, 8, QStringLiteral("[Line]")), name, amount, day, code}),
        Band(TRptBandKind::PageFooter, 8, {Text(0, 0, 190, 8, QStringLiteral("第[Page]页 共[TotalPages]页"))}),
        Band(TRptBandKind::Summary, 8, {Text(0, 0, 60, 8, QStringLiteral("合计")), Text(60, 0, 40, 8, QStringLiteral("[Sum(d0.YingJiaoKuan)]"))}),
    });
}
} // namespace

void TestReportEngine::pdfExport()
{
    // 75 rows make three pages.
    QList<Person> rows = kFive;
    for (int i = 0; i < 70; ++i)
        rows.append({"周八", "T003", 99, "2026-06-01 00:00:00"});
    auto d0 = People(rows);
    const TPreparedReport r = TReportEngine::Prepare(ListTemplate(), Data(d0.get()));
    QCOMPARE(r.PageCount(), 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("名单.pdf"));
    ReportExport::ToPdf(r, pdf);
    // -layout keeps the lines in reading order, and - sends the text to standard output.
    const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(InOrder(text, {"杭州钱塘假日国际旅行社 报名名单", "姓名", "应缴款", "张三", "1280", "李四", "1280.5", "王五",
                            "第1页 共3页", "周八", "第2页 共3页", "合计", "第3页 共3页"}),
             qPrintable(text.left(2000)));
    // pdftotext ends each page with a form feed, so three pages give three.
    QCOMPARE(text.count(u'\f'), 3);
    // The fonts travel inside the file.
    const QString fonts = Run(QStringLiteral("pdffonts"), {pdf});
    // The font listing must show the WenQuanYi family, and every line naming it must contain yes,
    // which is how pdffonts marks embedded fonts.
    QVERIFY2(fonts.contains(QStringLiteral("WenQuanYi")), qPrintable(fonts));
    for (const QString &line : fonts.split(u'\n'))
        if (line.contains(QStringLiteral("WenQuanYi")))
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));
    // The PDF's ink lies where the screen's does: the frame lines it joins into long
    // strokes and the widths measured at layout put nothing elsewhere and leave nothing out.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     pdf, dir.filePath(QStringLiteral("page"))});
    // pdftoppm, run above at 150 dpi in gray for page one only, names its output page-1.pgm.
    const QImage printed(dir.filePath(QStringLiteral("page-1.pgm")));
    QVERIFY(!printed.isNull());
    // DrawPage paints the paper itself, so the image needs no fill first.
    QImage screen(printed.size(), QImage::Format_RGB32);
    {
        QPainter p(&screen);
        r.DrawPage(0, p, QRectF(0, 0, screen.width(), screen.height()));
    }
    // Whether the 3x3 neighbourhood around a pixel holds ink. It uses a looser threshold (160)
    // than the one that counts ink (128), so antialiasing differences do not count as misses.
    auto inkNear = [](const QImage &img, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.rect().contains(x + dx, y + dy) && qGray(img.pixel(x + dx, y + dy)) < 160)
                    return true;
        return false;
    };
    const QImage &shown = screen;
    // Checked both ways: ink on screen must appear in print, and ink in print must appear on
    // screen, each for at least 99% of pixels.
    for (const auto &[from, to] : {std::pair{&shown, &printed}, std::pair{&printed, &shown}}) {
        int ink = 0, matched = 0;
        for (int y = 0; y < from->height(); ++y)
            for (int x = 0; x < from->width(); ++x)
                if (qGray(from->pixel(x, y)) < 128) {
                    ++ink;
                    matched += inkNear(*to, x, y);
                }
        // More than 2000 dark pixels keeps a blank page from passing trivially.
        QVERIFY(ink > 2000);
        QVERIFY2(matched > ink * 99 / 100, qPrintable(QStringLiteral("%1 of %2").arg(matched).arg(ink)));
    }
    // Setting QN_REPORT_OUT keeps a copy of the file in that directory for inspection.
    if (const QByteArray keep = qgetenv("QN_REPORT_OUT"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + QStringLiteral("/list.pdf"));
}

void TestReportEngine::xlsxExport()
{
    auto d0 = People(kFive);
    const TPreparedReport r = TReportEngine::Prepare(ListTemplate(), Data(d0.get()));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("名单.xlsx"));
    ReportExport::ToXlsx(r, xlsx);
    // No .part file is left next to the result.
    QVERIFY(!QFile::exists(xlsx + QStringLiteral(".part")));
    // An .xlsx file is a zip archive; unzip -p prints the first sheet's XML.
    const QString sheet = Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    // Title, header, five rows, summary: one sheet row each; page footers are left out.
    QCOMPARE(sheet.count(QStringLiteral("<row ")), 8);
    QVERIFY(!sheet.contains(QStringLiteral("第1页")));
    // Values in cells: names as text, amounts and line numbers as numbers.
    QVERIFY2(InOrder(sheet, {"姓名", "应缴款", "张三", "<v>1280</v>", "李四", "<v>1280.5</v>", "孙七", "<v>0</v>",
                             "合计", "<v>3920.5</v>"}),
             qPrintable(sheet.left(3000)));
    // The first data row is sheet row 3, after the title and header. Its line number 1 is stored
    // as a number in column A, with or without a style attribute.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"A3\" s=\"0\"><v>1</v>")) || sheet.contains(QStringLiteral("<c r=\"A3\"><v>1</v>")));
    QVERIFY(sheet.contains(QStringLiteral("r=\"C3\"")));
}

void TestReportEngine::rtfExport()
{
    auto d0 = People(kFive);
    const TPreparedReport r = TReportEngine::Prepare(ListTemplate(), Data(d0.get()));
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("名单.rtf"));
    ReportExport::ToRtf(r, rtf);
    QFile f(rtf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // An RTF file begins with {\rtf1.
    QVERIFY(raw.startsWith("{\\rtf1"));
    QVERIFY(raw.contains("\\u24352?")); // 张
    for (char c : raw)
        QVERIFY(uchar(c) < 0x80); // everything beyond ASCII goes out as escapes
    // unrtf's stock text output prints "?" for every \u character; its configuration gains
    // the line that prints them as numeric references, decoded here.
    QDir conf(dir.filePath(QStringLiteral("unrtf")));
    // A private configuration directory for unrtf, passed with -P.
    QVERIFY(conf.mkpath(QStringLiteral(".")));
    QFile stock(QStringLiteral("/usr/share/unrtf/text.conf"));
    QVERIFY(stock.open(QIODevice::ReadOnly));
    QFile own(conf.filePath(QStringLiteral("text.conf")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // The stock text configuration plus a unisymbol_print entry that prints each Unicode character
    // as &#N;.
    own.write(stock.readAll() + "unisymbol_print\n\t&#%;\n");
    own.close();
    QString text = Run(QStringLiteral("unrtf"), {QStringLiteral("-P"), conf.path(), QStringLiteral("--text"), rtf});
    static const QRegularExpression ref(QStringLiteral("&#(\\d+);"));
    // Replaces the first reference on each pass until none remain; each search starts again from
    // the beginning of the changed text.
    for (auto m = ref.match(text); m.hasMatch(); m = ref.match(text))
        text.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
    // The page footer prints too, since five rows fit on one page.
    QVERIFY2(InOrder(text, {"杭州钱塘假日国际旅行社 报名名单", "姓名", "张三", "1280", "孙七", "合计", "3920.5", "第1页 共1页"}),
             qPrintable(text));
    if (const QByteArray keep = qgetenv("QN_REPORT_OUT"); !keep.isEmpty())
        QFile::copy(rtf, QString::fromLocal8Bit(keep) + QStringLiteral("/list.rtf"));
}

void TestReportEngine::jpegExport()
{
    QList<Person> rows = kFive;
    for (int i = 0; i < 40; ++i)
        rows.append({"周八", "T003", 99, "2026-06-01 00:00:00"});
    auto d0 = People(rows);
    TReportTemplate t = ListTemplate();
    // Landscape A4 is 297 by 210 mm.
    t.pages[0].orientation = QPageLayout::Landscape;
    const TPreparedReport r = TReportEngine::Prepare(t, Data(d0.get()));
    QVERIFY(r.PageCount() >= 2);
    QTemporaryDir dir;
    // At 100 dots per inch, 297 mm gives qRound(1169.3) = 1169 pixels and 210 mm gives 827, as the
    // checks below expect.
    const QStringList files = ReportExport::ToJpeg(r, dir.filePath(QStringLiteral("名单.jpg")), 100);
    QCOMPARE(files.size(), r.PageCount());
    // Each page gets _N before the extension, with N counting from 1.
    QCOMPARE(QFileInfo(files[1]).fileName(), QStringLiteral("名单_2.jpg"));
    for (const QString &file : files) {
        QImageReader reader(file);
        // The format is read from the content, not from the name.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage img = reader.read();
        QCOMPARE(img.size(), QSize(qRound(297 / 25.4 * 100), qRound(210 / 25.4 * 100)));
        // The image records 100 dots per inch in its metadata: dots per metre times 0.0254.
        QCOMPARE(qRound(img.dotsPerMeterX() * 0.0254), 100);
    }
    if (const QByteArray keep = qgetenv("QN_REPORT_OUT"); !keep.isEmpty())
        QFile::copy(files[0], QString::fromLocal8Bit(keep) + QStringLiteral("/list-1.jpg"));
}

void TestReportEngine::drawsAtAnyScale()
{
    // The same page drawn small and large keeps its ink in the same place.
    auto d0 = People(kFive);
    const TPreparedReport r = TReportEngine::Prepare(ListTemplate(), Data(d0.get()));
    auto render = [&](int width) {
        // The height keeps the 297:210 ratio, so 420 wide gives 594 high.
        QImage img(width, qRound(width * 297.0 / 210), QImage::Format_RGB32);
        // Gray behind the page, so the check at (2,2) shows whether the page painted its paper.
        img.fill(Qt::gray);
        QPainter p(&img);
        r.DrawPage(0, p, QRectF(0, 0, img.width(), img.height()));
        return img;
    };
    const QImage small = render(420);
    // Four times as wide, so each small pixel maps to a 4x4 block in the large image.
    const QImage large = render(1680);
    QCOMPARE(small.pixelColor(2, 2), QColor(Qt::white)); // paper, not the gray behind it
    int darkSmall = 0, agree = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            if (qGray(small.pixel(x, y)) < 128) {
                ++darkSmall;
                // For each dark small pixel, its block in the large image is searched for ink at
                // the looser threshold of 160.
                int dark = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        dark += qGray(large.pixel(x * 4 + dx, y * 4 + dy)) < 160;
                agree += dark > 0;
            }
    // At least 500 dark pixels, so an empty drawing cannot pass, and 90% of them must agree.
    QVERIFY(darkSmall > 500);
    QVERIFY2(agree > darkSmall * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(agree).arg(darkSmall)));
    if (const QByteArray keep = qgetenv("QN_REPORT_OUT"); !keep.isEmpty())
        large.save(QString::fromLocal8Bit(keep) + QStringLiteral("/list-large.png"));
}

void TestReportEngine::alignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("text");
    QTest::newRow("centred line") << int(TRptHAlign::Center) << QStringLiteral("杭州西湖三日游");
    QTest::newRow("line set right") << int(TRptHAlign::Right) << QStringLiteral("1280.50");
    QTest::newRow("centred lines") << int(TRptHAlign::Center) << QStringLiteral("上海出发\n杭州西湖三日游");
    // Page numbers check that alignment uses the width of the text after substitution, not the raw
    // expression.
    QTest::newRow("page numbers set right") << int(TRptHAlign::Right) << QStringLiteral("第[Page]页 共[TotalPages]页");
}

void TestReportEngine::alignment()
{
    // Where the ink of an aligned text lands in its box, drawn at 8 pixels a millimetre.
    QFETCH(int, align);
    QFETCH(QString, text);
    // A 120 mm box starting at x=20, with no wrapping, so each line's width decides its place.
    TRptObject o = Text(20, 0, 120, 20, text);
    o.hAlign = TRptHAlign(align);
    o.wordWrap = false;
    // No data set is needed, since the report title band prints once.
    const TPreparedReport r = TReportEngine::Prepare(OnePage({Band(TRptBandKind::ReportTitle, 20, {o})}), Data(nullptr));
    const QRectF box = r.Page(0).bands[0].items[0].rect;
    // 8 pixels a millimetre gives sub-millimetre precision for the 1 mm tolerance.
    constexpr double kPx = 8;
    const QSizeF paper = r.PageSize(0);
    QImage img(qRound(paper.width() * kPx), qRound(paper.height() * kPx), QImage::Format_RGB32);
    {
        QPainter p(&img);
        r.DrawPage(0, p, QRectF(0, 0, img.width(), img.height()));
    }
    int left = img.width(), right = -1;
    // Only pixel rows inside the box are scanned, so ink elsewhere on the page is ignored.
    for (int y = int(box.top() * kPx); y < int(box.bottom() * kPx); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY(right > left);
    // right+1 turns the last dark pixel's index into its right edge.
    const double inkLeft = left / kPx, inkRight = (right + 1) / kPx;
    // Centred ink must have its middle within 1 mm of the box centre; with several lines, the
    // widest line sets the extremes. Right-aligned ink must end within 1 mm of the box's right
    // edge less the padding.
    if (o.hAlign == TRptHAlign::Center)
        QVERIFY2(std::abs((inkLeft + inkRight) / 2 - box.center().x()) < 1,
                 qPrintable(QStringLiteral("ink %1..%2 mm, box %3..%4").arg(inkLeft).arg(inkRight).arg(box.left()).arg(box.right())));
    else
        QVERIFY2(std::abs(inkRight - (box.right() - ReportText::kPadX)) < 1,
                 qPrintable(QStringLiteral("ink ends at %1 mm, box at %2").arg(inkRight).arg(box.right())));
}

QTEST_MAIN(TestReportEngine)
#include "test_reportengine.moc"

// The grid's exports: the .xlsx read back from its sheet XML, the HTML page with
// hostile texts, the questions and messages, and the cursor put back afterwards.
#include "GridFixture.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "ui/GridExport.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace GridFixture;

namespace {

// Runs "unzip -p", which writes the member to stdout, and returns whatever was printed. The result
// is empty when the member or the tool is missing.
QByteArray Unzip(const QString &file, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// The sheet's rows as texts; a cell holding anything but text (shared or inline) is an error.
QList<QStringList> ReadSheet(const QString &file, QString *error)
{
    // Shared strings are collected in document order, so the index in a cell's <v> selects from
    // this list. Reading with IncludeChildElements joins the rich-text runs of one <si> into a
    // single string.
    QStringList shared;
    QXmlStreamReader strings(Unzip(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);

    QList<QStringList> rows;
    QXmlStreamReader sheet(Unzip(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    // type holds the t attribute of the most recent <c>, and the <v> inside that cell checks it.
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == QLatin1String("row")) {
            rows.append(QStringList());
        } else if (sheet.name() == QLatin1String("c")) {
            // A cell without a value is an empty text.
            type = sheet.attributes().value(QLatin1String("t")).toString();
            // The placeholder means an empty cell still takes a column. A following <v> or <is>
            // overwrites this last entry.
            rows.last() << QString();
        } else if (sheet.name() == QLatin1String("v")) {
            // A non-text cell records the error but is still filled from the shared list. error
            // must not be null, and a later error overwrites an earlier one.
            if (type != QLatin1String("s"))
                *error = QStringLiteral("a cell of row %1 is not text").arg(rows.size());
            // QStringList::value returns an empty string when the index is out of range, so a bad
            // index reads as an empty cell.
            rows.last().last() = shared.value(sheet.readElementText().toInt());
        } else if (sheet.name() == QLatin1String("is")) {
            rows.last().last() = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // An XML parse error replaces any cell error recorded earlier.
    if (sheet.hasError())
        *error = sheet.errorString();
    return rows;
}

// "&amp;" is replaced last so that escaped entities come back only one level. For example,
// "&amp;lt;" becomes "&lt;", not "<".
QString Unescape(QString s)
{
    return s.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// An export that fails at a given row.
class TFailingExport : public TGridExport {
public:
    // Row calls are counted from 1, and Header is not counted. With failAt 2 the exception is
    // thrown on the second data row.
    explicit TFailingExport(int failAt) : m_failAt(failAt) {}
    void Header(const QStringList &) override {}
    void Row(const QStringList &) override
    {
        if (++m_rows == m_failAt)
            throw Exception(QStringLiteral("disk full"));
    }
    void Finish() override {}

private:
    int m_failAt;
    int m_rows = 0;
};

} // namespace

class TestGridExport : public QObject {
    Q_OBJECT
private:
    // One temporary directory serves every test function and is removed with the object. Files
    // from earlier tests stay, so each test writes under its own name.
    QTemporaryDir m_dir;
    QList<QUrl> m_opened;
    // This is what the fake opener returns; init resets it to true before each test function.
    bool m_openSucceeds = true;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // 目的地 moved to the front and 始发地 hidden: what the user sees is what is exported.
    void Arrange(TqnGridcx &grid)
    {
        // The column indexes apply after the move. Once 目的地 is at 0, 始发地 has moved to index 2, and
        // that is the column hidden. This gives the expected header 目的地, 编号, 天数, 说明.
        grid.MoveColumn(2, 0);
        grid.SetColumnVisible(2, false);
    }

private Q_SLOTS:
    void initTestCase()
    {
        LogIn(QStringLiteral("sa"));
        // The opener is replaced so no application is started. Each URL the export asks to open is
        // recorded, and the stored flag is returned as the result.
        SetExportOpener([this](const QUrl &url) {
            m_opened << url;
            return m_openSucceeds;
        });
    }
    void init()
    {
        m_opened.clear();
        m_openSucceeds = true;
    }

    void xlsxHoldsTheVisibleColumnsAsText()
    {
        // "007" and "1e5" would lose the zeros or become numbers if written as numeric cells,
        // which ReadSheet would report as an error.
        auto ds = Routes({{1, QStringLiteral("杭州"), QStringLiteral("007"), 5, QStringLiteral("a & <b>")},
                          {2, QStringLiteral("上海"), QStringLiteral("1e5"), 12, QString()}});
        // The cursor is moved to record 2 before the export, so the checks afterwards show it was
        // put back.
        ds->SetRecNo(2);
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        Arrange(grid);
        Modal::Script script;
        // The answer has no extension, and the export writes routes.xlsx. No message may be shown
        // on success.
        script.fileAnswers << Path(QStringLiteral("routes"));
        grid.ExportToExcel();

        const QString file = Path(QStringLiteral("routes.xlsx"));
        QCOMPARE(script.Messages(), QStringList());
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(file)});
        QString error;
        const QList<QStringList> rows = ReadSheet(file, &error);
        QCOMPARE(error, QString());
        QCOMPARE(rows, (QList<QStringList>{
                           {QStringLiteral("目的地"), QStringLiteral("编号"), QStringLiteral("天数"), QStringLiteral("说明")},
                           {QStringLiteral("007"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("a & <b>")},
                           {QStringLiteral("1e5"), QStringLiteral("2"), QStringLiteral("12"), QString()}}));
        // Every cell of the sheet, also the ones the user fills later, takes text.
        QVERIFY(Unzip(file, QStringLiteral("xl/styles.xml")).contains("numFmtId=\"49\""));
        // The cursor is back on record 2, controls are enabled, and no ".part" file is left beside
        // the workbook.
        QCOMPARE(ds->RecNo(), 2);
        QVERIFY(!ds->ControlsDisabled());
        QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
    }

    void xlsxOfAnEmptyResultHasTheHeaderOnly()
    {
        // Without Arrange all five columns are exported, so the sheet holds a single header row of
        // five cells.
        auto ds = Routes({});
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        Modal::Script script;
        script.fileAnswers << Path(QStringLiteral("empty.xlsx"));
        grid.ExportToExcel();
        QString error;
        const QList<QStringList> rows = ReadSheet(Path(QStringLiteral("empty.xlsx")), &error);
        QCOMPARE(error, QString());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].size(), 5);
    }

    void xlsxFailures_data()
    {
        // The file and the system's reason for what failed; "Excel 没有正确安装!" only when
        // no application opens the written workbook.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prepare"); // "dir": a folder of that name; "ro": a read-only file
        QTest::addColumn<bool>("openSucceeds");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("fileLeft");
        // The reasons come from strerror, so the expected text matches the system's own message in
        // its locale.
        QTest::newRow("folder missing") << QStringLiteral("missing/x.xlsx") << QString() << true
                                        << QString::fromLocal8Bit(std::strerror(ENOENT)) << false;
        QTest::newRow("target is a folder") << QStringLiteral("folder.xlsx") << QStringLiteral("dir") << true
                                            << QString::fromLocal8Bit(std::strerror(EISDIR)) << true;
        // root ignores permission bits, so the read-only case is added only for another user.
        if (geteuid() != 0)
            QTest::newRow("read-only target") << QStringLiteral("locked.xlsx") << QStringLiteral("ro") << true
                                              << QString::fromLocal8Bit(std::strerror(EACCES)) << true;
        // An empty reason selects the "Excel 没有正确安装!" message; the workbook itself is written and
        // stays.
        QTest::newRow("no application") << QStringLiteral("unopened.xlsx") << QString() << false << QString()
                                        << true;
    }
    void xlsxFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, prepare);
        QFETCH(bool, openSucceeds);
        QFETCH(QString, reason);
        QFETCH(bool, fileLeft);
        m_openSucceeds = openSucceeds;
        // "dir" puts a folder exactly where the workbook should go.
        if (prepare == QLatin1String("dir"))
            QVERIFY(QDir().mkpath(Path(name)));
        QByteArray before;
        if (prepare == QLatin1String("ro")) {
            QFile f(Path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the user's own workbook");
            f.close();
            // The file is left readable by its owner only. before keeps its content so the test
            // can check it was not overwritten.
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner));
            before = "the user's own workbook";
        }
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        Modal::Script script;
        script.fileAnswers << Path(name);
        grid.ExportToExcel();
        // Every failure shows one critical message: either the file path with the system reason,
        // or the Excel message when opening failed.
        const QString expected = reason.isEmpty()
                                     ? QStringLiteral("Excel 没有正确安装!")
                                     : QStringLiteral("无法写入文件 \"%1\": %2").arg(Path(name), reason);
        QCOMPARE(script.Messages(), QStringList{expected});
        QCOMPARE(script.shown.last().icon, Modal::Icon::Critical);
        if (!before.isEmpty()) {
            QFile f(Path(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        // fileLeft is false only when the folder was missing. A folder or file that existed
        // beforehand, or a written workbook, remains.
        QCOMPARE(QFile::exists(Path(name)), fileLeft);
        QVERIFY(!QFile::exists(Path(name) + QStringLiteral(".part")));
    }

    // No file answer is queued here. The export must stop after the single file dialog, having
    // opened nothing.
    void cancelledFileDialogDoesNothing_data()
    {
        QTest::addColumn<bool>("excel");
        QTest::newRow("excel") << true;
        QTest::newRow("html") << false;
    }
    void cancelledFileDialogDoesNothing()
    {
        QFETCH(bool, excel);
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        Modal::Script script;
        excel ? grid.ExportToExcel() : grid.ExportToHtml();
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown[0].kind, QStringLiteral("file"));
        // For a file dialog, the recorded text is the filter offered.
        QCOMPARE(script.shown[0].text, excel ? QStringLiteral("Excel 文档(*.xlsx)") : QStringLiteral("网页文件(*.htm *.html)"));
        QVERIFY(m_opened.isEmpty());
    }

    void htmlKeepsHostileTextsInTheirCells()
    {
        // Each hostile text is placed in column 1 of one row and in column 4 of the mirrored row.
        const QStringList hostile = {QStringLiteral("<script>alert(1)</script>"), QStringLiteral("A & B &amp;"),
                                     QStringLiteral("\"q\" 'a'"), QStringLiteral("</td></tr></table>"),
                                     QStringLiteral("€ 旅游")};
        QList<QVariantList> rows;
        // The row fields are: id, 始发地 (the hostile text), 目的地, 天数 (the index) and 说明 (the mirrored
        // text).
        for (int i = 0; i < hostile.size(); ++i)
            rows.append({i + 1, hostile[i], QStringLiteral("北京"), i, hostile[hostile.size() - 1 - i]});
        auto ds = Routes(rows);
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        Modal::Script script;
        script.fileAnswers << Path(QStringLiteral("page"));
        grid.ExportToHtml();

        QFile f(Path(QStringLiteral("page.html")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Lines end in CRLF. Splitting leaves an empty entry after the final CRLF, which
        // removeLast drops.
        QVERIFY(bytes.endsWith("</html>\r\n"));
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();
        const QStringList head = {QStringLiteral("<html>"), QStringLiteral("<head>"), QStringLiteral("<meta charset=\"utf-8\">"),
                                  QStringLiteral("<title></title>"), QStringLiteral("</head>"), QStringLiteral("<body>"),
                                  QStringLiteral("<table>")};
        const QStringList tail = {QStringLiteral("</table>"), QStringLiteral("</body>"), QStringLiteral("</html>")};
        QCOMPARE(lines.mid(0, head.size()), head);
        QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
        // One <tr>, five cells and </tr> per row, the header first; no markup inside a cell.
        const QStringList body = lines.mid(head.size(), lines.size() - head.size() - tail.size());
        // Each row takes seven lines: <tr>, five cells and </tr>. With the header plus five rows
        // that is 42 lines.
        QCOMPARE(body.size(), (hostile.size() + 1) * 7);
        // Every cell ends in &nbsp;, which the pattern removes. [^<>] rejects any raw angle
        // bracket, so markup in the data cannot leave its cell.
        static const QRegularExpression cell(QStringLiteral("^<td nowrap>([^<>]*)&nbsp;</td>$"));
        QList<QStringList> table;
        for (int i = 0; i < body.size(); ++i) {
            const int at = i % 7;
            if (at == 0) {
                QCOMPARE(body[i], QStringLiteral("<tr>"));
                table.append(QStringList());
            } else if (at == 6) {
                QCOMPARE(body[i], QStringLiteral("</tr>"));
            } else {
                const QRegularExpressionMatch m = cell.match(body[i]);
                QVERIFY2(m.hasMatch(), qPrintable(body[i]));
                // Once unescaped, the cell text must equal the original data exactly.
                table.last() << Unescape(m.captured(1));
            }
        }
        QCOMPARE(table[0], (QStringList{QStringLiteral("编号"), QStringLiteral("始发地"), QStringLiteral("目的地"),
                                        QStringLiteral("天数"), QStringLiteral("说明")}));
        for (int i = 0; i < hostile.size(); ++i) {
            QCOMPARE(table[i + 1][1], hostile[i]);
            QCOMPARE(table[i + 1][4], hostile[hostile.size() - 1 - i]);
        }
    }

    void htmlAsksToOpen_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("answer");
        // Ok opens the page and Cancel does not. The empty result still asks the question and
        // still writes the header row.
        QTest::newRow("three rows, open") << 3 << int(QMessageBox::Ok);
        QTest::newRow("three rows, not now") << 3 << int(QMessageBox::Cancel);
        QTest::newRow("empty result") << 0 << int(QMessageBox::Ok);
    }
    void htmlAsksToOpen()
    {
        QFETCH(int, rows);
        QFETCH(int, answer);
        auto ds = Routes(ThreeRoutes().mid(0, rows));
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        Modal::Script script;
        script.fileAnswers << Path(QStringLiteral("ask.htm"));
        script.messageAnswers << Modal::Button(answer);
        grid.ExportToHtml();
        QCOMPARE(script.Messages(),
                 QStringList{QStringLiteral("\r\n导出成功, 共 %1 条记录,是否现在就打开?    ").arg(rows)});
        QCOMPARE(script.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        const QUrl file = QUrl::fromLocalFile(Path(QStringLiteral("ask.htm")));
        QCOMPARE(m_opened, answer == QMessageBox::Ok ? QList<QUrl>{file} : QList<QUrl>{});
        QFile f(file.toLocalFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // There is one <tr> per record plus one for the header.
        QCOMPARE(f.readAll().count("<tr>"), rows + 1);
    }

    void cursorComesBackAfterAFailure()
    {
        auto ds = Routes(ThreeRoutes());
        ds->SetRecNo(2);
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        TFailingExport failing(2);
        // Export is called directly with the failing sink, and the exception must reach the
        // caller.
        QVERIFY_THROWS_EXCEPTION(Exception, grid.Export(failing));
        QCOMPARE(ds->RecNo(), 2);
        QVERIFY(!ds->ControlsDisabled());
        // RecNo counts from 1 and view rows from 0, so record 2 is row 1. The grid's current row
        // must be back there after the failure.
        QCOMPARE(grid.View()->currentIndex().row(), 1);
    }

    void htmlIntoAMissingFolderFails()
    {
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        Modal::Script script;
        script.fileAnswers << Path(QStringLiteral("missing/page.html"));
        grid.ExportToHtml();
        // The file and the reason, and no question about opening what was not written.
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY(script.Messages()[0].startsWith(
            QStringLiteral("无法写入文件 \"%1\": ").arg(Path(QStringLiteral("missing/page.html")))));
        // A fresh data set starts on record 1, and the failed HTML export leaves it there.
        QCOMPARE(ds->RecNo(), 1);
    }
};

QTEST_MAIN(TestGridExport)
#include "test_gridexport.moc"

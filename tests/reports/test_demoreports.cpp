// The ready-made templates of the demo database: stored intact on each engine, and laid
// out over the demo data the way the list screens hand it over.
#include "TestDb.h"
#include "bizobjs/bizobjs.h"
#include "data/RecordSets.h"
#include "platform/DataSet.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "services/Company.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One demo report: its Id in the report table, the GrpId expected there, its template file under
// the build folder, the query whose result is handed over as d0, and the least number of pages
// expected.
struct Demo {
    int id;
    int group;
    const char *file;
    QString query; // what the printing screen holds as d0
    int minPages;
};

QList<Demo> Demos()
{
    // The sign-up query is BaomingKind.searchPrefix followed by an ordering on group number and
    // then Id, so each group's rows come together for the group bands that signUpTotals counts.
    const QString signUps = QString::fromUtf8(BaomingKind.searchPrefix) + QStringLiteral("order by t.TuanduiBianhao, baoming.Id");
    return {
        {1, 2, "route-list.fr3", QStringLiteral("select * from xianlu"), 1},
        {2, 3, "route-sheet.fr3", QStringLiteral("select * from xianlu where Id=1"), 1},
        {3, 4, "tourgroup-list.fr3", QStringLiteral("select * from tuandui"), 1},
        {4, 25, "signup-list.fr3", signUps, 2},
        {5, 9, "customer-list.fr3", QStringLiteral("select * from gerenkehu"), 1},
    };
}

// Returns empty bytes when the file cannot be opened; storedIntact turns that into a failure that
// names the file.
QByteArray TemplateFile(const char *name)
{
    QFile f(QStringLiteral(QN_BUILD_DIR "/db/reports/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDemoReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Builds a fresh test database before any test runs, and loads CurrentCompany, whose
        // fields laidOverDemoData expects to find on the first page.
        TestDb::Fresh(true);
        CurrentCompany.Load();
    }
    void storedIntact();
    void laidOverDemoData();
    void signUpTotals();
};

void TestDemoReports::storedIntact()
{
    for (const Demo &d : Demos()) {
        TRecordSet rs;
        // Open returns the row count, which must be exactly one report row.
        QCOMPARE(rs.Open(QStringLiteral("select GrpId, Title, Fr3File from report where Id=:Id"), {DBParam("Id", d.id)}), 1);
        QCOMPARE(rs.DataSet()->FieldByName(QStringLiteral("GrpId"))->AsInteger(), d.group);
        const QByteArray stored = rs.DataSet()->FieldByName(QStringLiteral("Fr3File"))->AsBytes();
        const QByteArray file = TemplateFile(d.file);
        QVERIFY2(!file.isEmpty(), d.file);
        QVERIFY2(stored == file, d.file); // the demo script is in step with the template files
        const TReportTemplate t = TReportTemplate::FromBytes(stored);
        // The Title column must equal the title parsed from the stored template bytes.
        QCOMPARE(rs.DataSet()->FieldByName(QStringLiteral("Title"))->AsString(), t.title);
    }
}

void TestDemoReports::laidOverDemoData()
{
    QTemporaryDir dir;
    // When QN_REPORT_OUT is set, each prepared report is also written to that folder as a PDF.
    const QByteArray keep = qgetenv("QN_REPORT_OUT");
    for (const Demo &d : Demos()) {
        TRecordSet rs;
        QCOMPARE(rs.Open(QStringLiteral("select Fr3File from report where Id=:Id"), {DBParam("Id", d.id)}), 1);
        const TReportTemplate t = TReportTemplate::FromBytes(rs.DataSet()->Field(0)->AsBytes());
        TQuerySet q;
        const int rows = q.Open(d.query);
        QVERIFY(rows > 0);
        TReportData data;
        data.dataSets.insert(QStringLiteral("d0"), q.Query());
        data.variables.Add(QStringLiteral("u_Company"), CurrentCompany.CompanyName);
        data.variables.Add(QStringLiteral("u_Tel"), CurrentCompany.Tel);
        data.variables.Add(QStringLiteral("u_Fax"), CurrentCompany.Fax);
        data.variables.Add(QStringLiteral("u_Address"), CurrentCompany.Address);
        data.variables.Add(QStringLiteral("u_Zip"), CurrentCompany.Zip);
        data.variables.Add(QStringLiteral("u_Operator"), QStringLiteral("sa"));
        // A fixed print time makes the printed date on the page known for the check below.
        data.printTime = QDateTime(QDate(2026, 5, 1), QTime(10, 0));
        const TPreparedReport r = TReportEngine::Prepare(t, data);
        QVERIFY2(r.PageCount() >= d.minPages, d.file);
        const QString first = r.PageText(0);
        // The footer text is built with the final page count, so pagination must already be
        // complete.
        for (const QString &part : {CurrentCompany.CompanyName, CurrentCompany.Address, CurrentCompany.Tel,
                                    QStringLiteral("打印日期: 2026-05-01"),
                                    QStringLiteral("第 1 页  共 %1 页").arg(r.PageCount())})
            QVERIFY2(first.contains(part), qPrintable(QStringLiteral("%1: %2 missing").arg(d.file, part)));
        QVERIFY2(!first.contains(u'['), qPrintable(first)); // every expression resolved
        // PDFs are written only when the engine is not PostgreSQL.
        if (!keep.isEmpty() && !TestDb::IsPostgres()) {
            const QString base = QString::fromLocal8Bit(keep) + u'/' + QString::fromLatin1(d.file).chopped(4);
            ReportExport::ToPdf(r, base + QStringLiteral(".pdf"));
        }
    }
}

void TestDemoReports::signUpTotals()
{
    // Index 3 is the sign-up report, Id 4.
    const Demo d = Demos()[3];
    TRecordSet rs;
    rs.Open(QStringLiteral("select Fr3File from report where Id=4"));
    const TReportTemplate t = TReportTemplate::FromBytes(rs.DataSet()->Field(0)->AsBytes());
    TQuerySet q;
    const int rows = q.Open(d.query);
    TRecordSet sums;
    // Totals computed in SQL on their own: the number of distinct groups and the sum of
    // YingjiaoKuan over all sign-ups joined to their groups.
    sums.Open(QStringLiteral("select count(distinct TuanduiId), sum(YingjiaoKuan) from baoming b, tuandui t where b.TuanduiId=t.Id"));
    const int groups = sums.DataSet()->Field(0)->AsInteger();
    const double total = sums.DataSet()->Field(1)->AsFloat();
    TReportData data;
    data.dataSets.insert(QStringLiteral("d0"), q.Query());
    const TPreparedReport r = TReportEngine::Prepare(t, data);
    // Counts band kinds over every page; each group must give one header and one footer, and each
    // row one master-data band.
    int headers = 0, footers = 0, dataRows = 0;
    QString all;
    for (int p = 0; p < r.PageCount(); ++p) {
        for (const TPreparedBand &b : r.Page(p).bands) {
            const TRptBandKind k = r.BandOf(p, b).kind;
            headers += k == TRptBandKind::GroupHeader;
            footers += k == TRptBandKind::GroupFooter;
            dataRows += k == TRptBandKind::MasterData;
        }
        all += r.PageText(p) + u'\n';
    }
    QCOMPARE(headers, groups);
    QCOMPARE(footers, groups);
    QCOMPARE(dataRows, rows);
    // The summary line uses the row count and the SQL total formatted with the pattern "#,##0.00".
    const QString summary = QStringLiteral("合计: %1 人    应缴款 %2 元").arg(rows).arg(ReportFormat::Number(total, QStringLiteral("#,##0.00")));
    // On failure, the message shows the last 300 characters of the text.
    QVERIFY2(all.contains(summary), qPrintable(all.right(300)));
}

QTEST_MAIN(TestDemoReports)
#include "test_demoreports.moc"

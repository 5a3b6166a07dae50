// The error report: its text, the version names, and posting it to a real HTTP server
// on 127.0.0.1 (the endpoint is [support] FeedbackUrl of cfg.ini beside the test program).
#include "HttpTestServer.h"
#include "app/Product.h"
#include "platform/GbkText.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "services/Company.h"
#include "services/Configer.h"
#include "support/Bugger.h"
#include "ui/Application.h"
#include "ui/qnCtrls.h"
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Writes the endpoint into the cfg.ini that the code under test reads, so each test controls where
// reports are posted.
void SetFeedbackUrl(const QString &url)
{
    TIniFile(ConfigFileName()).WriteString(QStringLiteral("support"), QStringLiteral("FeedbackUrl"), url);
}
} // namespace

class TestBugger : public QObject {
    Q_OBJECT
    HttpTestServer m_server;

private Q_SLOTS:
    void initTestCase()
    {
        // The product texts, the build and the company are globals that the report lines read, so
        // they are set once for all tests.
        SetProductTexts();
        ProductBuild = QStringLiteral("(Build120604)");
        CurrentCompany.CompanyName = QStringLiteral("澜岳国际旅行社");
    }
    void init()
    {
        // The file is removed first so that each test starts from an ini holding only the
        // FeedbackUrl for the test server, with nothing left over from an earlier test.
        QFile::remove(ConfigFileName());
        SetFeedbackUrl(m_server.Url(QStringLiteral("/report")));
    }
    void cleanupTestCase() { QFile::remove(ConfigFileName()); }

    void labelsArePaddedToNineteenGbkBytes_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("padded");
        // Padding counts GBK bytes, and the full-width colon takes 2 of them: "ProductName：" is
        // 11+2=13 bytes, so 6 spaces follow; "OS：" is 2+2=4 bytes, so 15 follow;
        // "ExceptionDescribe：" is already 19 bytes and gets none.
        QTest::newRow("ProductName") << "ProductName：" << "ProductName：      ";
        QTest::newRow("OS") << "OS：" << "OS：               ";
        QTest::newRow("full") << "ExceptionDescribe：" << "ExceptionDescribe：";
    }
    void labelsArePaddedToNineteenGbkBytes()
    {
        QFETCH(QString, label);
        QFETCH(QString, padded);
        QCOMPARE(PadReportLabel(label), padded);
        QCOMPARE(ToGbk(padded).size(), 19);
    }

    void reportText()
    {
        const QStringList lines = BugReportLines(QStringLiteral("no such table: xianlu\r\nselect * from xianlu"),
                                                 QStringLiteral("TXianluList_Frm"));
        // There are 26 lines. The OS line (4) and the time line (10) depend on the machine and the
        // moment, so they are copied from the result and then checked by pattern below.
        QCOMPARE(lines.size(), 26);
        const QString equals(41, u'='), hyphens(41, u'-');
        const QStringList fixed{
            "运行期异常：", equals, "ProductName：      澜岳旅行社管理系统",
            "ProductVersion：   网络版 1.01.130119 (Build120604)", lines[4],
            "CompanyName：      澜岳国际旅行社",
            // Raised while no form is active.
            "ActiveForm：       ", "ActiveControl：    ", "ExceptionClass：   TXianluList_Frm",
            "ExceptionDescribe：no such table: xianlu\r\nselect * from xianlu", lines[10], equals, "",
            "请您选择描述以下问题：", hyphens, "1.出现以异常时,您曾做过哪些操作?", "2.您认为是什么原因导致此异常的发生?",
            "3.此异常是否经常发生,是否有规律性?", "4.以及其他您需要描述的问题：", "",
            "请留下联系方式,以便我们能及时与您联系并请教：", hyphens, "电话：", "电子邮件：", "QQ：", "MSN："};
        QCOMPARE(lines, fixed);
        QVERIFY(lines[4].startsWith(QStringLiteral("OS：               ")));
        // The time follows the padded label as yyyy-MM-dd hh:mm:ss.
        QVERIFY(QRegularExpression(QStringLiteral("^ExceptionTime：    \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(lines[10]).hasMatch());
    }

    void versionNames_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("name");
        // Platform 1 names depend on the minor number under major 4, and platform 2 names on major
        // and minor together; any other platform gives an empty name.
        QTest::newRow("3.1") << 0 << 3 << 10 << "Windows 3.1";
        QTest::newRow("95") << 1 << 4 << 0 << "Windows 95";
        QTest::newRow("98") << 1 << 4 << 10 << "Windows 98";
        QTest::newRow("ME") << 1 << 4 << 90 << "Windows ME";
        QTest::newRow("9x other") << 1 << 4 << 3 << "Windows 9x Series";
        QTest::newRow("9x unknown") << 1 << 5 << 0 << "Unknown Win32 flatform";
        QTest::newRow("NT 3.51") << 2 << 3 << 51 << "Windows NT 3.51";
        QTest::newRow("NT 3 other") << 2 << 3 << 1 << "Unknown WinNT 3 flatform";
        QTest::newRow("NT 4") << 2 << 4 << 0 << "Windows NT 4.0";
        QTest::newRow("NT 4 other") << 2 << 4 << 1 << "Unknown WinNT 4 flatform";
        QTest::newRow("2000") << 2 << 5 << 0 << "Windows 2000";
        QTest::newRow("XP") << 2 << 5 << 1 << "Windows XP";
        QTest::newRow("2003") << 2 << 5 << 2 << "Windows Server 2003";
        QTest::newRow("LongHorn") << 2 << 6 << 0 << "Windows LongHorn";
        QTest::newRow("6 other") << 2 << 6 << 1 << "Windows .Net Server";
        QTest::newRow("NT unknown") << 2 << 10 << 0 << "Unknown WinNT flatform";
        QTest::newRow("other platform") << 3 << 6 << 1 << "";
    }
    void versionNames()
    {
        QFETCH(int, platform);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, name);
        QCOMPARE(WindowsVersionName(platform, major, minor), name);
    }

    void versionText()
    {
        QCOMPARE(WindowsVersionText(TOsVersion{2, 5, 1, 2600, QStringLiteral("Service Pack 3")}),
                 QStringLiteral("Windows XP Version 5.1 Build 2600.Service Pack 3"));
        QCOMPARE(WindowsVersionText(std::nullopt), QStringLiteral("Unknown"));
        // This system is another platform: the name is empty.
        const std::optional<TOsVersion> here = QueryOsVersion();
        QVERIFY(here);
        // On this host the platform is not one that has a name, so the text starts with the bare "
        // Version ".
        QVERIFY(WindowsVersionText(here).startsWith(QStringLiteral(" Version ")));
    }

    void theReportTravelsAsOneGbkField()
    {
        m_server.body = "ok";
        // The &, = and % in the text would break form encoding if sent raw; the checks below show
        // that the whole text arrives as one percent-encoded Data field.
        const QString text = QStringLiteral("运行期异常：\r\nExceptionDescribe：a&b=c 100%\r\n电话：");
        QString reply;
        QVERIFY(SendReport(text, reply));
        QCOMPARE(reply, QStringLiteral("ok"));
        QCOMPARE(m_server.lastContentType, QByteArray("application/x-www-form-urlencoded"));
        QVERIFY(m_server.lastBody.startsWith("Data="));
        QVERIFY(!m_server.lastBody.mid(5).contains('&'));
        // Decoding what follows "Data=" (5 bytes) gives exactly the GBK bytes of the text.
        QCOMPARE(QByteArray::fromPercentEncoding(m_server.lastBody.mid(5)), ToGbk(text));
    }

    void sendingFromTheDialog_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closed");
        const QString failed = QStringLiteral("对不起,发送失败,请检查网络后重试,") + SupportContactSentence();
        // Only the exact answer "ok" shows the thanks and closes the dialog. Any other text, "OK"
        // included, is shown as it is and the dialog stays open; an empty body or a port with no
        // listener gives the failure sentence.
        QTest::newRow("ok") << QByteArray("ok") << true << QStringLiteral("报告成功！我们会尽快处理并与您联系，谢谢！") << true;
        QTest::newRow("OK") << QByteArray("OK") << true << QStringLiteral("OK") << false;
        QTest::newRow("other text") << QByteArray("服务器维护中") << true << QStringLiteral("服务器维护中") << false;
        QTest::newRow("empty answer") << QByteArray() << true << failed << false;
        QTest::newRow("not listening") << QByteArray("ok") << false << failed << false;
    }
    void sendingFromTheDialog()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, listening);
        QFETCH(QString, message);
        QFETCH(bool, closed);
        m_server.body = answer;
        if (!listening)
            SetFeedbackUrl(QStringLiteral("http://127.0.0.1:%1/report").arg(ClosedPort()));
        Modal::Script script;
        TBuggerFrm report(nullptr, QStringLiteral("磁盘已满"), QStringLiteral("QAction"));
        report.Memo1->appendPlainText(QStringLiteral("电话：0571-88886666"));
        // The request count is taken before OK, to show that one press sends exactly one request.
        const int before = m_server.requests;
        report.OkBtn1Click();
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n") + message + u'\t'});
        QCOMPARE(report.result() == QDialog::Accepted, closed);
        if (listening) {
            QCOMPARE(m_server.requests, before + 1);
            // What the user typed is sent, lines joined by CR LF.
            const QString sent = FromGbk(QByteArray::fromPercentEncoding(m_server.lastBody.mid(5)));
            QVERIFY(sent.contains(QStringLiteral("ExceptionDescribe：磁盘已满\r\n")));
            // The memo lines follow the template, joined by CR LF, so the typed phone line comes
            // right after the MSN line.
            QVERIFY(sent.endsWith(QStringLiteral("MSN：\r\n电话：0571-88886666")));
        }
        // Cancel closes without sending.
        if (!closed) {
            report.CancelBtn1Click();
            QCOMPARE(report.result(), int(QDialog::Rejected));
            // Cancel sends nothing: the count is the same as right after OK.
            QCOMPARE(m_server.requests, before + (listening ? 1 : 0));
        }
    }
};

int main(int argc, char **argv)
{
    // The application object is created before the test object and the dialogs it builds, as Qt
    // widgets require.
    TApplication app(argc, argv);
    TestBugger test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_bugger.moc"

// cfg.ini settings, connection strings, server aliases and the remote lookup.
#include "HttpTestServer.h"
#include "data/Http.h"
#include "platform/GbkText.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "services/Configer.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The tests use the real cfg.ini, which init deletes together with the service file before each
// test. m_home gives the service file a temporary folder through PGSERVICEFILE.
class TestConfiger : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Reads the service file as UTF-8. A missing file gives an empty string, which the tests use
    // to show that nothing was written.
    QString ServiceText()
    {
        QFile f(ServiceFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Gives the raw bytes of cfg.ini, so tests can check its encoding and that secrets do not
    // appear as plain text.
    QByteArray CfgBytes()
    {
        QFile f(ConfigFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Set once before any test runs, so the service file is written into the temporary folder and
    // not into the user's own.
    void initTestCase() { qputenv("PGSERVICEFILE", m_home.filePath(QStringLiteral("pg_service.conf")).toLocal8Bit()); }
    // Removes both files before each test, so no test sees settings saved by another.
    void init()
    {
        QFile::remove(ConfigFileName());
        QFile::remove(ServiceFileName());
    }
    // The temporary folder removes itself when m_home is destroyed; cfg.ini does not, so it is
    // deleted at the end.
    void cleanupTestCase() { QFile::remove(ConfigFileName()); }

    // With no cfg.ini every setting takes its default and no connection string is built.
    // Constructing TConfiger on its own writes no file.
    void defaultsWithoutFile()
    {
        TConfiger c;
        QCOMPARE(c.ProviderIdx, 0);
        QCOMPARE(c.DefaultCon, true);
        QCOMPARE(c.MssqlPort, 5432);
        QVERIFY(!c.SmartConnect);
        QCOMPARE(c.GetConnectionString(), QString());
        QVERIFY(!QFile::exists(ConfigFileName()));
    }

    // The inner block destroys the first object before the second one reads, so the values can
    // only come from the file. The password holds ';' and the path holds non-ASCII letters, spaces
    // and brackets, to show that each survives.
    void saveAndReloadScrambled()
    {
        {
            TConfiger c;
            c.MssqlServer = QStringLiteral("dbsrv");
            c.MssqlPw = QStringLiteral("p@ss;word");
            c.JetFile = QStringLiteral("/数据/旅行社 (备份)/qnlxgl.mdb");
            c.JetPw = QStringLiteral("密码");
            c.ProviderIdx = 1;
            c.DefaultCon = false;
            c.Save();
        }
        TConfiger again;
        QCOMPARE(again.MssqlPw, QStringLiteral("p@ss;word"));
        QCOMPARE(again.JetFile, QStringLiteral("/数据/旅行社 (备份)/qnlxgl.mdb"));
        QCOMPARE(again.JetPw, QStringLiteral("密码"));
        QCOMPARE(again.DefaultCon, false);
        // Booleans are written as 0 or 1 with CRLF line ends. Passwords appear neither as plain
        // text nor as GBK bytes, and the file path is stored in scrambled form.
        const QByteArray raw = CfgBytes();
        QVERIFY(raw.contains("defaultCon=0\r\n"));
        QVERIFY(!raw.contains("p@ss")); // never in plain text
        QVERIFY(!raw.contains(ToGbk(QStringLiteral("密码"))));
        QVERIFY(raw.contains("jetfile=" + ScrambleText(QStringLiteral("/数据/旅行社 (备份)/qnlxgl.mdb"))));
    }

    // Each row gives the provider mode, the DefaultCon flag, the ConnStr that Save must store, and
    // the string GetConnectionString must return. Mode 0 builds a server string, mode 1 a file
    // string, and mode 2 looks the string up over HTTP.
    void connectionStringByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("defaultCon");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("requested");
        const QString jet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database Password=jp;"
                                           "Data Source=/d/f.mdb;Persist Security Info=True");
        const QString server = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=u;Password=pw;"
                                              "Initial Catalog=agency;Data Source=dbsrv;Use Procedure for Prepare=1;"
                                              "Auto Translate=True;Packet Size=4096;Workstation ID=QNLXGL;"
                                              "Use Encryption for Data=False;Tag with column collation when possible=False");
        // The %1 in this string is filled with DefaultDatabasePath() when the expected value is
        // compared.
        const QString def = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=tidewarn;"
                                           "Persist Security Info=True");
        QTest::newRow("server") << 0 << true << server << server;
        QTest::newRow("file") << 1 << false << jet << jet;
        // In file mode with DefaultCon set, Save still stores the built file string, but the
        // returned string points at the default database.
        QTest::newRow("default file ignores the stored string") << 1 << true << jet << def;
        // Mode 2 stores an empty ConnStr. Because DipUrl points at a closed port, its lookup fails
        // and returns an empty string.
        QTest::newRow("lookup stores nothing") << 2 << true << QString() << QString();
        // A mode outside 0 to 2 stores nothing and returns the stored value, which is empty.
        QTest::newRow("unknown mode stores nothing, reads stored") << 7 << true << QString() << QString();
    }
    void connectionStringByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, defaultCon);
        QFETCH(QString, stored);
        QFETCH(QString, requested);
        TConfiger c;
        c.MssqlServer = QStringLiteral("dbsrv");
        c.MssqlDb = QStringLiteral("agency");
        c.MssqlUser = QStringLiteral("u");
        c.MssqlPw = QStringLiteral("pw");
        c.JetFile = QStringLiteral("/d/f.mdb");
        c.JetPw = QStringLiteral("jp");
        // A closed port makes the mode 2 lookup fail without reaching any real server.
        c.DipUrl = QStringLiteral("http://127.0.0.1:%1/dip").arg(ClosedPort());
        c.ProviderIdx = mode;
        c.DefaultCon = defaultCon;
        c.Save();
        // ConnStr is compared after unscrambling, because Save writes it scrambled.
        QCOMPARE(UnscrambleText(c.Ini->ReadBytes(QStringLiteral("db"), QStringLiteral("ConnStr"), {})), stored);
        Modal::Script script; // the lookup mode reports its failure
        // Only the default-file row contains a %, which is where the default database path goes.
        QCOMPARE(c.GetConnectionString(), requested.contains(u'%') ? requested.arg(DefaultDatabasePath()) : requested);
        // Fields changed in memory do not change the stored string.
        c.JetFile = QStringLiteral("/elsewhere.mdb");
        c.MssqlServer = QStringLiteral("other");
        // The recheck applies only where the returned string is the stored one. The default-file
        // and lookup cases are left out.
        if (mode == 0 || (mode == 1 && !defaultCon))
            QCOMPARE(c.GetConnectionString(), requested);
    }

    // stored is the port line written under [db]. A stored 1433 loads as 5432, any other stored
    // port loads as given, and no line at all gives 5432.
    void oldServerPortMeansTheDefault_data()
    {
        QTest::addColumn<QByteArray>("stored"); // the [db] mssqlPort line, empty for none
        QTest::addColumn<int>("port");
        QTest::newRow("none") << QByteArray() << 5432;
        QTest::newRow("old server's port") << QByteArray("mssqlPort=1433\r\n") << 5432;
        QTest::newRow("another port") << QByteArray("mssqlPort=6543\r\n") << 6543;
        QTest::newRow("the default") << QByteArray("mssqlPort=5432\r\n") << 5432;
    }
    void oldServerPortMeansTheDefault()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, port);
        {
            QFile f(ConfigFileName());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // cfg.ini is written by hand with CRLF line ends before TConfiger reads it; stored may
            // add the port line.
            f.write("[db]\r\nproviderIdx=0\r\nmssqlServer=dbsrv\r\n" + stored);
        }
        TConfiger c;
        QCOMPARE(c.MssqlPort, port);
        c.Save();
        // Save writes one section for the server, using the port as it was loaded.
        QCOMPARE(ServiceText(), QStringLiteral("[dbsrv]\r\nhost=dbsrv\r\nport=%1\r\n").arg(port));
        // An alias given the old port by hand or by the lookup service points at the default.
        c.SetServerAlias(QStringLiteral("looked-up"), QStringLiteral("1433"), false);
        QVERIFY(ServiceText().contains(QStringLiteral("[looked-up]\r\nhost=looked-up\r\nport=5432\r\n")));
    }

    // An alias section gets a port line only when a port is given. With SmartConnect on, the file
    // after Save holds only the alias section written last.
    void serverAlias()
    {
        TConfiger c;
        c.MssqlServer = QStringLiteral("dbsrv");
        c.ProviderIdx = 0;
        c.Save();
        QCOMPARE(ServiceText(), QStringLiteral("[dbsrv]\r\nhost=dbsrv\r\nport=5432\r\n"));
        // An empty port leaves the port line out.
        c.SetServerAlias(QStringLiteral("other"), QString(), false);
        QVERIFY(ServiceText().contains(QStringLiteral("[other]\r\nhost=other\r\n")));
        QVERIFY(!ServiceText().contains(QStringLiteral("[other]\r\nhost=other\r\nport")));
        c.SmartConnect = true;
        c.Save();
        QCOMPARE(ServiceText(), QStringLiteral("[other]\r\nhost=other\r\n"));
        // An unwritable service file is skipped silently.
        qputenv("PGSERVICEFILE", "/nonexistent/dir/pg_service.conf");
        c.SetServerAlias(QStringLiteral("x"), QStringLiteral("1"), false);
        // Restores the temporary path so later tests write there again.
        qputenv("PGSERVICEFILE", m_home.filePath(QStringLiteral("pg_service.conf")).toLocal8Bit());
    }

    // Both calls are static, so no TConfiger object is needed. The id is written under [Login] in
    // GBK and reads back as the same text.
    void lastLoginId()
    {
        QCOMPARE(TConfiger::ReadLastLoginId(), QString());
        TConfiger::WriteLastLoginId(QStringLiteral("王芳"));
        QCOMPARE(TConfiger::ReadLastLoginId(), QStringLiteral("王芳"));
        QVERIFY(CfgBytes().contains("[Login]\r\nLastLoginId=" + ToGbk(QStringLiteral("王芳"))));
    }

    // Each row gives the reply body, its HTTP status (0 meaning nothing listens), the expected
    // connection string, whether the failure message is shown, and the expected service file.
    void remoteLookup_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("message");
        QTest::addColumn<QString>("alias");
        const QString cs = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;User ID=u;Password=p;Initial Catalog=agency;Persist Security Info=True");
        // The expected string shows the order of the five lines: server, port, user, password and
        // database. The port goes only into the alias.
        QTest::newRow("five lines") << QByteArray("srv\r\n5433\r\nu\r\np\r\nagency") << 200 << cs << false
                                    << QStringLiteral("[srv]\r\nhost=srv\r\nport=5433\r\n");
        // Bare LF breaks and a trailing break are accepted. The empty second line leaves the port
        // out of the alias.
        QTest::newRow("trailing break, empty port") << QByteArray("srv\n\nu\np\nagency\n") << 200 << cs << false
                                                    << QStringLiteral("[srv]\r\nhost=srv\r\n");
        // Empty lines inside the reply are kept, so this reply has six lines instead of five. It
        // is refused, and no message is shown.
        QTest::newRow("six lines") << QByteArray("srv\n5433\n\nu\np\nagency") << 200 << QString() << false << QString();
        // An error status shows the message even though the body has five valid lines.
        QTest::newRow("error status") << QByteArray("srv\n1\nu\np\nagency") << 500 << QString() << true << QString();
        QTest::newRow("no server") << QByteArray() << 0 << QString() << true << QString();
    }
    void remoteLookup()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, result);
        QFETCH(bool, message);
        QFETCH(QString, alias);
        HttpTestServer server;
        server.body = reply;
        // For status 0 the server still answers 200, but DipUrl points at a closed port instead.
        server.status = QHttpServerResponse::StatusCode(status == 0 ? 200 : status);
        TConfiger c;
        c.DipUrl = status == 0 ? QStringLiteral("http://127.0.0.1:%1/dip").arg(ClosedPort()) : server.Url(QStringLiteral("/dip"));
        c.DipUser = QStringLiteral("agency01");
        c.ProviderIdx = 2;
        Modal::Script script;
        QCOMPARE(c.GetConnectionString(), result);
        // The message text is compared exactly, including its leading CRLF and trailing tab.
        QCOMPARE(script.Messages(), message ? QStringList{QStringLiteral("\r\n无法获得DIP连接信息,请检查网络是否畅通.\t")} : QStringList{});
        QCOMPARE(ServiceText(), alias);
        // The user id reaches the server as the query string.
        if (status != 0)
            QCOMPARE(server.lastQuery, QStringLiteral("user=agency01"));
    }

    // Post succeeds only on a 200 reply whose body is exactly ok. A different case, a line break,
    // an empty body, an error status or no listener all make it fail.
    void post_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << QByteArray("ok") << 200 << true;
        QTest::newRow("OK") << QByteArray("OK") << 200 << false;
        QTest::newRow("ok and a break") << QByteArray("ok\n") << 200 << false;
        QTest::newRow("nothing") << QByteArray() << 200 << false;
        QTest::newRow("error status") << QByteArray("ok") << 500 << false;
        QTest::newRow("not listening") << QByteArray("ok") << 0 << false;
    }
    void post()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, ok);
        HttpTestServer server;
        server.body = reply;
        server.status = QHttpServerResponse::StatusCode(status == 0 ? 200 : status);
        THttper http;
        // The value holds a space, &, =, + and %, each of which must be percent-encoded so the
        // server gets the value back whole.
        http.Params << QStringLiteral("Data=报告 a&b=c+d%");
        QString answer;
        const QString url = status == 0 ? QStringLiteral("http://127.0.0.1:%1/r").arg(ClosedPort()) : server.Url(QStringLiteral("/r"));
        QCOMPARE(http.Post(answer, url), ok);
        if (status == 200) {
            QCOMPARE(answer, QString::fromUtf8(reply));
            QCOMPARE(server.lastContentType, QByteArray("application/x-www-form-urlencoded"));
            // The body is split at the first =. The name must decode to Data, and everything after
            // "Data=" must decode to the whole value, which proves that the = inside the value was
            // encoded.
            QCOMPARE(QUrl::fromPercentEncoding(server.lastBody.split('=').value(0)), QStringLiteral("Data"));
            QCOMPARE(QUrl::fromPercentEncoding(server.lastBody.mid(5)), QStringLiteral("报告 a&b=c+d%"));
        }
    }

    // SplitLines accepts CRLF, CR or LF breaks, keeps empty lines inside the text, drops a
    // trailing break, and gives no lines for empty text.
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("crlf") << "a\r\nb" << 2;
        QTest::newRow("cr only") << "a\rb\r" << 2;
        QTest::newRow("empty line inside") << "a\n\nb" << 3;
        QTest::newRow("trailing break") << "a\n" << 1;
        QTest::newRow("empty") << "" << 0;
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QCOMPARE(SplitLines(text).size(), lines);
    }
};

// Runs without a GUI application, as these tests create no widgets.
QTEST_GUILESS_MAIN(TestConfiger)
#include "test_configer.moc"

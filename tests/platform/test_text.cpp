// GBK text, ini files and the scrambling of secret values.
#include "platform/Exceptions.h"
#include "platform/GbkText.h"
#include "platform/IniFile.h"
#include "platform/qnLib.h"
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

class TestText : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString File(const QString &name) { return m_dir.filePath(name); }
    // Writes the exact bytes given, so each test controls line ends and encoding; a failed QVERIFY
    // here returns from this helper only, not from the calling test.
    void WriteRaw(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    void gbkRoundTrip()
    {
        const QString text = QStringLiteral("澜岳旅行社 abc 123");
        const QByteArray gbk = ToGbk(text);
        // Five Chinese characters make 10 bytes, and " abc 123" adds 8 ASCII bytes, 18 in all.
        QCOMPARE(gbk.size(), 5 * 2 + 8); // two bytes per Chinese character
        QCOMPARE(FromGbk(gbk), text);
        // A character GBK cannot hold becomes '?'; invalid bytes become U+FFFD, one each.
        QCOMPARE(ToGbk(QStringLiteral("a😀b")), QByteArray("a?b"));
        QCOMPARE(FromGbk(QByteArray("a\xff" "b")), QStringLiteral("a\uFFFDb"));
        QCOMPARE(FromGbk(QByteArray("\xc4")), QStringLiteral("\uFFFD")); // truncated pair
    }

    void scramble_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("ascii") << QStringLiteral("secret");
        QTest::newRow("gbk chinese") << QStringLiteral("密码是澜岳");
        QTest::newRow("longer than ten bytes") << QStringLiteral("D:\\数据\\旅行社\\qnlxgl.mdb");
        QTest::newRow("blank-producing bytes") << QStringLiteral("(((((((((())))))))))");
        QTest::newRow("empty") << QString();
    }
    void scramble()
    {
        QFETCH(QString, plain);
        const QByteArray scrambled = ScrambleText(plain);
        // Scrambling keeps the length of the GBK bytes.
        QCOMPARE(scrambled.size(), ToGbk(plain).size());
        QCOMPARE(UnscrambleText(scrambled), plain);
        // ScrambleBytes is its own inverse: applying it twice gives back the original bytes.
        QCOMPARE(ScrambleBytes(ScrambleBytes(ToGbk(plain))), ToGbk(plain));
        // Written to an ini file and read back, the bytes come back exactly.
        TIniFile ini(File(QStringLiteral("scramble.ini")));
        ini.WriteBytes(QStringLiteral("db"), QStringLiteral("pw"), scrambled);
        // The key exists, so the default "x" is not used and the stored bytes come back unchanged.
        QCOMPARE(ini.ReadBytes(QStringLiteral("db"), QStringLiteral("pw"), "x"), scrambled);
        QCOMPARE(UnscrambleText(ini.ReadBytes(QStringLiteral("db"), QStringLiteral("pw"), {})), plain);
    }

    void scrambleKeyDigits()
    {
        // Key "brindowelk": position 1 uses 'r' (114 -> 4), position 4 uses 'd' (100 -> 0),
        // position 10 uses 'b' (98 -> 8). A byte whose key digit is 0 stays as it is.
        const QByteArray in(10, 'A');
        const QByteArray out = ScrambleBytes(in);
        // Each byte is compared with 'A' XORed with the key digit for its position.
        QCOMPARE(out[0], char('A' ^ 4));
        QCOMPARE(out[3], 'A');
        QCOMPARE(out[4], char('A' ^ 1));
        QCOMPARE(out[9], char('A' ^ 8));
        // Bytes of 128 or more stay there: GBK pairs remain pairs.
        for (char c : ScrambleBytes(ToGbk(QStringLiteral("旅行社管理系统"))))
            QVERIFY(static_cast<unsigned char>(c) >= 128);
    }

    void iniReadWrite()
    {
        const QString path = File(QStringLiteral("cfg.ini"));
        // CRLF lines with a comment, a padded number, a GBK value and a quoted value, followed by
        // a second section with LF-only lines.
        WriteRaw(path, "; comment\r\n[DB]\r\nProviderIdx = 2 \r\nname=" + ToGbk(QStringLiteral("杭州")) +
                           "\r\nquoted=\" padded \"\r\n\r\n[other]\nx=1\n");
        TIniFile ini(path);
        // Section and key names match without regard to case ("db" finds [DB]), and the value " 2
        // " is trimmed before it is converted.
        QCOMPARE(ini.ReadInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 0), 2);
        QCOMPARE(ini.ReadString(QStringLiteral("db"), QStringLiteral("NAME"), {}), QStringLiteral("杭州"));
        // The surrounding quotes are removed and the spaces inside them are kept.
        QCOMPARE(ini.ReadString(QStringLiteral("db"), QStringLiteral("quoted"), {}), QStringLiteral(" padded "));
        QCOMPARE(ini.ReadString(QStringLiteral("db"), QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
        // "1" reads as true.
        QCOMPARE(ini.ReadBool(QStringLiteral("other"), QStringLiteral("x"), false), true);
        QCOMPARE(ini.ReadBool(QStringLiteral("db"), QStringLiteral("name"), true), true); // not "1"/"0": default

        // Writes go to disk at once; other sections and comments are kept.
        ini.WriteString(QStringLiteral("db"), QStringLiteral("name"), QStringLiteral("上海"));
        // A false WriteBool is stored as "0", as the read of defaultCon below shows.
        ini.WriteBool(QStringLiteral("db"), QStringLiteral("defaultCon"), false);
        // This writes a section that did not exist before, and the value's leading space survives
        // the round trip.
        ini.WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), QStringLiteral(" 张三"));
        TIniFile again(path);
        QCOMPARE(again.ReadString(QStringLiteral("db"), QStringLiteral("name"), {}), QStringLiteral("上海"));
        QCOMPARE(again.ReadString(QStringLiteral("db"), QStringLiteral("defaultCon"), {}), QStringLiteral("0"));
        QCOMPARE(again.ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), {}), QStringLiteral(" 张三"));
        QCOMPARE(again.ReadInteger(QStringLiteral("other"), QStringLiteral("x"), 0), 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray raw = f.readAll();
        // The start of the file is unchanged, including the CRLF line ends and the original case
        // of the section name.
        QVERIFY(raw.startsWith("; comment\r\n[DB]\r\n"));
        QVERIFY(raw.contains("name=" + ToGbk(QStringLiteral("上海")) + "\r\n"));

        again.EraseSection(QStringLiteral("other"));
        QVERIFY(!again.SectionExists(QStringLiteral("other")));
        QVERIFY(again.SectionExists(QStringLiteral("Login")));
        again.DeleteKey(QStringLiteral("db"), QStringLiteral("name"));
        QVERIFY(!again.ValueExists(QStringLiteral("db"), QStringLiteral("name")));
    }

    void iniBadFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray random(64 * 1024, 0);
        // A fixed seed gives the same random content on every run.
        QRandomGenerator rng(7);
        for (char &c : random)
            c = char(rng.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("invalid gbk") << QByteArray("[db]\r\nmssqlServer=\xff\xfe\x81\r\nproviderIdx=1\r\n");
        QTest::newRow("1 MB line") << QByteArray("[db]\r\nmssqlDb=") + QByteArray(1024 * 1024, 'x') + "\r\nproviderIdx=1\r\n";
        QTest::newRow("no sections") << QByteArray("providerIdx=1\r\n=\r\n[\r\n]]\r\n");
    }
    // For each bad file, reading must not fail, providerIdx must be the default 0 or the parsed 1,
    // and a write followed by a read must work.
    void iniBadFiles()
    {
        QFETCH(QByteArray, content);
        const QString path = File(QStringLiteral("bad.ini"));
        WriteRaw(path, content);
        TIniFile ini(path);
        const int idx = ini.ReadInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 0);
        QVERIFY(idx == 0 || idx == 1);
        ini.ReadString(QStringLiteral("db"), QStringLiteral("mssqlServer"), {});
        ini.WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), QStringLiteral("sa"));
        QCOMPARE(ini.ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), {}), QStringLiteral("sa"));
    }

    void iniUnwritable()
    {
        // The path lies in a folder that does not exist: reads return the default, while writes
        // throw Exception.
        TIniFile ini(File(QStringLiteral("no/such/folder/cfg.ini")));
        QCOMPARE(ini.ReadString(QStringLiteral("db"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
        QVERIFY_THROWS_EXCEPTION(Exception, ini.WriteString(QStringLiteral("db"), QStringLiteral("x"), QStringLiteral("1")));
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"

// Operator passwords as salted hashes on both engines: the round trip, the upgrade of an
// older database's plain text at login, the operator editor's untouched password, the
// operator list's columns; and the files that hold secrets: cfg.ini and database files
// readable by their owner only, a cfg.ini that is no regular file read as missing.
#include "TestDb.h"
#include "data/RecordSets.h"
#include "dbtool/DbTool.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "services/Login.h"
#include "services/Operator.h"
#include "services/PasswordHash.h"
#include "ui/qnCtrls.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

QString Stored(const QString &loginId)
{
    DbRecordSet.Open(QStringLiteral("select [Password] from operator where LoginId=:LoginId"),
                     {DBParam(QStringLiteral("LoginId"), loginId)});
    const QString p = DbRecordSet.DataSet()->Field(0)->AsString();
    DbRecordSet.Close();
    return p;
}

bool Login(const QString &loginId, const QString &password)
{
    TLoginFrm dlg;
    dlg.setResult(QDialog::Rejected);
    dlg.edtLoginId1->setEditText(loginId);
    dlg.edtPassword1->setText(password);
    dlg.OkBtn1->click();
    return dlg.result() == QDialog::Accepted;
}

int Mode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace

class TestPasswordHash : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::Fresh(true); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("ascii") << QStringLiteral("s3cret");
        QTest::newRow("chinese") << QStringLiteral("密码123");
        QTest::newRow("empty") << QString();
        QTest::newRow("long") << QString(500, u'p');
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        const QString a = PasswordHash::Make(password), b = PasswordHash::Make(password);
        QVERIFY(PasswordHash::IsHash(a));
        QVERIFY(a.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(a != b); // salted
        QVERIFY(!a.contains(password) || password.isEmpty());
        QVERIFY(PasswordHash::Matches(a, password));
        QVERIFY(PasswordHash::Matches(b, password));
        QVERIFY(!PasswordHash::Matches(a, password + u'x'));
        QVERIFY(!PasswordHash::Matches(a, password.toUpper() + u'1'));
        // An older database's plain text compares exactly.
        QVERIFY(PasswordHash::Matches(password, password));
        QVERIFY(!PasswordHash::Matches(password, password + u' '));
    }

    // Every way a password is written stores a hash that the login accepts.
    void writtenAsHashes()
    {
        Modal::Script script;
        TOperatorSet set;
        set.Add(QStringLiteral("newbie"), QStringLiteral("pw1"), QStringLiteral(",2,"), QString(), QString(), QString());
        QVERIFY(PasswordHash::Matches(Stored(QStringLiteral("newbie")), QStringLiteral("pw1")));
        QVERIFY(PasswordHash::IsHash(set.PasswdField()->AsString()));
        QVERIFY(Login(QStringLiteral("newbie"), QStringLiteral("pw1")));
        QVERIFY(!Login(QStringLiteral("newbie"), QStringLiteral("PW1")));

        // The editor hands the stored hash back untouched: it is kept, not hashed again.
        const QString hash = Stored(QStringLiteral("newbie"));
        QVERIFY(set.DataSet()->Locate(QStringLiteral("LoginId"), QStringLiteral("newbie")));
        set.Update(QStringLiteral("newbie"), set.PasswdField()->AsString(), QStringLiteral(",4,"), QString(), QString(),
                   QStringLiteral("新人"));
        QCOMPARE(Stored(QStringLiteral("newbie")), hash);
        QVERIFY(Login(QStringLiteral("newbie"), QStringLiteral("pw1")));
        // Retyped, it is the new password; an empty one is allowed.
        set.Update(QStringLiteral("newbie"), QString(), QStringLiteral(",4,"), QString(), QString(), QStringLiteral("新人"));
        QVERIFY(PasswordHash::IsHash(Stored(QStringLiteral("newbie"))));
        QVERIFY(Login(QStringLiteral("newbie"), QString()));
        QVERIFY(!Login(QStringLiteral("newbie"), QStringLiteral("pw1")));

        TOperator op;
        op.Load(QStringLiteral("newbie"));
        op.SetPassword(QStringLiteral("新密码"));
        QVERIFY(PasswordHash::IsHash(Stored(QStringLiteral("newbie"))));
        QVERIFY(Login(QStringLiteral("newbie"), QStringLiteral("新密码")));
        QCOMPARE(script.Messages(), QStringList());
    }

    // A plain-text password of an older database logs in once and is replaced by its
    // hash at that login; a wrong password replaces nothing.
    void legacyUpgradeAtLogin()
    {
        QCOMPARE(Stored(QStringLiteral("wangfang")), QStringLiteral("123456"));
        QVERIFY(!Login(QStringLiteral("wangfang"), QStringLiteral("12345")));
        QCOMPARE(Stored(QStringLiteral("wangfang")), QStringLiteral("123456"));
        QVERIFY(Login(QStringLiteral("wangfang"), QStringLiteral("123456")));
        const QString upgraded = Stored(QStringLiteral("wangfang"));
        QVERIFY(PasswordHash::IsHash(upgraded));
        QVERIFY(PasswordHash::Matches(upgraded, QStringLiteral("123456")));
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("wangfang"));
        QVERIFY(Login(QStringLiteral("wangfang"), QStringLiteral("123456")));
        QCOMPARE(Stored(QStringLiteral("wangfang")), upgraded); // once only
        // The super-user's empty password of a new database.
        QVERIFY(Login(QStringLiteral("sa"), QString()));
        QVERIFY(PasswordHash::IsHash(Stored(QStringLiteral("sa"))));
        QVERIFY(Login(QStringLiteral("sa"), QString()));
        QVERIFY(!Login(QStringLiteral("sa"), QStringLiteral(" ")));
    }

    // The operator list never shows the password column, so no grid, export or report
    // over it carries the hashes.
    void operatorListColumns()
    {
        TOperatorSet set;
        TDataSet *ds = set.DataSet();
        QStringList visible;
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Field(i)->Visible())
                visible << ds->Field(i)->FieldName() + u'=' + ds->Field(i)->DisplayLabel();
        QCOMPARE(visible, (QStringList{QStringLiteral("LoginId=登陆名"), QStringLiteral("Name=姓名"),
                                       QStringLiteral("Contact=联系方式"), QStringLiteral("Note=备注"),
                                       QStringLiteral("Rights=权限")}));
        QCOMPARE(set.PasswdField()->DisplayLabel(), QStringLiteral("密码"));
        QVERIFY(!set.PasswdField()->Visible());
    }

    void fileModes()
    {
        QTemporaryDir dir;
        // A new ini file (cfg.ini, the service file) holds passwords: owner only.
        const QString ini = dir.filePath(QStringLiteral("cfg.ini"));
        TIniFile(ini).WriteString(QStringLiteral("db"), QStringLiteral("mssqlPw"), QStringLiteral("x"));
        QCOMPARE(Mode(ini), 0600);
        // A file the owner made readable stays as it is.
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        TIniFile(ini).WriteString(QStringLiteral("db"), QStringLiteral("mssqlUser"), QStringLiteral("u"));
        QCOMPARE(Mode(ini), 0640);

        // The database tool's files: an SQLite database and the default cfg.ini.
        const QString tool = QStringLiteral(QN_BUILD_DIR "/qnlxgl-db");
        const QString file = dir.filePath(QStringLiteral("agency.db"));
        QCOMPARE(QProcess::execute(tool, {QStringLiteral("--sqlite"), file, QStringLiteral("create"), QStringLiteral("demo")}), 0);
        QCOMPARE(Mode(file), 0600);
        const QString copy = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(copy));
        QVERIFY(QFile::copy(tool, copy + QStringLiteral("/qnlxgl-db")));
        QVERIFY(QDir().mkpath(copy + QStringLiteral("/db")));
        for (const QString &f : QDir(DbTool::SqlDir()).entryList({QStringLiteral("*.sql")}))
            QVERIFY(QFile::copy(DbTool::SqlDir() + u'/' + f, copy + QStringLiteral("/db/") + f));
        QCOMPARE(QProcess::execute(copy + QStringLiteral("/qnlxgl-db"), {QStringLiteral("--default"), QStringLiteral("create")}), 0);
        QCOMPARE(Mode(copy + QStringLiteral("/qnlxgl.mdb")), 0600);
        QCOMPARE(Mode(copy + QStringLiteral("/cfg.ini")), 0600);
    }

    // A FIFO or a folder in the place of the ini file reads as a missing file at once.
    void iniThatIsNoFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo.ini")), folder = dir.filePath(QStringLiteral("dir.ini"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QDir().mkdir(folder));
        for (const QString &path : {fifo, folder}) {
            QElapsedTimer clock;
            clock.start();
            const TIniFile ini(path);
            QCOMPARE(ini.ReadInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 7), 7);
            QVERIFY(!ini.SectionExists(QStringLiteral("db")));
            QVERIFY(clock.elapsed() < 5000);
        }
    }
};

QTEST_MAIN(TestPasswordHash)
#include "test_passwordhash.moc"

// The start-up: product texts, the connection loop with its dialog, the login gate and
// the closing sequence when the login is cancelled. cfg.ini beside the test program.
#include "TestDb.h"
#include "app/Desktop.h"
#include "app/Product.h"
#include "app/Pub.h"
#include "app/Screens.h"
#include "app/Startup.h"
#include "app/main.h"
#include "data/DBConfig.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "services/Configer.h"
#include "services/Login.h"
#include "ui/Application.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

namespace {
// Runs RunStartup end to end against the test database, with Modal::Script answering every box and
// dialog. It covers the build suffix read from cfg.ini, the connection loop that after a failure
// shows one message and then the TDBConfigFrm settings dialog, the schema version check with its
// upgrade under a progress dialog, the login dialog, and the closing sequence whose backup is
// counted. Each test starts without cfg.ini and disconnected; WriteConnStr plants a stored
// connection string, and queued handlers fill and confirm the dialogs in order. TStartup's End
// tells where the start-up stopped, and Main and Pub tell which objects it built.
const QString kFailed = QStringLiteral("连接时失败,提示如下:");

TApplication &App()
{
    return *static_cast<TApplication *>(QCoreApplication::instance());
}

QString Property(const QString &cs, const QString &name)
{
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral("=([^;]*)"));
    return re.match(cs).captured(1);
}

// A cfg.ini whose stored connection string is the one given (the server mode reads it as it stands).
void WriteConnStr(const QString &cs)
{
    TIniFile ini(ConfigFileName());
    ini.WriteInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 0);
    // The string goes through ScrambleText into [db] ConnStr, with provider index 0 beside it.
    ini.WriteBytes(QStringLiteral("db"), QStringLiteral("ConnStr"), ScrambleText(cs));
}

// Fills the dialog with settings that reach the test database, and confirms it.
int ConfirmGoodSettings(QDialog *d)
{
    auto *f = static_cast<TDBConfigFrm *>(d);
    const QString cs = TestDb::ConnectionString();
    // For Postgres, index 0 with server, database and user taken from the test string, an empty
    // password and CheckBox1 set; otherwise index 1 with the default-file box cleared and the file
    // path filled in.
    if (TestDb::IsPostgres()) {
        f->ComboBox1->setCurrentIndex(0);
        f->mssqlServerEdit1->setText(Property(cs, QStringLiteral("Data Source")));
        f->mssqlDbEdit1->setText(Property(cs, QStringLiteral("Initial Catalog")));
        f->mssqlUserEdit1->setText(Property(cs, QStringLiteral("User ID")));
        f->mssqlPwEdit1->clear();
        f->CheckBox1->setChecked(true);
    } else {
        f->ComboBox1->setCurrentIndex(1);
        f->jetDefaultCheckBox1->setChecked(false);
        f->jetfileEdit1->setText(Property(cs, QStringLiteral("Data Source")));
    }
    // Button1Click applies the settings; Accepted is returned whatever it did, so the start-up's
    // next attempt shows whether they worked.
    f->Button1Click();
    return QDialog::Accepted;
}

int ConfirmMissingFile(QDialog *d)
{
    auto *f = static_cast<TDBConfigFrm *>(d);
    f->ComboBox1->setCurrentIndex(1);
    f->jetDefaultCheckBox1->setChecked(false);
    // A path that cannot exist, so the next attempt fails and its message names missing.mdb.
    f->jetfileEdit1->setText(QStringLiteral("/nonexistent/missing.mdb"));
    f->Button1Click();
    return QDialog::Accepted;
}

int LoginAsSa(QDialog *d)
{
    auto *f = static_cast<TLoginFrm *>(d);
    f->OkBtn1Click();
    // The dialog's own result is returned, so a refused login comes back as rejected.
    return f->result();
}

QStringList DialogClasses(const Modal::Script &script)
{
    QStringList r;
    for (const Modal::Shown &s : script.shown)
        if (s.kind == QLatin1String("dialog"))
            r << s.dialogClass;
    return r;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    int m_backups = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // libpq then reads its service file from the temporary folder, not from the user's home.
        qputenv("PGSERVICEFILE", m_home.filePath(QStringLiteral("pg_service.conf")).toLocal8Bit());
        TestDb::Fresh(false);
        // The backup of the closing sequence is replaced by a counter, which init resets.
        ShellScreens().AutoBackup = [this] { ++m_backups; };
        // The desktop a login opens finds its pictures in the build folder.
        SetDesktopPictureDir(QStringLiteral(QN_BUILD_DIR "/a"));
    }
    void init()
    {
        QFile::remove(ConfigFileName());
        // Each test starts disconnected and without cfg.ini, so RunStartup must connect from the
        // stored settings alone.
        Db.SetConnected(false);
        m_backups = 0;
    }
    void cleanupTestCase()
    {
        QFile::remove(ConfigFileName());
        ShellScreens().AutoBackup = nullptr;
    }

    void productBuild_data()
    {
        QTest::addColumn<QByteArray>("cfg"); // null: no cfg.ini
        QTest::addColumn<QString>("build");
        // A null cfg means no file, which leaves the build empty; a file without [publish] or with
        // an empty b gives the base build, and b=.3 is appended to it, giving (Build120604.3).
        QTest::newRow("no cfg.ini") << QByteArray() << QString();
        QTest::newRow("no publish section") << QByteArray("[db]\r\nproviderIdx=1\r\n") << QStringLiteral("(Build120604)");
        QTest::newRow("empty b") << QByteArray("[publish]\r\nb=\r\n") << QStringLiteral("(Build120604)");
        QTest::newRow("b set") << QByteArray("[publish]\r\nb=.3\r\n") << QStringLiteral("(Build120604.3)");
    }
    void productBuild()
    {
        QFETCH(QByteArray, cfg);
        QFETCH(QString, build);
        if (!cfg.isNull()) {
            QFile f(ConfigFileName());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cfg);
        }
        // The stale value shows that LoadProductBuild overwrites the build, clearing it when there
        // is no file.
        ProductBuild = QStringLiteral("stale");
        LoadProductBuild();
        QCOMPARE(ProductBuild, build);
    }

    void withoutCfgIniTheDialogOpensWithDefaults()
    {
        Modal::Script script;
        bool defaults = false;
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = static_cast<TDBConfigFrm *>(d);
            defaults = f->ComboBox1->currentIndex() == 0 && f->mssqlPortEdit1->text() == QLatin1String("5432") &&
                       f->mssqlServerEdit1->text().isEmpty() && f->jetDefaultCheckBox1->isChecked();
            return int(QDialog::Rejected);
        };
        TStartup s = RunStartup(App());
        QCOMPARE(s.End, TStartupEnd::NoConnection);
        QVERIFY(ProductBuild.isEmpty());
        QCOMPARE(ProductTitle, QStringLiteral("澜岳旅行社管理系统"));
        QCOMPARE(ProductVersion, QStringLiteral("网络版 1.01.130119"));
        QCOMPARE(ProductCode, QStringLiteral("QNLXGL101"));
        QCOMPARE(Modal::AppTitle(), ProductTitle);
        // One failure message comes before the dialog, since there was nothing to connect to.
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY(script.Messages()[0].startsWith(QStringLiteral("\r\n") + kFailed));
        QCOMPARE(DialogClasses(script), QStringList{QStringLiteral("TDBConfigFrm")});
        QVERIFY(defaults);
        // Cancelled before the database: neither the module nor the main window exists.
        QVERIFY(!s.Pub && !s.Main);
        QVERIFY(!PubFrm);
        QVERIFY(!Db.Connected());
    }

    void firstConnectionNeverShowsTheDialog()
    {
        WriteConnStr(TestDb::ConnectionString());
        Modal::Script script;
        script.dialogHandlers << LoginAsSa;
        TStartup s = RunStartup(App());
        QCOMPARE(s.End, TStartupEnd::Running);
        QCOMPARE(DialogClasses(script), QStringList{QStringLiteral("TLoginFrm")});
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join(u'|')));
        QVERIFY(s.Main && s.Main->isVisible());
        QCOMPARE(s.Main->windowTitle(), QStringLiteral("澜岳旅行社管理系统 - 网络版 1.01.130119 - "));
        QVERIFY(s.Main->lblCndate1->text().startsWith(QStringLiteral("sa, 今天是: ")));
        // The module installed the handler: an error in a command now offers the report.
        QCOMPARE(PubFrm, s.Pub.get());
        QVERIFY(Db.Connected());
        // Closing the main window runs the closing sequence: exactly one backup, then the database
        // is disconnected.
        s.Main->close();
        QCOMPARE(m_backups, 1);
        QVERIFY(!Db.Connected());
    }

    void cancelAfterAFailureEndsBeforeTheMainWindow()
    {
        WriteConnStr(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/x.mdb"));
        Modal::Script script;
        // No dialog handler is queued, so the settings dialog is not confirmed and the loop ends
        // after one message.
        TStartup s = RunStartup(App());
        QCOMPARE(s.End, TStartupEnd::NoConnection);
        QCOMPARE(script.Messages().size(), 1);
        QCOMPARE(DialogClasses(script), QStringList{QStringLiteral("TDBConfigFrm")});
        QVERIFY(!s.Main);
        // No backup runs when no connection was made.
        QCOMPARE(m_backups, 0);
    }

    void everyAttemptUsesTheLastSavedSettings()
    {
        WriteConnStr(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/x.mdb"));
        Modal::Script script;
        // Handlers are used in order: the first dialog saves a missing file, the second saves
        // working settings, and the login is rejected.
        script.dialogHandlers << ConfirmMissingFile << ConfirmGoodSettings << [](QDialog *) { return int(QDialog::Rejected); };
        TStartup s = RunStartup(App());
        QCOMPARE(script.Messages().size(), 2);
        // The second failure names the file saved by the first dialog, so each attempt reads the
        // settings just saved.
        QVERIFY(script.Messages()[1].contains(QStringLiteral("missing.mdb")));
        QCOMPARE(DialogClasses(script),
                 (QStringList{QStringLiteral("TDBConfigFrm"), QStringLiteral("TDBConfigFrm"), QStringLiteral("TLoginFrm")}));
        // The good settings were saved and used; the cancelled login then closed the session.
        QCOMPARE(s.End, TStartupEnd::LoginCancelled);
        // The live connection string equals what TConfiger reads back from cfg.ini, so the good
        // settings were saved before they were used.
        QCOMPARE(Db.ConnectionString(), TConfiger().GetConnectionString());
        // The property that identifies the database differs by backend: the catalog for Postgres,
        // the file path otherwise.
        const QString file = TestDb::IsPostgres() ? QStringLiteral("Initial Catalog") : QStringLiteral("Data Source");
        QCOMPARE(Property(Db.ConnectionString(), file), Property(TestDb::ConnectionString(), file));
    }

    void cancelledLoginStillRunsTheClosingSequence()
    {
        WriteConnStr(TestDb::ConnectionString());
        Modal::Script script;
        // With no handler the login is not confirmed, yet the main window already exists and the
        // backup and disconnect still happen.
        TStartup s = RunStartup(App());
        QCOMPARE(s.End, TStartupEnd::LoginCancelled);
        QVERIFY(s.Main);
        // Created but never shown: the caption is set only when the window is shown.
        QVERIFY(!s.Main->isVisible());
        QVERIFY(s.Main->windowTitle().isEmpty());
        QCOMPARE(m_backups, 1);
        QVERIFY(!Db.Connected());
    }

    // The database is brought up to date before anything reads it, off the window thread:
    // the window thread keeps running and the progress shows the step.
    void anOlderDatabaseIsUpgradedBeforeTheLogin()
    {
        // An older schema, so RunStartup has to run the migrations, the extra step included,
        // before the login.
        TestDb::Fresh(true);
        WriteConnStr(TestDb::ConnectionString());
        TMigrationStep step;
        step.Title = QStringLiteral("线路加评价");
        step.Sqlite = step.Postgres = QStringLiteral("alter table xianlu add column PingJia text");
        // The step sleeps 1.2 s; the 50 ms timer can reach about 24 ticks in that time only if the
        // window thread stays free, hence the check for at least 10.
        step.Run = [](TDatabase &) { std::this_thread::sleep_for(std::chrono::milliseconds(1200)); };
        // While added exists the extra step is registered, and the version the check must reach is
        // added.Version().
        Migrations::TExtraStep added(step);
        int ticks = 0;
        QStringList labels;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->isVisible())
                    labels << p->labelText();
        });
        timer.start(50);
        Modal::Script script;
        script.dialogHandlers << LoginAsSa;
        TStartup s = RunStartup(App());
        timer.stop();
        QCOMPARE(s.End, TStartupEnd::Running);
        QCOMPARE(DialogClasses(script), QStringList{QStringLiteral("TLoginFrm")});
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join(u'|')));
        QCOMPARE(Migrations::Check(Db).version, added.Version());
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QVERIFY(labels.contains(QStringLiteral("线路加评价")));
        s.Main->close();
        // Later tests need the schema without the extra step, so the database is rebuilt.
        TestDb::Fresh();
    }

    void aNewerDatabaseIsRefusedUntouched()
    {
        const QString cs = TestDb::Fresh();
        // One version above the program's, so the start-up must refuse it with one message and
        // reopen the settings dialog.
        Db.ExecSQL(QStringLiteral("update dbversion set Version=Version+1"));
        Db.SetConnected(false);
        WriteConnStr(cs);
        Modal::Script script;
        TStartup s = RunStartup(App());
        QCOMPARE(s.End, TStartupEnd::NoConnection);
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY2(script.Messages()[0].contains(QStringLiteral("请安装新版本的程序后再连接。数据库未作任何改动。")),
                 qPrintable(script.Messages()[0]));
        QCOMPARE(DialogClasses(script), QStringList{QStringLiteral("TDBConfigFrm")});
        QVERIFY(!s.Main && !Db.Connected());
        // Reconnecting directly shows the version is still program plus one, so the refusal
        // changed nothing.
        QVERIFY(Db.Connect(cs));
        QCOMPARE(Migrations::Check(Db).version, Migrations::ProgramVersion() + 1);
        TestDb::Fresh();
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"

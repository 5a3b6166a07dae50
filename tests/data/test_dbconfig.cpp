// The database connection dialog: pages, enabling rule, saving through cfg.ini.
#include "data/DBConfig.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestDBConfig : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    QByteArray Cfg()
    {
        QFile f(ConfigFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Services()
    {
        QFile f(ServiceFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void WriteCfg(const QByteArray &text)
    {
        QFile f(ConfigFileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private Q_SLOTS:
    void initTestCase() { qputenv("PGSERVICEFILE", m_home.filePath(QStringLiteral("pg_service.conf")).toLocal8Bit()); }
    void init()
    {
        QFile::remove(ConfigFileName());
        QFile::remove(ServiceFileName());
    }
    void cleanupTestCase() { QFile::remove(ConfigFileName()); }

    void defaultFileModeGreysTheFileFields()
    {
        WriteCfg("[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n");
        TDBConfigFrm f;
        QCOMPARE(f.ComboBox1->currentIndex(), 1);
        QCOMPARE(f.Notebook1->currentIndex(), 1);
        for (QWidget *w : {static_cast<QWidget *>(f.jetfileEdit1), static_cast<QWidget *>(f.jetFileButton1),
                           static_cast<QWidget *>(f.jetUserEdit1), static_cast<QWidget *>(f.jetPwEdit1)})
            QVERIFY(!w->isEnabled());
        QCOMPARE(f.jetfileEdit1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
        f.jetDefaultCheckBox1->setChecked(false);
        QVERIFY(f.jetfileEdit1->isEnabled() && f.jetFileButton1->isEnabled());
        QCOMPARE(f.jetfileEdit1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        QVERIFY(!f.CheckBox1->isChecked());
        QCOMPARE(f.mssqlPortEdit1->text(), QStringLiteral("1433"));
    }

    void switchingProvidersSavesNothing()
    {
        WriteCfg("[db]\r\nproviderIdx=1\r\n");
        const QByteArray before = Cfg();
        TDBConfigFrm f;
        f.ComboBox1->setCurrentIndex(2);
        f.ComboBox1Select();
        QCOMPARE(f.Notebook1->currentIndex(), 2);
        f.mssqlServerEdit1->setText(QStringLiteral("x"));
        f.Button2Click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(Cfg(), before);
    }

    void okWritesOrRemovesTheAlias_data()
    {
        QTest::addColumn<bool>("smart");
        QTest::addColumn<QString>("services");
        QTest::newRow("alias with the typed port") << false << QStringLiteral("[dbsrv]\r\nhost=dbsrv\r\nport=5433\r\n");
        QTest::newRow("smart connection removes it") << true << QString();
    }
    void okWritesOrRemovesTheAlias()
    {
        QFETCH(bool, smart);
        QFETCH(QString, services);
        QFile s(ServiceFileName());
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("[dbsrv]\nhost=old\n");
        s.close();
        TDBConfigFrm f;
        f.ComboBox1->setCurrentIndex(0);
        f.mssqlServerEdit1->setText(QStringLiteral("dbsrv"));
        f.mssqlPortEdit1->setText(QStringLiteral("5433"));
        f.mssqlDbEdit1->setText(QStringLiteral("agency"));
        f.mssqlPwEdit1->setText(QStringLiteral("秘密"));
        f.CheckBox1->setChecked(smart);
        f.Button1Click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(Services(), services);
        TDBConfigFrm again;
        QCOMPARE(again.mssqlPwEdit1->text(), QStringLiteral("秘密"));
        QVERIFY(again.GetConnectionString().contains(QStringLiteral("Initial Catalog=agency;Data Source=dbsrv;")));
        QVERIFY(!again.CheckBox1->isChecked()); // the choice is not stored
    }

    void portThatIsNoNumberSavesNothing()
    {
        WriteCfg("[db]\r\nproviderIdx=0\r\nmssqlServer=kept\r\n");
        const QByteArray before = Cfg();
        TDBConfigFrm f;
        f.mssqlServerEdit1->setText(QStringLiteral("typed"));
        f.mssqlPortEdit1->setText(QStringLiteral("14x3"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, f.Button1Click());
        QCOMPARE(f.result(), int(QDialog::Accepted)); // the dialog still closes with OK
        QCOMPARE(Cfg(), before);
        QCOMPARE(f.Configer()->MssqlServer, QStringLiteral("typed")); // copied before the port, in memory only
    }

    void filePickerAndEnter()
    {
        WriteCfg("[db]\r\nproviderIdx=1\r\ndefaultCon=0\r\n");
        TDBConfigFrm f;
        Modal::Script script;
        script.fileAnswers << QStringLiteral("/data/旅行社.mdb");
        f.jetFileButton1Click();
        QCOMPARE(f.jetfileEdit1->text(), QStringLiteral("/data/旅行社.mdb"));
        f.jetFileButton1Click(); // cancelled: unchanged
        QCOMPARE(f.jetfileEdit1->text(), QStringLiteral("/data/旅行社.mdb"));

        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.jetfileEdit1->setFocus();
        QTest::keyClick(f.jetfileEdit1, Qt::Key_Return);
        QVERIFY(!f.jetfileEdit1->hasFocus());
        QVERIFY(f.isVisible()); // Enter never closes the dialog
    }
};

QTEST_MAIN(TestDBConfig)
#include "test_dbconfig.moc"

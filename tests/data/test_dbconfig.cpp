// The database connection dialog: pages, enabling rule, saving through cfg.ini.
#include "data/DBConfig.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each test builds a fresh TDBConfigFrm, which reads its settings when constructed, then checks
// its controls, the bytes of the config file and the text of the service file. initTestCase points
// PGSERVICEFILE at a path inside m_home, a temporary directory that is removed with the test
// object.
class TestDBConfig : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Returns the config file's raw bytes, or an empty array when the file is missing. Comparing
    // two of these catches any change, line endings included.
    QByteArray Cfg()
    {
        QFile f(ConfigFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns the service file as UTF-8 text, or an empty QString when it cannot be opened. The
    // "smart" row of okWritesOrRemovesTheAlias relies on this when it expects QString().
    QString Services()
    {
        QFile f(ServiceFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // On failure QVERIFY returns from this helper only, so the calling test carries on with
    // whatever file is there. Callers pass CRLF line endings.
    void WriteCfg(const QByteArray &text)
    {
        QFile f(ConfigFileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private Q_SLOTS:
    // Runs once before all tests, so every dialog created later in the process sees the temporary
    // service-file path in its environment.
    void initTestCase() { qputenv("PGSERVICEFILE", m_home.filePath(QStringLiteral("pg_service.conf")).toLocal8Bit()); }
    // Runs before every test and every data row, so each one starts without a config or service
    // file unless it writes one itself.
    void init()
    {
        QFile::remove(ConfigFileName());
        QFile::remove(ServiceFileName());
    }
    void cleanupTestCase() { QFile::remove(ConfigFileName()); }

    // With providerIdx=1 the combo box and the page both start on index 1, and defaultCon=1 leaves
    // the four file controls disabled. Unchecking jetDefaultCheckBox1 re-enables the edit and its
    // button.
    void defaultFileModeGreysTheFileFields()
    {
        WriteCfg("[db]\r\nproviderIdx=1\r\ndefaultCon=1\r\n");
        TDBConfigFrm f;
        QCOMPARE(f.ComboBox1->currentIndex(), 1);
        QCOMPARE(f.Notebook1->currentIndex(), 1);
        for (QWidget *w : {static_cast<QWidget *>(f.jetfileEdit1), static_cast<QWidget *>(f.jetFileButton1),
                           static_cast<QWidget *>(f.jetUserEdit1), static_cast<QWidget *>(f.jetPwEdit1)})
            QVERIFY(!w->isEnabled());
        // A greyed edit is also repainted, taking the application's Button colour as its Base.
        // Unchecking the box restores the normal Base colour.
        QCOMPARE(f.jetfileEdit1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
        // setChecked alone must trigger the enabling rule; no click is simulated.
        f.jetDefaultCheckBox1->setChecked(false);
        QVERIFY(f.jetfileEdit1->isEnabled() && f.jetFileButton1->isEnabled());
        QCOMPARE(f.jetfileEdit1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        QVERIFY(!f.CheckBox1->isChecked());
        // The config file has no port, yet the server page shows 5432.
        QCOMPARE(f.mssqlPortEdit1->text(), QStringLiteral("5432"));
    }

    // The provider is changed and a server name is typed, then Cancel is pressed. The dialog is
    // Rejected, and the config bytes equal the snapshot taken before it was built.
    void switchingProvidersSavesNothing()
    {
        WriteCfg("[db]\r\nproviderIdx=1\r\n");
        const QByteArray before = Cfg();
        TDBConfigFrm f;
        f.ComboBox1->setCurrentIndex(2);
        // The selection handler is called directly after the index is set, standing in for a
        // user's choice in the list.
        f.ComboBox1Select();
        QCOMPARE(f.Notebook1->currentIndex(), 2);
        f.mssqlServerEdit1->setText(QStringLiteral("x"));
        f.Button2Click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(Cfg(), before);
    }

    // The service file is seeded with a stale [dbsrv] section. Without smart connection, OK
    // rewrites that section with the typed host and port 5433, using CRLF lines and no password.
    // With smart connection, the expected service text is empty.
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
        // The non-ASCII password checks that it survives the round trip through the config file.
        f.mssqlPwEdit1->setText(QStringLiteral("秘密"));
        f.CheckBox1->setChecked(smart);
        f.Button1Click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(Services(), services);
        // A second dialog reads back what OK saved: the password, and a connection string built
        // from database and server.
        TDBConfigFrm again;
        QCOMPARE(again.mssqlPwEdit1->text(), QStringLiteral("秘密"));
        QVERIFY(again.GetConnectionString().contains(QStringLiteral("Initial Catalog=agency;Data Source=dbsrv;")));
        QVERIFY(!again.CheckBox1->isChecked()); // the choice is not stored
    }

    // The port "14x3" makes Button1Click throw EConvertError. The test then checks that the result
    // is Accepted, that the config bytes are unchanged, and that the in-memory configer already
    // holds the typed server.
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
        // The script answers the next file dialog from its queue. The single queued path is used
        // up by the first click, so the second click gets no answer.
        Modal::Script script;
        script.fileAnswers << QStringLiteral("/data/旅行社.mdb");
        f.jetFileButton1Click();
        QCOMPARE(f.jetfileEdit1->text(), QStringLiteral("/data/旅行社.mdb"));
        f.jetFileButton1Click(); // cancelled: unchanged
        QCOMPARE(f.jetfileEdit1->text(), QStringLiteral("/data/旅行社.mdb"));

        // The dialog must be shown and active before key events reach the focused edit.
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.jetfileEdit1->setFocus();
        QTest::keyClick(f.jetfileEdit1, Qt::Key_Return);
        QVERIFY(!f.jetfileEdit1->hasFocus());
        QVERIFY(f.isVisible()); // Enter never closes the dialog
    }

    // The loop writes each providerIdx from 0 to 2 and expects the combo box and page to follow
    // it. Each caption must equal ProviderCaptions() at the same index.
    void providersNameWhatRuns()
    {
        // Three modes in their order; the texts name the engines this program runs.
        for (int mode = 0; mode < 3; ++mode) {
            WriteCfg("[db]\r\nproviderIdx=" + QByteArray::number(mode) + "\r\n");
            TDBConfigFrm f;
            QCOMPARE(f.ComboBox1->count(), 3);
            QCOMPARE(f.ComboBox1->currentIndex(), mode);
            QCOMPARE(f.Notebook1->currentIndex(), mode);
            QCOMPARE(f.ComboBox1->itemText(mode), ProviderCaptions()[mode]);
        }
        const QStringList &captions = ProviderCaptions();
        QVERIFY(captions[0].contains(QStringLiteral("PostgreSQL")) && captions[0].contains(QStringLiteral("服务器")));
        QVERIFY(captions[1].contains(QStringLiteral("SQLite")) && captions[1].contains(QStringLiteral("数据文件")));
        QVERIFY(captions[2].contains(QStringLiteral("PostgreSQL")) && captions[2].contains(QStringLiteral("DIP")));
        // Every caption is checked case-insensitively against each listed name, and a failure
        // prints the offending caption.
        for (const QString &c : captions)
            for (const char *foreign : {"Microsoft", "Jet", "Sql Server", "OLE DB"})
                QVERIFY2(!c.contains(QLatin1String(foreign), Qt::CaseInsensitive), qPrintable(c));
        // The file page calls the file what it is, and the server page offers the server's port.
        TDBConfigFrm f;
        // Labels are collected from the whole widget tree of page 1, the file page. A failure
        // prints them joined with '|'.
        QStringList fileLabels;
        for (const QLabel *l : f.Notebook1->widget(1)->findChildren<QLabel *>())
            fileLabels << l->text();
        QVERIFY2(fileLabels.contains(QStringLiteral("SQLite 数据文件:")), qPrintable(fileLabels.join(u'|')));
        QCOMPARE(f.mssqlPortEdit1->text(), QStringLiteral("5432"));
    }

    // A stored port of 1433 is not shown. The edit displays 5432, and OK writes 5432 to both the
    // config file and the service file.
    void oldServerPortShowsAsTheDefault()
    {
        WriteCfg("[db]\r\nproviderIdx=0\r\nmssqlServer=dbsrv\r\nmssqlPort=1433\r\n");
        TDBConfigFrm f;
        QCOMPARE(f.mssqlPortEdit1->text(), QStringLiteral("5432"));
        f.Button1Click();
        QVERIFY(Cfg().contains("mssqlPort=5432"));
        QVERIFY(Services().contains(QStringLiteral("port=5432")));
    }

    // Keys and modifiers are stored as int columns and cast back to Qt::Key and
    // Qt::KeyboardModifiers in keys().
    void keys_data()
    {
        // focus: the control that has the focus; key and modifiers; then what follows:
        // "ok" / "cancel" (closed that way), "next" (focus moved on), "stay" (nothing).
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Enter in an edit") << "mssqlServerEdit1" << int(Qt::Key_Return) << 0 << "next";
        QTest::newRow("Enter on OK") << "Button1" << int(Qt::Key_Return) << 0 << "ok";
        QTest::newRow("keypad Enter on Cancel") << "Button2" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "cancel";
        QTest::newRow("Ctrl+Enter in an edit") << "mssqlServerEdit1" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "ok";
        QTest::newRow("Alt+Enter in an edit") << "mssqlServerEdit1" << int(Qt::Key_Return) << int(Qt::AltModifier) << "stay";
        QTest::newRow("Esc in an edit") << "mssqlDbEdit1" << int(Qt::Key_Escape) << 0 << "cancel";
        QTest::newRow("Esc on the provider list") << "ComboBox1" << int(Qt::Key_Escape) << 0 << "cancel";
    }
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, outcome);
        WriteCfg("[db]\r\nproviderIdx=0\r\nmssqlServer=dbsrv\r\n");
        TDBConfigFrm f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Widgets are looked up by objectName, so each control must carry an object name equal to
        // the string in the data row.
        auto *target = f.findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        // A new QDialog's result is 0, which equals Rejected. Setting -1 first lets the "next" and
        // "stay" rows prove that neither accept nor reject ran.
        f.setResult(-1);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (outcome == QLatin1String("ok")) {
            QCOMPARE(f.result(), int(QDialog::Accepted));
            // An "ok" outcome must also have written a ConnStr entry to the config file.
            QVERIFY(Cfg().contains("ConnStr=")); // confirmed means saved
        } else if (outcome == QLatin1String("cancel")) {
            QCOMPARE(f.result(), int(QDialog::Rejected));
        } else {
            QCOMPARE(f.result(), -1);
            QVERIFY(f.isVisible());
            // For "next", focus must have left the target; for "stay", it must still be on it.
            QCOMPARE(QApplication::focusWidget() == target, outcome == QLatin1String("stay"));
        }
    }
};

QTEST_MAIN(TestDBConfig)
#include "test_dbconfig.moc"

// The help pages: every form with a help topic has its page in "help" beside the
// executable, and F1 opens the page of the screen or dialog that has the focus.
#include "TestDb.h"
#include "app/Desktop.h"
#include "app/Product.h"
#include "app/Tips.h"
#include "app/about.h"
#include "app/main.h"
#include "screens/CustomerScreens.h"
#include "ui/qnDBGrids.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "services/Login.h"
#include "services/Operator.h"
#include "ui/BasicUnit.h"
#include "ui/qnListboxNav.h"
#include <QPlainTextEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <optional>

namespace {
// Three passes of event processing with deferred deletions, so that screens queued for showing are
// in place before a key is pressed.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Canonical paths resolve relative parts such as "..", so an opened URL compares equal to the
// built page. For a missing file the result is empty.
QString PageOf(const QUrl &url)
{
    return QFileInfo(url.toLocalFile()).canonicalFilePath();
}

// The page for a topic is "<topic>.htm" in the build's help folder. The result is empty when the
// file does not exist.
QString BuiltPage(const QString &topic)
{
    return QFileInfo(QStringLiteral(QN_BUILD_DIR "/help/") + topic + QStringLiteral(".htm")).canonicalFilePath();
}
} // namespace

class TestHelp : public QObject {
    Q_OBJECT
    std::optional<Shell::Script> m_shell;
    QList<QUrl> Opened() const
    {
        // The targets the shell was asked to open, in request order.
        QList<QUrl> urls;
        for (const Shell::Request &r : m_shell->requests)
            urls << QUrl(r.target);
        return urls;
    }

    void PressF1(QWidget *focus)
    {
        // Focus is set first because F1 picks the page from the screen or dialog of the focused
        // control.
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProductTexts();
        TestDb::Fresh(false);
        CurrentOperator.LoginId = QStringLiteral("sa");
        // The test programs live one folder below the pages.
        SetApplicationHelpFile(QDir(QCoreApplication::applicationDirPath()).relativeFilePath(QStringLiteral(QN_BUILD_DIR "/help")));
        SetDesktopPictureDir(QStringLiteral(QN_BUILD_DIR "/a"));
    }
    void cleanupTestCase()
    {
        // Restores the default help folder name for anything that runs after this test program.
        SetApplicationHelpFile(QStringLiteral("help"));
        SetDesktopPictureDir({});
    }
    void init() { m_shell.emplace(); }

    // Each form's topic is its name without the last three characters.
    void everyTopicHasItsPage_data()
    {
        QTest::addColumn<QString>("topic");
        for (const char *t : {"main", "faq", "Login", "DBConfig", "PasswordChanger", "CompanyInfo", "Bugger", "Sort",
                              "xVisible", "Desktop", "about", "Tips", "ListScreens", "EditScreens", "index",
                              // every list, edit and entry screen of the business
                              "XianluList", "XianluEdit", "TuanduiList", "TuanduiEdit", "TuanduiPick", "BaomingList",
                              "BaomingEdit", "BaomingAdd", "GerenKeHuList", "GerenKeHuEdit", "GerenKeHuBirthdayHint",
                              "DanWeiKeHuList", "DanWeiKeHuEdit", "LvXingSheList", "LvXingSheEdit", "JiaMengList",
                              "JiaMengEdit", "YoukeZixunList", "YoukeZixunEdit", "YoukeZixunAdd", "TousuList",
                              "TousuEdit", "TousuAdd", "YuangongList", "YuangongEdit", "YuangongBirthdayHint",
                              "HuoCheList", "QiCheList", "LunChuanList", "FeijiList", "JingdianList", "JiudianList",
                              "CanyinList", "GuowuList", "DingpiaoList", "QianzhengList", "DaoyouList", "CheduiList",
                              "Operators", "Tools", "ClearData", "Backup", "Reporter"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void everyTopicHasItsPage()
    {
        QFETCH(QString, topic);
        // The empty check catches a missing page, because canonicalFilePath yields an empty string
        // for files that do not exist.
        QVERIFY2(!BuiltPage(topic).isEmpty(), qPrintable(topic));
        QFile page(BuiltPage(topic));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY(text.contains(QStringLiteral("<title>")));
        // A page's screenshot travels with it.
        const int at = text.indexOf(QStringLiteral("src=\"shots/"));
        if (at >= 0) {
            // Adding 5 skips the five characters src=", so shot runs from "shots/" up to the
            // closing quote.
            const QString shot = text.mid(at + 5, text.indexOf(u'"', at + 5) - at - 5);
            QVERIFY2(QFileInfo::exists(QStringLiteral(QN_BUILD_DIR "/help/") + shot), qPrintable(shot));
        }
    }

    void f1OpensThePageOfTheFocusedScreen()
    {
        Modal::Script script;
        TmainFrm main;
        main.show();
        auto *desktop = new TDesktopFrm;
        Settle();
        // The desktop's edit box opens the Desktop page: one request.
        PressF1(desktop->Edit1);
        QCOMPARE(Opened().size(), 1);
        QCOMPARE(PageOf(Opened().value(0)), BuiltPage(QStringLiteral("Desktop")));
        // From a control of the main window itself: the main topic.
        PressF1(main.ListBox1);
        QCOMPARE(PageOf(Opened().value(1)), BuiltPage(QStringLiteral("main")));
        QCOMPARE(Opened().value(1).scheme(), QStringLiteral("file"));
        // A list screen: its own topic, whatever control has the focus.
        auto *list = ShowMdiChild<TGerenKeHuListFrm>();
        Settle();
        PressF1(list->Grid());
        QCOMPARE(PageOf(Opened().value(2)), BuiltPage(QStringLiteral("GerenKeHuList")));
        // The New command opens an edit screen, which is taken as the last one the list keeps.
        list->NewAction1->trigger();
        Settle();
        PressF1(list->EditScreens().last()->Control(QStringLiteral("XinMing")));
        QCOMPARE(PageOf(Opened().value(3)), BuiltPage(QStringLiteral("GerenKeHuEdit")));
    }

    void f1InDialogsAndTheirHelpButtons()
    {
        TTipsFrm tips;
        tips.show();
        PressF1(tips.Memo1);
        // Pressing F1 and clicking the Help button both open the Tips page, so the same page is
        // requested twice.
        tips.HelpBtn1->click();
        TaboutFrm about;
        about.show();
        PressF1(about.OkBtn1);
        QCOMPARE(Opened().size(), 3);
        QCOMPARE(PageOf(Opened()[0]), BuiltPage(QStringLiteral("Tips")));
        QCOMPARE(PageOf(Opened()[1]), BuiltPage(QStringLiteral("Tips")));
        QCOMPARE(PageOf(Opened()[2]), BuiltPage(QStringLiteral("about")));
    }

    void missingPageOpensNothing()
    {
        // With a help folder that does not exist, the Help button requests nothing. The working
        // folder is restored afterwards for later tests.
        SetApplicationHelpFile(QStringLiteral("no-such-help"));
        TTipsFrm tips;
        tips.HelpBtn1->click();
        QVERIFY(Opened().isEmpty());
        SetApplicationHelpFile(QDir(QCoreApplication::applicationDirPath()).relativeFilePath(QStringLiteral(QN_BUILD_DIR "/help")));
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"

// The main window: launch entries, greeting, status line, menus, the Window menu's
// commands, relogin and the closing sequence.
#include "TestDb.h"
#include "app/Product.h"
#include "app/Screens.h"
#include "app/StatusBar.h"
#include "app/main.h"
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "services/Login.h"
#include "services/Operator.h"
#include "ui/Application.h"
#include "ui/BasicUnit.h"
#include "ui/qnListboxNav.h"
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// Stand-ins for the desktop and a list screen.
class TFakeDesktopFrm : public TBasicFrm {
    Q_OBJECT
public:
    // The title matches the real desktop's, and closeAllKeepsTheDesktop expects this title to
    // remain.
    TFakeDesktopFrm() { setWindowTitle(QStringLiteral("桌面")); }
};
class TFakeListFrm : public TBasicFrm {
    Q_OBJECT
public:
    // The title is the same as the caption of launch entry 3, so the tests can tell the screens
    // apart by title.
    TFakeListFrm() { setWindowTitle(QStringLiteral("旅游线路")); }
};
class TFakeEditFrm : public TBasicFrm {
    Q_OBJECT
public:
    TFakeEditFrm() { setWindowTitle(QStringLiteral("线路编辑")); }
};

namespace {
// Dialog handler for the login dialog: presses OK and reports the resulting dialog code. It
// expects the dialog to be a TLoginFrm.
int LoginOk(QDialog *d)
{
    static_cast<TLoginFrm *>(d)->OkBtn1Click();
    return d->result();
}

// Rejects whatever dialog is shown without touching it.
int Cancel(QDialog *)
{
    return QDialog::Rejected;
}

// Lets queued showing and deferred deletion of screens happen.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Creation order rather than activation order, so the comparisons do not depend on which screen is
// in front.
QStringList Titles(QMdiArea *area)
{
    QStringList r;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
        r << sub->widget()->windowTitle();
    return r;
}

QStringList Items(QMenu *menu)
{
    QStringList r;
    for (QAction *a : menu->actions())
        r << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return r;
}
} // namespace

class TestMainForm : public QObject {
    Q_OBJECT
    std::unique_ptr<TmainFrm> m_main;
    // The date the main clock returns: 19 January 2013. init resets it before each test.
    QDate m_today{2013, 1, 19};
    TShellScreens m_program; // the program's own rows

    bool Login(const std::function<int(QDialog *)> &answer)
    {
        // The script answers the single login dialog with the given handler. Settle lets the
        // screens opened by the login appear before the result is returned.
        Modal::Script script;
        script.dialogHandlers << answer;
        const bool ok = m_main->Login();
        Settle();
        return ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProductTexts();
        SetMainClock([this] { return m_today; });
        // The real screen table is saved before any test replaces its rows, and cleanup puts it
        // back.
        m_program = ShellScreens();
        TestDb::Fresh(false);
    }
    void init()
    {
        // closingSequence leaves the database disconnected, so each test reconnects first.
        if (!Db.Connected())
            Db.Connect(TestDb::ConnectionString());
        m_today = QDate(2013, 1, 19);
        // The desktop and the route list are replaced by the fake screens, so launching them
        // creates only titled, empty screens.
        ShellScreens().Desktop = FormClassOf<TFakeDesktopFrm>();
        ShellScreens().XianluList = FormClassOf<TFakeListFrm>();
        m_main = std::make_unique<TmainFrm>();
        m_main->show();
    }
    void cleanup()
    {
        m_main.reset();
        Settle();
        ShellScreens() = m_program;
        CurrentOperator = TOperator();
    }
    void cleanupTestCase() { SetMainClock({}); }

    void sixLaunchEntriesInOrder()
    {
        TqnListboxNav *list = m_main->ListBox1;
        // The global navigation list must be this window's list.
        QCOMPARE(MainNavList, static_cast<TNavList *>(list));
        QCOMPARE(list->Count(), 6);
        const QStringList captions{"桌面", "游客咨询", "游客报名", "旅游线路", "团队查询", "游客投诉"};
        const QStringList actions{"DesktopAction1", "YoukeZixunListAction1", "BaomingListAction1",
                                  "XianluListAction1", "TuanduiListAction1", "TousuListAction1"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(list->item(i)->text(), captions[i]);
            // Launch entry i uses image i + 1, and image 0 is left for window entries (see the
            // next test). That makes 7 images of 32x32 and a row height of 32.
            QCOMPARE(list->ImageIndexOf(i), i + 1);
            QVERIFY(list->LaunchItem(i));
            QCOMPARE(m_main->ActionList1[i]->objectName(), actions[i]);
        }
        QCOMPARE(m_main->ImageList32.size(), 7);
        for (const QPixmap &p : m_main->ImageList32)
            QCOMPARE(p.size(), QSize(32, 32));
        QCOMPARE(list->sizeHintForRow(0), 32);
    }

    void launchEntryOpensOneScreenAndBringsItBack()
    {
        TqnListboxNav *list = m_main->ListBox1;
        list->SetItemIndex(3);
        list->Click();
        Settle();
        QCOMPARE(Titles(m_main->MdiArea1), QStringList{QStringLiteral("旅游线路")});
        auto *edit = new TFakeEditFrm;
        // Registering a screen adds a seventh, window entry with the screen's title and image 0.
        AddToNavList(edit);
        Settle();
        QCOMPARE(list->Count(), 7);
        QCOMPARE(list->item(6)->text(), QStringLiteral("线路编辑"));
        QCOMPARE(list->ImageIndexOf(6), 0);
        QCOMPARE(m_main->MdiArea1->activeSubWindow()->widget(), edit);

        list->SetItemIndex(3);
        list->Click();
        Settle();
        // Launching the route list again brings the existing screen forward instead of opening a
        // second one: there are still two subwindows.
        QCOMPARE(m_main->MdiArea1->subWindowList().size(), 2);
        QVERIFY(qobject_cast<TFakeListFrm *>(m_main->MdiArea1->activeSubWindow()->widget()));

        // A window entry brings its screen to the front; closing the screen removes the entry.
        list->SetItemIndex(6);
        list->Click();
        QCOMPARE(m_main->MdiArea1->activeSubWindow()->widget(), edit);
        // Closing the screen removes its window entry, which leaves the six launch entries.
        edit->Close();
        Settle();
        QCOMPARE(list->Count(), 6);
    }

    void launchEntriesWithoutScreensDoNothing()
    {
        // These rows are cleared before the main window is rebuilt.
        for (auto row : {&TShellScreens::YoukeZixunList, &TShellScreens::BaomingList, &TShellScreens::TuanduiList,
                         &TShellScreens::TousuList})
            ShellScreens().*row = nullptr;
        m_main = std::make_unique<TmainFrm>();
        m_main->show();
        Modal::Script script;
        // For each entry both the list click and the matching action are tried. Neither opens a
        // screen or shows a message, and no selection (index -1) does nothing either.
        for (int i : {1, 2, 4, 5}) {
            m_main->ListBox1->SetItemIndex(i);
            m_main->ListBox1->Click();
            m_main->ActionList1[i]->trigger();
        }
        m_main->ListBox1->SetItemIndex(-1);
        m_main->ListBox1->Click();
        Settle();
        QVERIFY(m_main->MdiArea1->subWindowList().isEmpty());
        QVERIFY(script.shown.isEmpty());
    }

    void greeting_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("greeting");
        // Format: login id, the date with the weekday, then the cyclic year, the zodiac animal and
        // the lunar date.
        QTest::newRow("lunar date") << QDate(2013, 1, 19) << QStringLiteral("sa, 今天是: 2013年01月19日 星期六  农历: 癸巳 蛇年 十二月初八");
        // On a solar-term day, the term's name appears in place of the lunar day.
        QTest::newRow("solar term, Sunday") << QDate(2013, 1, 20) << QStringLiteral("sa, 今天是: 2013年01月20日 星期日  农历: 癸巳 蛇年 大 寒");
        // The cyclic year follows the Gregorian year, before the lunar new year too.
        QTest::newRow("new year's day") << QDate(2013, 1, 1) << QStringLiteral("sa, 今天是: 2013年01月01日 星期二  农历: 癸巳 蛇年 十一月廿十");
        // The first day of the first lunar month.
        QTest::newRow("lunar new year") << QDate(2013, 2, 10) << QStringLiteral("sa, 今天是: 2013年02月10日 星期日  农历: 癸巳 蛇年 正月初一");
    }
    void greeting()
    {
        QFETCH(QDate, today);
        QFETCH(QString, greeting);
        m_today = today;
        QVERIFY(Login(LoginOk));
        QCOMPARE(m_main->lblCndate1->text(), greeting);
        // Panel 1 shows the login id, and panel 0 shows the database's data source, which must not
        // be empty.
        QCOMPARE(m_main->StatusBar1->PanelText(1), QStringLiteral("sa"));
        QCOMPARE(m_main->StatusBar1->PanelText(0), Db.DataSource());
        QVERIFY(!Db.DataSource().isEmpty());
    }

    void statusPanelZeroTakesTheRest_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("800") << 800;
        QTest::newRow("1280") << 1280;
        QTest::newRow("narrow") << 500;
    }
    void statusPanelZeroTakesTheRest()
    {
        QFETCH(int, width);
        TStatusBar *bar = m_main->StatusBar1;
        bar->resize(width, bar->height());
        // Panels 1 to 3 keep their fixed widths of 100, 50 and 200, so panel 0 gets the rest: 800
        // gives 450 and 500 gives 150. The last panel ends 2 pixels from the right edge.
        QCOMPARE(bar->PanelWidth(0), width - 350);
        QCOMPARE(bar->PanelWidth(1), 100);
        QCOMPARE(bar->PanelWidth(2), 50);
        QCOMPARE(bar->PanelWidth(3), 200);
        QCOMPARE(bar->Panel(3)->geometry().right(), width - 2);
    }

    void menusInOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("file") << "文件(&F)" << QStringList{"公司信息", "-", "操作员及权限", "-", "初始化数据...",
            "备份设置与恢复", "-", "重新登陆", "更改我的登陆密码", "-", "退出系统"};
        // The fixed tools items end with a separator, and the user tools follow it.
        QTest::newRow("tools") << "工具(&T)" << QStringList{"记事本", "计算器", "-", "配置...", "-"};
        QTest::newRow("window") << "窗口(&W)" << QStringList{"重叠", "-", "横向并排", "竖向并排", "-", "全部最小化",
            "全部最大化", "全部还原", "-", "全部关闭"};
        QTest::newRow("help") << "帮助(&H)" << QStringList{"帮助文件", "每日一贴", "常见问题", "-", "自述文件", "最新功能",
            "-", "在线反馈 (off)", "浏览官方网站", "发送电子邮件给作者", "-", "关于..."};
    }
    void menusInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QMenu *found = nullptr;
        // Menus are matched by their full title, mnemonic included.
        for (QAction *a : m_main->menuBar()->actions())
            if (a->text() == menu)
                found = a->menu();
        QVERIFY(found);
        QCOMPARE(Items(found), items);
        QCOMPARE(m_main->MenuItem(QStringLiteral("HelpFileItem1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F1")));
    }

    void userToolsFollowTheFixedItems()
    {
        QList<int> ran;
        ShellScreens().Tools = [] { return QList<TToolItem>{{7, QStringLiteral("画图"), QStringLiteral("画图程序")}}; };
        ShellScreens().RunTool = [&](int id, QWidget *) { ran << id; };
        // Rebuilding twice must not duplicate anything: the 5 fixed items plus the one user tool
        // make 6.
        m_main->RebuildToolsMenu();
        m_main->RebuildToolsMenu();
        const QList<QAction *> items = m_main->ToolsMenu1->actions();
        QCOMPARE(items.size(), 6);
        QCOMPARE(items[5]->text(), QStringLiteral("画图"));
        // The item stores the tool's id, and triggering it passes that id to RunTool.
        QCOMPARE(items[5]->data().toInt(), 7);
        items[5]->trigger();
        QCOMPARE(ran, QList<int>{7});
    }

    void companyInformationNeedsItsRight()
    {
        // An operator with no rights. The message carries code 10000.
        CurrentOperator.LoginId = QStringLiteral("zhaolei");
        Modal::Script script;
        // The command's guard ends it silently after the message: nothing escapes.
        m_main->MenuItem(QStringLiteral("CompanyInfoItem1"))->trigger();
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10000).\t")});
        // Exactly one message and no dialog: the command stops at the rights check.
        QVERIFY(script.Messages().size() == 1 && DialogCount(script) == 0);
    }

    void windowMenuCommands()
    {
        QVERIFY(Login(LoginOk));
        // Together with the desktop from the login, these make three subwindows.
        new TFakeListFrm;
        new TFakeEditFrm;
        Settle();
        QMdiArea *area = m_main->MdiArea1;
        const QList<QMdiSubWindow *> subs = area->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(subs.size(), 3);
        const QRect view = area->viewport()->rect();

        m_main->TileHorizontally();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(subs[i]->geometry().width(), view.width());
            // Horizontal tiling stacks the screens in creation order, each as wide as the viewport
            // and a third of its height (integer division).
            QCOMPARE(subs[i]->geometry().top(), i * (view.height() / 3));
        }
        m_main->TileVertically();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(subs[i]->geometry().height(), view.height());
            QCOMPARE(subs[i]->geometry().left(), i * (view.width() / 3));
        }
        m_main->CascadeChildren();
        QVERIFY(subs[0]->geometry().topLeft() != subs[1]->geometry().topLeft());
        m_main->MinimizeAll();
        for (QMdiSubWindow *s : subs)
            QVERIFY(s->isMinimized());
        m_main->RestoreAll();
        for (QMdiSubWindow *s : subs)
            QVERIFY(!s->isMinimized() && !s->isMaximized());
        m_main->MaximizeAll();
        // Only the active screen's maximized state is checked.
        QVERIFY(area->activeSubWindow()->isMaximized());
    }

    void closeAllKeepsTheDesktop_data()
    {
        QTest::addColumn<bool>("withDesktop");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("desktop") << true << QStringList{QStringLiteral("桌面")};
        // Without a desktop row the login opens no desktop, so Close All leaves nothing.
        QTest::newRow("no desktop screen") << false << QStringList();
    }
    void closeAllKeepsTheDesktop()
    {
        QFETCH(bool, withDesktop);
        QFETCH(QStringList, left);
        if (!withDesktop)
            ShellScreens().Desktop = nullptr;
        QVERIFY(Login(LoginOk));
        new TFakeListFrm;
        new TFakeEditFrm;
        Settle();
        QCOMPARE(m_main->MdiArea1->subWindowList().size(), withDesktop ? 3 : 2);
        m_main->MenuItem(QStringLiteral("CloseAllItem1"))->trigger();
        Settle();
        QCOMPARE(Titles(m_main->MdiArea1), left);
    }

    void reloginCancelChangesNothingOkStartsAfresh()
    {
        QVERIFY(Login(LoginOk));
        QWidget *desktop = m_main->MdiArea1->subWindowList().value(0)->widget();
        new TFakeListFrm;
        Settle();
        const QString greeting = m_main->lblCndate1->text();

        m_today = QDate(2013, 2, 10);
        // A cancelled relogin fails and leaves the greeting and the open screens as they were,
        // even though the date has changed.
        QVERIFY(!Login(Cancel));
        QCOMPARE(m_main->lblCndate1->text(), greeting);
        QCOMPARE(Titles(m_main->MdiArea1), (QStringList{QStringLiteral("桌面"), QStringLiteral("旅游线路")}));

        QPointer<QWidget> old(desktop);
        // A relogin with OK destroys the old desktop and the list screen, opens a new desktop and
        // recomputes the greeting for the new date.
        QVERIFY(Login(LoginOk));
        QVERIFY(old.isNull());
        QCOMPARE(Titles(m_main->MdiArea1), QStringList{QStringLiteral("桌面")});
        QVERIFY(m_main->lblCndate1->text().contains(QStringLiteral("正月初一")));
    }

    void closingSequence()
    {
        int backups = 0;
        bool connectedAtBackup = false;
        // Records how many backups ran and whether the database was still connected when the
        // backup ran.
        ShellScreens().AutoBackup = [&] {
            ++backups;
            connectedAtBackup = Db.Connected();
        };
        QSignalSpy closed(m_main.get(), &TmainFrm::Closed);
        QVERIFY(Login(LoginOk));
        // The login leaves the main window maximized.
        QVERIFY(m_main->isMaximized() || m_main->windowState() & Qt::WindowMaximized);
        m_main->MenuItem(QStringLiteral("ExitItem1"))->trigger();
        Settle();
        QVERIFY(!m_main->isVisible());
        QVERIFY(m_main->MdiArea1->subWindowList().isEmpty());
        // Exit closes every screen and runs exactly one backup while still connected. Then it
        // disconnects, hides the window and emits Closed once.
        QCOMPARE(backups, 1);
        QVERIFY(connectedAtBackup);
        QVERIFY(!Db.Connected());
        QCOMPARE(closed.size(), 1);
    }

    void aScreenThatStaysOpenKeepsTheProgramOpen()
    {
        // As an edit screen does when its close question is answered Cancel.
        class StayOpen : public QWidget {
        public:
            bool stay = true;
            // Refuses the close while stay is true.
            void closeEvent(QCloseEvent *e) override { e->setAccepted(!stay); }
        };
        int backups = 0;
        ShellScreens().AutoBackup = [&] { ++backups; };
        QSignalSpy closed(m_main.get(), &TmainFrm::Closed);
        QVERIFY(Login(LoginOk));
        auto *screen = new StayOpen;
        m_main->MdiArea1->addSubWindow(screen)->show();
        m_main->MenuItem(QStringLiteral("ExitItem1"))->trigger();
        Settle();
        // One refusing screen cancels the whole exit: no backup, still connected, no Closed
        // signal.
        QVERIFY(m_main->isVisible() && screen->isVisible());
        QCOMPARE(backups, 0);
        QVERIFY(Db.Connected());
        QCOMPARE(closed.size(), 0);
        // Once the screen accepts its close, the second Exit completes the sequence.
        screen->stay = false;
        m_main->MenuItem(QStringLiteral("ExitItem1"))->trigger();
        Settle();
        QVERIFY(!m_main->isVisible());
        QCOMPARE(backups, 1);
        QCOMPARE(closed.size(), 1);
    }

private:
    // Counts the shown entries recorded as dialogs, as opposed to message boxes.
    static int DialogCount(const Modal::Script &script)
    {
        int n = 0;
        for (const Modal::Shown &s : script.shown)
            n += s.kind == QLatin1String("dialog");
        return n;
    }
};

int main(int argc, char **argv)
{
    // TApplication is built by hand here instead of through QTEST_MAIN, and then the tests run
    // under it.
    TApplication app(argc, argv);
    TestMainForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainform.moc"

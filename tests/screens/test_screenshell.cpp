// The business screens in the main window: the launch actions open the route, group
// and sign-up lists once each, and the active list's menus join the menu bar between
// "文件(&F)" and "工具(&T)".
#include "ScreenFixture.h"
#include "TestDb.h"
#include "app/main.h"
#include "screens/BaomingScreens.h"
#include "screens/TuanduiScreens.h"
#include "screens/XianluScreens.h"
#include "ui/Application.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QtTest>

using namespace ScreenFixture;

namespace {
QStringList MenuTitles(QMenuBar *bar)
{
    QStringList r;
    for (QAction *a : bar->actions())
        r << a->text();
    return r;
}

QStringList ScreenClasses(QMdiArea *area)
{
    QStringList r;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
        r << QString::fromLatin1(sub->widget()->metaObject()->className());
    return r;
}

QAction *Launch(TmainFrm &main, const char *name)
{
    for (QAction *a : main.ActionList1)
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}
} // namespace

class TestScreenShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestDb::Fresh(false); }
    void init()
    {
        Load();
        LogIn(QStringLiteral("sa"));
    }

    void launchActionsOpenEachListOnceAndMergeItsMenus()
    {
        TmainFrm main;
        main.show();
        // Child windows become active only inside an active frame.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QStringList plain{"文件(&F)", "工具(&T)", "窗口(&W)", "帮助(&H)"};
        const QStringList merged{"文件(&F)", "编辑(&E)", "视图(&V)", "工具(&T)", "窗口(&W)", "帮助(&H)"};
        QCOMPARE(MenuTitles(main.menuBar()), plain);
        Launch(main, "XianluListAction1")->trigger();
        Settle();
        QCOMPARE(ScreenClasses(main.MdiArea1), (QStringList{"TXianluListFrm"}));
        QCOMPARE(MenuTitles(main.menuBar()), merged);
        Launch(main, "TuanduiListAction1")->trigger();
        Launch(main, "BaomingListAction1")->trigger();
        Launch(main, "XianluListAction1")->trigger();
        Settle();
        QCOMPARE(ScreenClasses(main.MdiArea1), (QStringList{"TXianluListFrm", "TTuanduiListFrm", "TBaomingListFrm"}));
        // The menus are those of the current list, once.
        QCOMPARE(MenuTitles(main.menuBar()), merged);
        auto *routes = main.findChild<TXianluListFrm *>();
        QVERIFY(routes);
        // An edit screen has no menus of its own.
        routes->EditAction1->trigger();
        Settle();
        QCOMPARE(MenuTitles(main.menuBar()), plain);
        main.CloseChildren();
        Settle();
        QVERIFY(main.MdiArea1->subWindowList().isEmpty());
        QCOMPARE(MenuTitles(main.menuBar()), plain);
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestScreenShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screenshell.moc"

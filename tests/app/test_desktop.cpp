// The desktop: its pictures (and their absence), hover hints, the page buttons, the
// screen-width rule, rights 34 and 35, the merged menus and the birthday reminder strip.
#include "TestDb.h"
#include "app/Desktop.h"
#include "app/DesktopDefs.h"
#include "app/Product.h"
#include "app/Screens.h"
#include "app/main.h"
#include "data/Database.h"
#include "platform/Modal.h"
#include "screens/HintFraU.h"
#include "services/Operator.h"
#include "ui/BasicUnit.h"
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QtTest>

namespace {
// Three passes of event processing, each also delivering deferred deletions, so that events posted
// during one pass, such as queued screen showing, are handled in the next before a check runs.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Lists the menu's entries in order, with "-" for each separator, so that one comparison checks
// both the texts and where the groups break.
QStringList Items(QMenu *menu)
{
    QStringList r;
    for (QAction *a : menu->actions())
        r << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

// Empties the employee and personal-customer tables so that each test starts with no birthday rows
// and adds only the rows it needs.
void ClearBirthdays()
{
    Db.ExecSQL(QStringLiteral("delete from yuangong"));
    Db.ExecSQL(QStringLiteral("delete from gerenkehu"));
}
} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
    std::unique_ptr<TmainFrm> m_main;
    // The date the hint clock returns: 8 March 2013, so birthdays in March count as this month.
    // init does not reset it, so any test that changes it must restore it.
    QDate m_today{2013, 3, 8};

    TDesktopFrm *NewDesktop()
    {
        auto *d = new TDesktopFrm;
        // Lets the desktop be shown and load its pictures and reminder strip before the caller
        // inspects it.
        Settle();
        return d;
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProductTexts();
        TestDb::Fresh(false);
        // The clock captures this, so it reads m_today at each call and a test can move the date
        // after the desktop is built.
        SetHintClock([this] { return m_today; });
        SetDesktopPictureDir(QStringLiteral(QN_BUILD_DIR "/a"));
        // 1280 is above the 800-pixel limit that screenWidthRule checks, so by default the desktop
        // uses its wide layout.
        SetDesktopScreenWidth([] { return 1280; });
    }
    void init()
    {
        // A fresh operator with only a login id and no rights string. The hint line greets this
        // "sa".
        CurrentOperator = TOperator();
        CurrentOperator.LoginId = QStringLiteral("sa");
        ClearBirthdays();
        m_main = std::make_unique<TmainFrm>();
        m_main->resize(1280, 800);
        m_main->show();
    }
    void cleanup()
    {
        // The main window is destroyed first, then Settle completes its deferred deletions. Only
        // then are the picture folder and width restored, because some tests change them.
        m_main.reset();
        Settle();
        SetDesktopPictureDir(QStringLiteral(QN_BUILD_DIR "/a"));
        SetDesktopScreenWidth([] { return 1280; });
    }
    void cleanupTestCase()
    {
        // Empty values clear the hooks. The clock lambda captures this, so it must not outlive the
        // test object.
        SetHintClock({});
        SetDesktopPictureDir({});
        SetDesktopScreenWidth({});
    }

    void picturesFromTheBuildFolder()
    {
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        // If any message box pops up, the joined messages become the failure text.
        QVERIFY2(script.shown.isEmpty(), qPrintable(script.Messages().join(u'|')));
        for (const TDesktopButtonDef &def : DesktopButtons()) {
            TDesktopImgBtn *b = d->Button(QString::fromLatin1(def.Code));
            QVERIFY(b);
            QCOMPARE(b->objectName(), QString::fromLatin1(def.Name));
            // Each button's normal picture must have the same size as the rectangle given in its
            // definition, and its hot picture must differ from it.
            QCOMPARE(b->NormalPicture.size(), def.Geometry.size());
            QVERIFY(b->NormalPicture.toImage() != b->HotPicture.toImage());
        }
        QCOMPARE(d->imgSystemTitle1->NormalPicture.size(), QSize(330, 100));
        QCOMPARE(d->imgTitle2->pixmap().size(), QSize(105, 100));
        QCOMPARE(d->windowTitle(), QStringLiteral("桌面"));
    }

    void missingFolderShowsOneMessagePerPictureAndStillWorks()
    {
        // Every picture load fails. Each failure gives one message, prefixed with the code of its
        // picture.
        SetDesktopPictureDir(QStringLiteral(QN_BUILD_DIR "/no-such-folder"));
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        const QStringList m = script.Messages();
        // 26 buttons, the system title and the front-desk page title.
        QCOMPARE(m.size(), 28);
        // Button pictures come first, starting with 301. Exit (001) is at index 12 and 101 at
        // index 16. The system title (900) and the front-desk page title (901) come last.
        QVERIFY(m.first().startsWith(QStringLiteral("301:")));
        QVERIFY(m[12].startsWith(QStringLiteral("001:")));
        QVERIFY(m[16].startsWith(QStringLiteral("101:")));
        QVERIFY(m[26].startsWith(QStringLiteral("900:")));
        QVERIFY(m[27].startsWith(QStringLiteral("901:")));
        QCOMPARE(script.shown.first().icon, Modal::Icon::NoIcon);
        // The page buttons still work, and only the title picture is missed again.
        d->Button(QStringLiteral("005"))->Click();
        // Switching to the 005 page adds exactly one message, for its own title picture 902, and
        // the panels still change.
        QCOMPARE(script.Messages().size(), 29);
        QVERIFY(script.Messages().last().startsWith(QStringLiteral("902:")));
        QVERIFY(d->pnlHangYe1->isVisibleTo(d));
        QVERIFY(!d->pnlQianTai1->isVisibleTo(d));
    }

    void hoverShowsHotPictureAndHint()
    {
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        TDesktopImgBtn *b = d->Button(QStringLiteral("101"));
        // Emitting the signals directly stands in for real mouse movement, so no cursor is needed.
        emit b->MouseEnter();
        QCOMPARE(b->pixmap().toImage(), b->HotPicture.toImage());
        // Hint line format: the caption, a blank line, then the description.
        QCOMPARE(d->lblHint1->text(), QStringLiteral("咨询\n\n录入和查询游客咨询信息"));
        emit b->MouseLeave();
        QCOMPARE(b->pixmap().toImage(), b->NormalPicture.toImage());
        // On leave, the hint line returns to the greeting built from the login id.
        QCOMPARE(d->lblHint1->text(), QStringLiteral("sa: 您好! 欢迎您使用本系统."));
        // The exit button reports directly to the hint line.
        emit d->Button(QStringLiteral("001"))->MouseEnter();
        QCOMPARE(d->lblHint1->text(), QStringLiteral("退出\n\n关闭并返回上一个界面"));
        // The website button's own hint text uses CRLF line breaks and a comma greeting, unlike
        // the hint line.
        QVERIFY(d->Button(QStringLiteral("002"))->HintText.startsWith(QStringLiteral("sa, 您好!\r\n\r\n欢迎您访问官方网站")));
        // The current page's button keeps its hot picture when the mouse leaves it.
        TDesktopImgBtn *qt = d->Button(QStringLiteral("003"));
        TDesktopImgBtn *hy = d->Button(QStringLiteral("005"));
        // The current page's button (003) has hover turned off, so leaving it keeps the hot
        // picture. The other page button still hovers.
        QVERIFY(!qt->HoverEnabled && hy->HoverEnabled);
        emit qt->MouseLeave();
        QCOMPARE(qt->pixmap().toImage(), qt->HotPicture.toImage());
        // Switching pages swaps which button hovers and puts 003 back to its normal picture.
        d->imgBtnHY1Click();
        QVERIFY(qt->HoverEnabled && !hy->HoverEnabled);
        QCOMPARE(qt->pixmap().toImage(), qt->NormalPicture.toImage());
        // Title pictures never react to hover.
        QVERIFY(!d->imgSystemTitle1->HoverEnabled && !d->Image6->HoverEnabled && !d->imgTitle2->HoverEnabled);
    }

    void screenWidthRule_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // The rule is strictly greater than 800: 800 and 640 give the narrow layout, 801 the wide
        // one.
        QTest::newRow("800") << 800 << false;
        QTest::newRow("640") << 640 << false;
        QTest::newRow("801") << 801 << true;
    }
    void screenWidthRule()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        SetDesktopScreenWidth([width] { return width; });
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        // The title, exit and website widgets, the bottom picture and the hint line all share the
        // same visibility: shown only when wide.
        for (QWidget *w : {static_cast<QWidget *>(d->Image6), static_cast<QWidget *>(d->imgSystemTitle1),
                           static_cast<QWidget *>(d->Button(QStringLiteral("001"))), static_cast<QWidget *>(d->imgBtm1),
                           static_cast<QWidget *>(d->lblHint1), static_cast<QWidget *>(d->Button(QStringLiteral("002")))})
            QCOMPARE(w->isVisibleTo(d), wide);
        // Without the 100-pixel title band, the page buttons move up to the top. Button 005 always
        // stays level with Image1.
        QCOMPARE(d->Button(QStringLiteral("003"))->y(), wide ? 100 : 0);
        QCOMPARE(d->Button(QStringLiteral("005"))->y(), d->Image1->y());
    }

    void rightsOfTheCustomerButtons_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("right");
        // Corporate customers (105) need right 34, individual customers (106) need right 35.
        QTest::newRow("corporate") << "105" << 34;
        QTest::newRow("individual") << "106" << 35;
    }
    void rightsOfTheCustomerButtons()
    {
        QFETCH(QString, code);
        QFETCH(int, right);
        // A rights list of ",1,2," contains neither 34 nor 35, so both clicks must be refused.
        CurrentOperator.LoginId = QStringLiteral("zhaolei");
        CurrentOperator.Rights = QStringLiteral(",1,2,");
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        // The desktop is already an MDI subwindow, so the count before the click is the baseline
        // for "nothing opened".
        const int before = int(m_main->MdiArea1->subWindowList().size());
        emit d->Button(code)->Click();
        Settle();
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY(script.Messages().first().contains(NoRightMessage(right)));
        // A refused right shows exactly one message and opens no screen.
        QCOMPARE(int(m_main->MdiArea1->subWindowList().size()), before);
    }

    void mergedMenusRunTheButtons()
    {
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        QCOMPARE(d->BizMenu1->title(), QStringLiteral("业务(&R)"));
        // Separators split the business items into groups: enquiries and sign-up, lines, teams and
        // complaints, customer kinds, staff.
        QCOMPARE(Items(d->BizMenu1), (QStringList{"咨询", "报名", "-", "线路", "团队", "投诉", "-", "单位客户", "个人客户",
                                                  "其他旅行社", "加盟客户", "-", "员工资料"}));
        QCOMPARE(d->RefMenu1->title(), QStringLiteral("资料(&G)"));
        QCOMPARE(Items(d->RefMenu1), (QStringList{"汽车时刻表", "火车时刻表", "轮船时刻表", "飞机航班表", "-", "景点资料",
                                                  "酒店资料", "特色餐饮", "购物场所", "-", "各订票点", "签证公司",
                                                  "旅游车队", "导游公司"}));
        // The corporate customers' item checks right 34 like its button.
        CurrentOperator.LoginId = QStringLiteral("zhaolei");
        CurrentOperator.Rights.clear();
        // Menu items are found by "mi" plus the code of the button they share their action with.
        d->BizMenu1->findChild<QAction *>(QStringLiteral("mi105"))->trigger();
        // value(0) gives an empty string when no message was shown, so this fails cleanly instead
        // of indexing out of range. The message is framed by CRLF before it and a tab after it.
        QCOMPARE(script.Messages().value(0), QStringLiteral("\r\n") + NoRightMessage(34) + u'\t');
    }

    void reminderStrip_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("lines");
        // None of these count for March: April and February dates, and a NULL birthday.
        QTest::newRow("nobody this month") << QStringList{
            "insert into gerenkehu(Id, XinMing, ShengRi) values (1, '甲', '1980-04-08 00:00:00')",
            "insert into gerenkehu(Id, XinMing, ShengRi) values (2, '乙', NULL)",
            "insert into yuangong(Id, XinMing, GongHao, ShengRi) values (1, '丙', 'A1', '1990-02-28 00:00:00')"}
                                           << QStringList{};
        // Only the month is compared, not the year. The first and last day of March and the
        // current day itself all count, while 1 April does not.
        QTest::newRow("three customers, any year") << QStringList{
            "insert into gerenkehu(Id, XinMing, ShengRi) values (1, '甲', '1980-03-01 00:00:00')",
            "insert into gerenkehu(Id, XinMing, ShengRi) values (2, '乙', '2001-03-31 00:00:00')",
            "insert into gerenkehu(Id, XinMing, ShengRi) values (3, '丁', '1975-03-08 00:00:00')",
            "insert into gerenkehu(Id, XinMing, ShengRi) values (4, '戊', '1975-04-01 00:00:00')"}
                                                   << QStringList{"★ 本月客户生日有 3 人"};
        // The employee line comes before the customer line, each with its own count.
        QTest::newRow("employees come first") << QStringList{
            "insert into gerenkehu(Id, XinMing, ShengRi) values (1, '甲', '1980-03-01 00:00:00')",
            "insert into yuangong(Id, XinMing, GongHao, ShengRi) values (1, '丙', 'A1', '1990-03-28 00:00:00')",
            "insert into yuangong(Id, XinMing, GongHao, ShengRi) values (2, '丁', 'A2', '1991-03-02 00:00:00')"}
                                              << QStringList{"★ 本月员工生日有 2 人", "★ 本月客户生日有 1 人"};
    }
    void reminderStrip()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, lines);
        for (const QString &sql : rows)
            Db.ExecSQL(sql);
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        QStringList shown;
        for (int i = 0; i < d->HintFra1->ListBox1->count(); ++i)
            shown << d->HintFra1->ListBox1->item(i)->text();
        QCOMPARE(shown, lines);
        // The strip is shown only when it has at least one line, and its height stays 60 either
        // way.
        QCOMPARE(d->HintFra1->isVisibleTo(d), !lines.isEmpty());
        QCOMPARE(d->HintFra1->height(), 60);
    }

    void reminderStripFollowsActivation()
    {
        Modal::Script script;
        TDesktopFrm *d = NewDesktop();
        QVERIFY(!d->HintFra1->isVisibleTo(d));
        // A March customer is added after the desktop was built, so the strip does not know of it
        // yet.
        Db.ExecSQL(QStringLiteral("insert into gerenkehu(Id, XinMing, ShengRi) values (1, '甲', '1980-03-01 00:00:00')"));
        // A new month brings the line only when the desktop is activated again.
        auto *other = new TBasicFrm;
        Settle();
        QVERIFY(!d->HintFra1->isVisibleTo(d));
        // Activating the desktop again recounts the birthdays, which gives one line.
        m_main->MdiArea1->setActiveSubWindow(d->SubWindow());
        Settle();
        QVERIFY(d->HintFra1->isVisibleTo(d));
        QCOMPARE(d->HintFra1->ListBox1->count(), 1);
        // In April the March birthday no longer counts. Moving the activation away and back
        // triggers the recount, and the strip hides.
        m_today = QDate(2013, 4, 1);
        m_main->MdiArea1->setActiveSubWindow(other->SubWindow());
        m_main->MdiArea1->setActiveSubWindow(d->SubWindow());
        Settle();
        QVERIFY(!d->HintFra1->isVisibleTo(d));
        // Restores March for later tests, since init does not reset m_today.
        m_today = QDate(2013, 3, 8);
    }
};

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"

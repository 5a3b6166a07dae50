// Customer, partner, consultation, complaint and employee screens: their lists and edit
// screens on the patterns, the entry screens without a list, the employee's required
// fields, every field control marking its screen modified, the combo boxes' stored
// values, the birthday screens and the desktop opening them once per class.
#include "ScreenFixture.h"
#include "TestDb.h"
#include "app/Desktop.h"
#include "app/main.h"
#include "platform/SysUtils.h"
#include "screens/ContactScreens.h"
#include "screens/CustomerScreens.h"
#include "screens/HintFraU.h"
#include "screens/PartnerScreens.h"
#include "screens/XianluScreens.h"
#include "screens/YuangongScreens.h"
#include "ui/qnCtrls.h"
#include "ui/qnListboxNav.h"
#include "ui/qnDBCtrls.h"
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QtTest>

using namespace ScreenFixture;

namespace {
void LoadPeople()
{
    // Seven tables are emptied, and five of them get rows. The franchisee and corporate customer
    // tables stay empty.
    for (const char *t : {"gerenkehu", "danweikehu", "lvxingshe", "jiameng", "youkezixun", "tousu", "yuangong"})
        Db.ExecSQL(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    // Customers 1 to 3 have birthdays and customer 4 has none. The birthday test relies on that.
    Db.ExecSQL(QStringLiteral("insert into gerenkehu(Id, XinMing, ChenShi, ShengRi, ZhiYe) values "
                              "(1, '赵一', '杭州', '1980-03-01 00:00:00', '教师'), (2, '钱二', '上海', '1990-03-31 00:00:00', '医生'),"
                              " (3, '孙三', '杭州', '1975-07-08 00:00:00', NULL), (4, '李四', NULL, NULL, NULL)"));
    Db.ExecSQL(QStringLiteral("insert into yuangong(Id, XinMing, GongHao, ShengRi) values (1, '周五', 'A1', '1988-03-15 00:00:00'),"
                              " (2, '吴六', 'A2', '1985-12-01 00:00:00')"));
    Db.ExecSQL(QStringLiteral("insert into lvxingshe(Id, MingChen, ChenShi, Email) values (1, '春秋旅行社', '上海', 'a@b.cn')"));
    // The consultations have Ids 3 and 7, which are not consecutive.
    Db.ExecSQL(QStringLiteral("insert into youkezixun(Id, RiQi, ChenHu) values (3, '2013-01-05 00:00:00', '王先生'), "
                              "(7, '2013-01-06 00:00:00', '陈女士')"));
    Db.ExecSQL(QStringLiteral("insert into tousu(Id, XinMing, RiQi, XianLu) values (1, '刘', '2013-01-05 00:00:00', '黄山四日游')"));
}

// Reads a field as a line edit or a combo box. Any other control gives an empty string.
QString Text(TEditFrm *e, const char *field)
{
    QWidget *w = e->Control(QLatin1String(field));
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return {};
}

using EditMaker = TEditFrm *(*)(QWidget *);
} // namespace

class TestPeopleScreens : public QObject {
    Q_OBJECT
    QDate m_today{2013, 3, 8};

private Q_SLOTS:
    void initTestCase()
    {
        TestDb::Fresh(false);
        // The hint screens' clock returns m_today. Both the clock and the picture directory are
        // reset in cleanupTestCase.
        SetHintClock([this] { return m_today; });
        SetDesktopPictureDir(QStringLiteral(QN_BUILD_DIR "/a"));
    }
    void cleanupTestCase()
    {
        SetHintClock({});
        SetDesktopPictureDir({});
    }
    void init()
    {
        LoadPeople();
        LogIn(QStringLiteral("sa"));
    }
    void cleanup() { Settle(); }

    // Every field control of every edit screen of these kinds marks the screen modified.
    void everyFieldControlMarksModified_data()
    {
        // The factory travels through a QTest column as void * and is cast back to EditMaker in
        // the case.
        QTest::addColumn<void *>("maker");
        QTest::newRow("individual customer") << (void *)&NewGerenKeHuEditor;
        QTest::newRow("corporate customer") << (void *)&NewDanWeiKeHuEditor;
        QTest::newRow("partner agency") << (void *)&NewLvXingSheEditor;
        QTest::newRow("franchisee") << (void *)&NewJiaMengEditor;
        QTest::newRow("consultation") << (void *)&NewYoukeZixunEditor;
        QTest::newRow("complaint") << (void *)&NewTousuEditor;
        QTest::newRow("employee") << (void *)&NewYuangongEditor;
    }
    void everyFieldControlMarksModified()
    {
        QFETCH(void *, maker);
        // The editor has no parent and is owned by the unique_ptr.
        std::unique_ptr<TEditFrm> e(reinterpret_cast<EditMaker>(maker)(nullptr));
        // A new record with Id 1 is shown before each control is tried, so Save starts disabled
        // every time.
        TRecord r = e->NewRecord();
        r.Set(QStringLiteral("Id"), 1);
        QList<TBuiltForm::Item> items = e->Form.Items;
        // Every QPlainTextEdit on the screen is added as a Memo item next to the form's own items,
        // so text pages are tried as well.
        for (QObject *o : e->findChildren<QPlainTextEdit *>())
            items << TBuiltForm::Item{{CtlKind::Memo, "page"}, static_cast<QWidget *>(o)};
        for (const TBuiltForm::Item &item : items) {
            if (!item.Def.IsInput())
                continue;
            e->ShowRecord(r);
            QVERIFY(!e->SaveAction1->isEnabled());
            // Pickers with a box are toggled, pickers without one move a day up, combos get typing
            // in their line edit, and all other controls are typed into. QVERIFY2 names the field
            // that failed.
            if (auto *p = qobject_cast<TqnDateTimePicker *>(item.Widget)) {
                if (p->ShowCheckbox())
                    p->SetChecked(!p->Checked());
                else
                    QTest::keyClick(p->Editor(), Qt::Key_Up); // a day on
            } else if (auto *c = qobject_cast<QComboBox *>(item.Widget)) {
                Type(c->lineEdit(), QStringLiteral("x"));
            } else {
                Type(item.Widget, QStringLiteral("x"));
            }
            QVERIFY2(e->SaveAction1->isEnabled(), item.Def.field);
        }
    }

    // A birthday shown ticks its box, so saving another change keeps it; a customer
    // without one shows the box cleared and saves none.
    void birthdayKeptWhenAnotherFieldIsSaved()
    {
        TGerenKeHuListFrm list;
        // Customer 4 has no birthday, and customers 1 and 3 have one. Visiting 4 twice shows its
        // box stays cleared.
        for (int id : {4, 1, 4, 3}) {
            list.QuerySet()->Query()->Locate(QStringLiteral("Id"), id);
            list.EditAction1->trigger();
            TEditFrm *e = list.EditScreens().last();
            auto *birthday = static_cast<TqnDateTimePicker *>(e->Control("ShengRi"));
            QCOMPARE(birthday->Checked(), id != 4);
            Type(e->Control("DianHua"), QStringLiteral("123"));
            Modal::Script script;
            e->SaveAction1->trigger();
            // After saving only a phone change, the birthday is NULL just for customer 4.
            QCOMPARE(Count(QStringLiteral("select count(*) from gerenkehu where Id=%1 and ShengRi is null").arg(id)), id == 4 ? 1 : 0);
            e->PrevAction1->trigger();
            e->NextAction1->trigger();
        }
    }

    void employeeNeedsNameThenNumber()
    {
        TYuangongListFrm list;
        list.NewAction1->trigger();
        TEditFrm *e = list.EditScreens().last();
        e->show();
        Modal::Script script;
        Type(e->Control("GongHao"), QStringLiteral("A9"));
        e->SaveAction1->trigger();
        // The name is checked before the number. Saving with only a number asks for the name and
        // focuses it.
        QVERIFY(script.Messages().last().contains(QStringLiteral("姓名必须填写")));
        QCOMPARE(e->focusWidget(), e->Control("XinMing"));
        static_cast<QLineEdit *>(e->Control("GongHao"))->clear();
        Type(e->Control("XinMing"), QStringLiteral("郑七"));
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("工号必须填写")));
        QCOMPARE(e->focusWidget(), e->Control("GongHao"));
        // Neither refused save stored anything: the 2 fixture employees remain.
        QCOMPARE(Count(QStringLiteral("select count(*) from yuangong")), 2);
        Type(e->Control("GongHao"), QStringLiteral("A9"));
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("保存成功, 郑七信息已保存.")));
        // After saving, the title shows "员工:" followed by the name.
        QCOMPARE(e->windowTitle(), QStringLiteral("员工:郑七"));
        // A new employee starts without a birthday.
        e->NewAction1->trigger();
        QVERIFY(!static_cast<TqnDateTimePicker *>(e->Control("ShengRi"))->Checked());
    }

    void entryScreensInsertThenUpdateAndWalkById_data()
    {
        QTest::addColumn<bool>("consultation");
        QTest::newRow("consultation") << true;
        QTest::newRow("complaint") << false;
    }
    void entryScreensInsertThenUpdateAndWalkById()
    {
        QFETCH(bool, consultation);
        // The consultation and complaint entry screens have no list. They are created without a
        // parent and owned by the unique_ptr.
        std::unique_ptr<TEditFrm> e(consultation ? static_cast<TEditFrm *>(new TYoukeZixunAddFrm)
                                                 : static_cast<TEditFrm *>(new TTousuAddFrm));
        e->show();
        Settle();
        const char *table = consultation ? "youkezixun" : "tousu";
        const char *name = consultation ? "ChenHu" : "XinMing";
        const int before = Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
        // Ready for typing, dated today.
        QVERIFY(e->SaveAction1->isEnabled());
        QCOMPARE(static_cast<TqnDateTimePicker *>(e->Control("RiQi"))->AsDate().toDateTime().date(), Today());
        // Only the consultation screen is checked for focusing its name field.
        if (consultation)
            QCOMPARE(e->focusWidget(), e->Control(name));
        Modal::Script script;
        Type(e->Control(name), QStringLiteral("张三"));
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("信息已保存.")));
        // The first save inserts and gives EditRecord a positive Id. The second save updates that
        // same row, so the table grows by 1 only.
        const int id = e->EditRecord.Id();
        QVERIFY(id > 0);
        Type(e->Control(name), QStringLiteral("张三丰"));
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("张三丰信息已修改.")));
        QCOMPARE(e->EditRecord.Id(), id);
        QCOMPARE(Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), before + 1);
        // Previous walks the table by Id.
        e->PrevAction1->trigger();
        // Previous moves to a smaller Id, and Next comes back to the saved record, which shows the
        // updated name.
        QVERIFY(e->EditRecord.Id() < id);
        e->NextAction1->trigger();
        QCOMPARE(e->EditRecord.Id(), id);
        QCOMPARE(Text(e.get(), name), QStringLiteral("张三丰"));
    }

    void combosOfferStoredValues()
    {
        TGerenKeHuListFrm list;
        // The criteria city combo offers cities stored in the table.
        auto *city = list.Criteria.Get<QComboBox>("ChenShi");
        const QStringList items = DroppedItems(city);
        QVERIFY(items.contains(QStringLiteral("杭州")) && items.contains(QStringLiteral("上海")));
        list.NewAction1->trigger();
        auto *job = static_cast<QComboBox *>(list.EditScreens().last()->Control("ZhiYe"));
        // The job combo offers stored jobs, and a new record starts with it empty.
        QVERIFY(DroppedItems(job).contains(QStringLiteral("教师")));
        QCOMPARE(job->currentText(), QString());
    }

    void listsOpenWithEveryRecord()
    {
        TGerenKeHuListFrm g;
        // The lists open with every row: 4 customers, 2 employees and 1 complaint.
        QCOMPARE(g.QuerySet()->Query()->RecordCount(), 4);
        QCOMPARE(g.windowTitle(), QStringLiteral("个人客户"));
        TYuangongListFrm y;
        QCOMPARE(y.QuerySet()->Query()->RecordCount(), 2);
        TLvXingSheListFrm l;
        QCOMPARE(l.windowTitle(), QStringLiteral("旅行社"));
        TTousuListFrm t;
        QCOMPARE(t.windowTitle(), QStringLiteral("投诉列表"));
        QCOMPARE(t.QuerySet()->Query()->RecordCount(), 1);
    }

    // The desktop's buttons open one screen per class; the birthday line opens its
    // screen with an empty criteria panel.
    void desktopAndReminders()
    {
        Modal::Script script;
        TmainFrm main;
        main.show();
        auto *desktop = new TDesktopFrm;
        Settle();
        // On 2013-03-08 the reminder list has 2 lines.
        QCOMPARE(desktop->HintFra1->ListBox1->count(), 2);
        // Each of four buttons is clicked twice. The second click opens no second screen, and no
        // dialog is shown.
        for (const char *code : {"103", "103", "101", "101", "106", "106", "301", "301"}) {
            emit desktop->Button(QLatin1String(code))->Click();
            Settle();
        }
        QCOMPARE(main.MdiArea1->subWindowList().size(), 5);
        QCOMPARE(main.ListBox1->Count(), 6 + 3);
        QVERIFY(script.shown.isEmpty());

        desktop->HintFra1->ListBox1->setCurrentRow(1);
        desktop->HintFra1->ListBox1DblClick();
        Settle();
        auto *birthdays = qobject_cast<TGerenKeHuBirthdayHintFrm *>(main.MdiArea1->activeSubWindow()->widget());
        QVERIFY(birthdays);
        QCOMPARE(birthdays->windowTitle(), QStringLiteral("客户生日"));
        // The customer birthday screen opens with 2 of the 4 customers.
        QCOMPARE(birthdays->QuerySet()->Query()->RecordCount(), 2);
        // The month criterion is empty: either NULL or 0.
        QVERIFY(birthdays->Where()->Fld("ShengRiMonth")->IsNull() || birthdays->Where()->Fld("ShengRiMonth")->AsInteger() == 0);
        desktop->HintFra1->ListBox1->setCurrentRow(1);
        // A second double-click on the same line adds only one subwindow in all, 6, so the
        // birthday screen is opened once.
        desktop->HintFra1->ListBox1DblClick();
        Settle();
        QCOMPARE(main.MdiArea1->subWindowList().size(), 6);

        desktop->HintFra1->ListBox1->setCurrentRow(0);
        desktop->HintFra1->ListBox1DblClick();
        Settle();
        auto *staff = qobject_cast<TYuangongBirthdayHintFrm *>(main.MdiArea1->activeSubWindow()->widget());
        QVERIFY(staff);
        QCOMPARE(staff->windowTitle(), QStringLiteral("生日提醒"));
        // The staff birthday screen lists 1 of the 2 employees.
        QCOMPARE(staff->QuerySet()->Query()->RecordCount(), 1);
    }
};

QTEST_MAIN(TestPeopleScreens)
#include "test_peoplescreens.moc"

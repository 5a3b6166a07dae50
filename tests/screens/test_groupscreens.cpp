// Tour group and sign-up screens: the route choice of the group editor, the group
// picker (OK, double-click, Cancel, Esc, the shared layout), new sign-ups from the
// picker, the group button, and the add screen bound to no list.
#include "ScreenFixture.h"
#include "TestDb.h"
#include "screens/BaomingScreens.h"
#include "screens/TuanduiPick.h"
#include "screens/TuanduiScreens.h"
#include "ui/Application.h"
#include "ui/qnCtrls.h"
#include "ui/qnDBGrids.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace ScreenFixture;

namespace {
// Reads what a field of an edit screen shows. A combo box gives its current text, and any other
// control is read as a QLineEdit, so the field must be one of these two kinds.
QString Text(TEditFrm *e, const char *field)
{
    QWidget *w = e->Control(QLatin1String(field));
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return static_cast<QLineEdit *>(w)->text();
}

// A picker step: the group with the Id becomes current, then how the user confirms.
std::function<void(TTuanduiPickFrm &)> Choose(int id, const QString &how)
{
    // Locate moves the picker's query to the group with that Id before the user's action, so OK
    // and double-click hand over that group. "cancel" and "esc" move the cursor too, but the tests
    // expect nothing to be picked. An unrecognised `how` only moves the cursor and leaves the
    // dialog's result as it stands.
    return [id, how](TTuanduiPickFrm &p) {
        p.QuerySet()->Query()->Locate(QStringLiteral("Id"), id);
        if (how == QLatin1String("ok"))
            p.btnOk1->click();
        else if (how == QLatin1String("double-click"))
            p.Grid->OnDblClick(p.Grid);
        else if (how == QLatin1String("cancel"))
            p.Button2->click();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(&p, Qt::Key_Escape);
    };
}
} // namespace

// QTest runs each private slot as one case. init reloads the fixture and logs in before every
// case, and cleanup settles the event loop so screens whose deletion was deferred are gone before
// the next case starts.
class TestGroupScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The test database is prepared once for the whole run. The rows each case relies on are
    // rewritten per case by Load in init.
    void initTestCase() { TestDb::Fresh(false); }
    void init()
    {
        // Load deletes and rewrites the routes, groups and sign-ups, and also empties syscols. A
        // case that deletes a group, saves a sign-up or saves a grid layout therefore leaves
        // nothing behind for the next case.
        Load();
        // "sa" holds every right, so no rights check blocks the New, Edit, Delete or Save actions
        // used below.
        LogIn(QStringLiteral("sa"));
    }
    // Settle runs three rounds of posted events and deferred deletes. Screens a case closed are
    // then really destroyed before the next case.
    void cleanup() { Settle(); }

    // Covers the defaults of a new group and the required group number. The first save is refused
    // and focuses the number field, and the second save stores the row with a NULL return time.
    void newGroupDefaultsAndRequiredNumber()
    {
        TTuanduiListFrm list;
        // The list opens with the three fixture groups.
        QCOMPARE(list.Grid()->RowCount(), 3);
        list.NewAction1->trigger();
        // New adds an edit screen to EditScreens, so last() is the one just opened.
        TEditFrm *e = list.EditScreens().last();
        auto *departure = static_cast<TqnDateTimePicker *>(e->Control("ChuTuanShiJian"));
        auto *back = static_cast<TqnDateTimePicker *>(e->Control("HuiTuanShiJian"));
        QCOMPARE(departure->AsDate().toDateTime().date(), QDate::currentDate());
        // The departure defaults to today, while the return time starts with no date.
        QVERIFY(back->AsDate().isNull());
        // The script collects each message shown while it lives, so Messages().last() is the
        // latest one.
        Modal::Script script;
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("团队编号必须填写")));
        QCOMPARE(e->focusWidget(), e->Control("TuanDuiBianHao"));
        Type(e->Control("TuanDuiBianHao"), QStringLiteral("XZ-009"));
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("信息已保存.")));
        // The saved group is listed at once: 3 fixture rows plus 1 gives 4.
        QCOMPARE(list.Grid()->RowCount(), 4);
        // No return time was entered, so HuiTuanShiJian is stored as NULL.
        QCOMPARE(Count(QStringLiteral("select count(*) from tuandui where HuiTuanShiJian is null and TuanDuiBianHao='XZ-009'")), 1);
    }

    void routeChoiceFillsTheRegionOnlyOnSelection()
    {
        TTuanduiListFrm list;
        list.NewAction1->trigger();
        auto *e = static_cast<TTuanduiEditFrm *>(list.EditScreens().last());
        auto *route = static_cast<TqnComboBox *>(e->Control("XianluMingCheng"));
        auto *region = static_cast<TqnComboBox *>(e->Control("XianluQvyv"));
        // Typing a route's name leaves the region alone.
        Type(route->lineEdit(), QStringLiteral("三亚五日游"));
        QCOMPARE(region->currentText(), QString());
        // The drop-down offers all 3 routes of the fixture.
        QCOMPARE(DroppedItems(route).size(), 3);
        const int index = route->findText(QStringLiteral("三亚五日游"));
        QVERIFY(index >= 0);
        // Showing the screen's own EditRecord puts it back to the stored values with Save
        // disabled. An enabled Save afterwards then comes from the selection alone.
        e->ShowRecord(e->EditRecord);
        route->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // pick would. Route 三亚五日游 lies in 华南, which becomes the region.
        emit route->activated(index);
        QCOMPARE(region->currentText(), QStringLiteral("华南"));
        QVERIFY(e->SaveAction1->isEnabled());
    }

    // The four ways to leave the picker: OK and double-click pick the current group, Cancel and
    // Esc pick nothing.
    void picker_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("picked");
        QTest::newRow("ok") << "ok" << true;
        QTest::newRow("double-click") << "double-click" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("esc") << "esc" << false;
    }
    void picker()
    {
        QFETCH(QString, how);
        QFETCH(bool, picked);
        Modal::Script script;
        // The handler checks the picker's title, its grid tag 3 and the 3 fixture groups, then
        // makes group 2 current and leaves the dialog the given way.
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>([how](TTuanduiPickFrm &p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("选择团队"));
            QCOMPARE(p.Grid->Tag(), 3);
            QCOMPARE(p.Grid->RowCount(), 3);
            Choose(2, how)(p);
        });
        RTuanDui chosen;
        // PickGroup calls the callback with the chosen group, and its own result says whether a
        // group was picked.
        const bool ok = PickGroup([&chosen](const RTuanDui &g) {
            chosen = g;
            return int(QDialog::Accepted);
        });
        QCOMPARE(ok, picked);
        // When nothing is picked, chosen stays default-constructed, and the test expects its Id to
        // be 0 then.
        QCOMPARE(chosen.Id, picked ? 2 : 0);
        if (picked)
            QCOMPARE(chosen.TuanDuiBianHao, QStringLiteral("SY-002"));
    }

    void pickerWithoutGroupsOrHandlerDoesNothing()
    {
        // With the group table empty, PickGroup returns false and never calls back, although the
        // handler clicks OK.
        Db.ExecSQL(QStringLiteral("delete from tuandui"));
        Modal::Script script;
        int calls = 0;
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>([](TTuanduiPickFrm &p) { p.btnOk1->click(); });
        QVERIFY(!PickGroup([&calls](const RTuanDui &) { return ++calls; }));
        QCOMPARE(calls, 0);
        // With the groups back but an empty callback, OK is disabled and a double-click picks
        // nothing, so PickGroup still returns false.
        Load();
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>([](TTuanduiPickFrm &p) {
            QVERIFY(!p.btnOk1->isEnabled());
            p.Grid->OnDblClick(p.Grid);
        });
        QVERIFY(!PickGroup({}));
    }

    // Hiding column 1 in the picker and saving the layout under tag 3 makes a group list opened
    // afterwards show column 1 hidden too. Both grids read their layout under the same tag.
    void pickerAndGroupListShareTheLayout()
    {
        Modal::Script script;
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>([](TTuanduiPickFrm &p) {
            p.Grid->SetColumnVisible(1, false);
            p.Grid->SaveLayout(3);
        });
        PickGroup({});
        TTuanduiListFrm list;
        QVERIFY(!list.Grid()->ColumnVisible(1));
    }

    void newSignUpFromThePickerIsListedAfterSaving()
    {
        TBaomingListFrm list;
        // Sign-up 3 names group 9, which does not exist, so only 2 of the 3 sign-ups are listed.
        QCOMPARE(list.Grid()->RowCount(), 2); // sign-up 3's group does not exist
        Modal::Script script;
        // New on the sign-up list opens the picker first. Choosing group 3 with OK then opens
        // exactly one edit screen, already modified and bound to group 3.
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>(Choose(3, QStringLiteral("ok")));
        list.NewAction1->trigger();
        QCOMPARE(list.EditScreens().size(), 1);
        auto *e = static_cast<TBaomingEditFrm *>(list.EditScreens().last());
        QVERIFY(e->SaveAction1->isEnabled());
        QCOMPARE(e->ChosenGroupId, 3);
        QCOMPARE(Text(e, "TuanduiHao"), QStringLiteral("HS-003"));
        QCOMPARE(Text(e, "TuanduiXianlu"), QStringLiteral("黄山四日游"));
        // Group 3 departs 2013-03-01 00:00:00, and the field shows only the date part.
        QCOMPARE(Text(e, "TuanduiChufa"), QStringLiteral("2013-03-01"));
        QCOMPARE(static_cast<TqnDateTimePicker *>(e->Control("BaomingRiqi"))->AsDate().toDateTime().date(),
                 QDate::currentDate());
        Type(e->Control("YoukeXinming"), QStringLiteral("李雷"));
        Type(e->Control("YingJiaoKuan"), QStringLiteral("1500.5"));
        e->SaveAction1->trigger();
        // The save message names the visitor.
        QVERIFY(script.Messages().last().contains(QStringLiteral("保存成功, 李雷信息已保存.")));
        // The new sign-up is listed at once, and its row carries the group's number HS-003 from
        // the joined group.
        QCOMPARE(list.Grid()->RowCount(), 3);
        TDataSet *ds = list.QuerySet()->Query();
        QVERIFY(ds->Locate(QStringLiteral("YoukeXinming"), QStringLiteral("李雷")));
        QCOMPARE(ds->FieldByName(QStringLiteral("TuanduiHao"))->AsString(), QStringLiteral("HS-003"));
        // Count returns field 0 as an integer. Here that is the stored TuanduiId, 3, not a count.
        QCOMPARE(Count(QStringLiteral("select TuanduiId from baoming where YoukeXinming='李雷'")), 3);
        // A new search finds it too.
        list.Button1->click();
        QCOMPARE(list.Grid()->RowCount(), 3);
    }

    void cancelledPickerChangesNothing()
    {
        TBaomingListFrm list;
        Modal::Script script;
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>(Choose(1, QStringLiteral("cancel")));
        // A cancelled picker opens no edit screen at all.
        list.NewAction1->trigger();
        QVERIFY(list.EditScreens().isEmpty());
        list.EditAction1->trigger();
        auto *e = static_cast<TBaomingEditFrm *>(list.EditScreens().last());
        const int group = e->ChosenGroupId;
        // New on an edit screen also goes through the picker. Leaving it with Esc keeps the
        // previous group and does not mark the screen modified.
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>(Choose(1, QStringLiteral("esc")));
        e->NewAction1->trigger();
        QCOMPARE(e->ChosenGroupId, group);
        QVERIFY(!e->SaveAction1->isEnabled());
    }

    void groupButtonMovesTheSignUp()
    {
        TBaomingListFrm list;
        // Sign-up 1 belongs to group 1, HZ-001.
        list.QuerySet()->Query()->Locate(QStringLiteral("Id"), 1);
        list.EditAction1->trigger();
        auto *e = static_cast<TBaomingEditFrm *>(list.EditScreens().last());
        QCOMPARE(e->ChosenGroupId, 1);
        // The group field shows the group and takes no typing: what it shows is stored.
        auto *number = static_cast<QLineEdit *>(e->Control("TuanduiHao"));
        QVERIFY(number->isReadOnly());
        number->setFocus();
        // The field is read-only, so Backspace and typing change neither the text, the chosen
        // group nor the modified state.
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, QStringLiteral("SY-002"));
        QCOMPARE(number->text(), QStringLiteral("HZ-001"));
        QCOMPARE(e->ChosenGroupId, 1);
        QVERIFY(!e->SaveAction1->isEnabled());
        Modal::Script script;
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>(Choose(2, QStringLiteral("double-click")));
        // The "..." button, named Button1, opens the picker. A double-click on group 2 rebinds the
        // sign-up and shows that group's route, 三亚五日游.
        e->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QCOMPARE(e->ChosenGroupId, 2);
        QCOMPARE(Text(e, "TuanduiXianlu"), QStringLiteral("三亚五日游"));
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("信息已修改.")));
        // The stored TuanduiId of sign-up 1 is now 2.
        QCOMPARE(Count(QStringLiteral("select TuanduiId from baoming where Id=1")), 2);
    }

    void signUpDateAloneMarksTheScreenModified()
    {
        TBaomingListFrm list;
        // Edit opens whichever sign-up is current when the list opens.
        list.EditAction1->trigger();
        auto *e = list.EditScreens().last();
        auto *date = static_cast<TqnDateTimePicker *>(e->Control("BaomingRiqi"));
        date->setFocus();
        // Ctrl+A selects the date editor's text, so the typed date replaces it instead of being
        // appended.
        QTest::keyClick(date->Editor(), Qt::Key_A, Qt::ControlModifier);
        // A date written with slashes is accepted, and changing it alone enables Save.
        QTest::keyClicks(date->Editor(), QStringLiteral("2014/2/3"));
        QVERIFY(e->SaveAction1->isEnabled());
        Modal::Script script;
        e->SaveAction1->trigger();
        // Exactly one sign-up, the one edited, now has a date on or after 2014-02-03.
        QCOMPARE(Count(QStringLiteral("select count(*) from baoming where BaomingRiqi >= '2014-02-03'")), 1);
    }

    void textThatIsNoDateIsRefused()
    {
        // On the edit screen: nothing is saved, the message says so and the field has
        // the focus to mend it.
        TBaomingListFrm list;
        list.QuerySet()->Query()->Locate(QStringLiteral("Id"), 1);
        list.EditAction1->trigger();
        auto *e = list.EditScreens().last();
        auto *date = static_cast<TqnDateTimePicker *>(e->Control("BaomingRiqi"));
        Type(e->Control("YoukeXinming"), QStringLiteral("赵一一"));
        date->setFocus();
        QTest::keyClick(date->Editor(), Qt::Key_A, Qt::ControlModifier);
        // Month 13 makes 2027-13-01 no valid date.
        QTest::keyClicks(date->Editor(), QStringLiteral("2027-13-01"));
        // The focus is moved away first, so the check below shows that the refused save itself put
        // the focus back on the date editor.
        e->Control("YoukeXinming")->setFocus();
        Modal::Script script;
        e->SaveAction1->trigger();
        // The full message: a carriage return, the refused text, CR LF, the notice that nothing
        // was saved, and a tab.
        QCOMPARE(script.Messages().last(), QStringLiteral("\r\"2027-13-01\" 不是有效的日期.\r\n信息没有保存.\t"));
        QCOMPARE(e->focusWidget(), date->Editor());
        // The name typed in the same edit is not saved either.
        QCOMPARE(Count(QStringLiteral("select count(*) from baoming where YoukeXinming='赵一一'")), 0);
        // Save stays enabled, so the user can mend the date and save again.
        QVERIFY(e->SaveAction1->isEnabled());
        // In a criteria panel: the rows stay, the field has the focus.
        QWidget *from = list.Criteria.Control(QStringLiteral("BaomingRiqi1"));
        from->setFocus();
        // Day 32 makes 2013/1/32 invalid in the criteria panel's BaomingRiqi1 field.
        QTest::keyClicks(from, QStringLiteral("2013/1/32"));
        list.Button1->click();
        QVERIFY(script.Messages().last().contains(QStringLiteral("\"2013/1/32\" 不是有效的日期.")));
        QVERIFY(script.Messages().last().contains(QStringLiteral("没有查询")));
        // The refused search keeps the 2 rows already listed and puts the focus on the bad field.
        QCOMPARE(list.Grid()->RowCount(), 2);
        QCOMPARE(list.focusWidget(), from);
    }

    void amountWithALetterStopsTheSave()
    {
        TBaomingListFrm list;
        list.EditAction1->trigger();
        auto *e = list.EditScreens().last();
        // "12a" is typed into the amount. The save is refused with a "not a valid number" message,
        // and no sign-up gets the amount 12.
        Type(e->Control("YingJiaoKuan"), QStringLiteral("12a"));
        Modal::Script script;
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("不是有效的数字")));
        QCOMPARE(Count(QStringLiteral("select count(*) from baoming where YingjiaoKuan=12")), 0);
    }

    void addScreenSavesOnlyWithAGroup()
    {
        // The desktop's quick sign-up: a visitor saved without a group would be found by
        // no search, so the save is refused and the focus waits on "...".
        QPointer<TBaomingAddFrm> add = new TBaomingAddFrm();
        add->show();
        QApplication::setActiveWindow(add);
        // The window must really be active for QApplication::focusWidget to report the button.
        QVERIFY(QTest::qWaitForWindowActive(add));
        auto *button = add->findChild<QPushButton *>(QStringLiteral("Button1"));
        QCOMPARE(add->ChosenGroupId, 0);
        // The add screen starts with no group (0), the focus on "...", and Save already enabled.
        QCOMPARE(QApplication::focusWidget(), button);
        QVERIFY(add->SaveAction1->isEnabled());
        Type(add->Control("YoukeXinming"), QStringLiteral("韩梅梅"));
        Modal::Script script;
        // Ctrl+Return in the name field saves.
        QTest::keyClick(add->Control("YoukeXinming"), Qt::Key_Return, Qt::ControlModifier);
        // Without a group the save is refused with this exact message, and the focus returns to
        // "...".
        QCOMPARE(script.Messages().last(), QStringLiteral("\r请选择参加团队\t"));
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(Count(QStringLiteral("select count(*) from baoming where YoukeXinming='韩梅梅'")), 0);
        QVERIFY(add->SaveAction1->isEnabled());
        // The space bar on "..." opens the picker; with a group the save goes through.
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>(Choose(2, QStringLiteral("ok")));
        // Space on a focused QPushButton clicks it, which opens the picker. OK on group 2 fills
        // the group number SY-002.
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(Text(add, "TuanduiHao"), QStringLiteral("SY-002"));
        QTest::keyClick(add->Control("YoukeXinming"), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(script.Messages().last().contains(QStringLiteral("保存成功, 韩梅梅信息已保存.")));
        // The stored TuanduiId is 2.
        QCOMPARE(Count(QStringLiteral("select TuanduiId from baoming where YoukeXinming='韩梅梅'")), 2);
        TBaomingListFrm list;
        // A new list shows the two fixture sign-ups whose groups exist plus this one: 3.
        QCOMPARE(list.Grid()->RowCount(), 3);
        delete add.data();
    }

    // Group 3 is deleted after it was picked but before saving. The save is refused, the focus
    // goes to "...", and no row is written.
    void groupGoneSinceItWasPicked()
    {
        TBaomingListFrm list;
        Modal::Script script;
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>(Choose(3, QStringLiteral("ok")));
        list.NewAction1->trigger();
        auto *e = static_cast<TBaomingEditFrm *>(list.EditScreens().last());
        Type(e->Control("YoukeXinming"), QStringLiteral("李雷"));
        Db.ExecSQL(QStringLiteral("delete from tuandui where Id=3"));
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("参加团队不存在")));
        QCOMPARE(e->focusWidget(), e->findChild<QPushButton *>(QStringLiteral("Button1")));
        QCOMPARE(Count(QStringLiteral("select count(*) from baoming where YoukeXinming='李雷'")), 0);
    }

    void groupWithSignUpsIsNotDeleted()
    {
        // Group 1 has one sign-up, group 3 none: the list and the edit screen refuse the
        // first, saying how many sign-ups it has, and delete the second.
        TTuanduiListFrm list;
        Modal::Script script;
        list.QuerySet()->Query()->Locate(QStringLiteral("Id"), 1);
        // Each delete asks for confirmation, so one Ok answer is queued before each delete.
        script.messageAnswers << QMessageBox::Ok;
        list.DeleteAction1->trigger();
        // Group 1 has one sign-up, sign-up 1, so the delete is refused with that count.
        QVERIFY(script.Messages().last().contains(QStringLiteral("该团队还有 1 个游客报名, 不能删除.")));
        list.EditAction1->trigger();
        TEditFrm *e = list.EditScreens().last();
        script.messageAnswers << QMessageBox::Ok;
        e->DeleteAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("该团队还有 1 个游客报名, 不能删除.")));
        // After the refused delete, the edit screen still shows group HZ-001, and both the table
        // and the list keep all 3 groups.
        QCOMPARE(Text(e, "TuanDuiBianHao"), QStringLiteral("HZ-001"));
        QCOMPARE(Count(QStringLiteral("select count(*) from tuandui where Id=1")), 1);
        QCOMPARE(list.Grid()->RowCount(), 3);
        // Group 3 has no sign-up, since sign-up 3 names group 9, so its delete goes through: 2
        // groups remain in the table and the list.
        list.QuerySet()->Query()->Locate(QStringLiteral("Id"), 3);
        script.messageAnswers << QMessageBox::Ok;
        list.DeleteAction1->trigger();
        QCOMPARE(Count(QStringLiteral("select count(*) from tuandui")), 2);
        QCOMPARE(list.Grid()->RowCount(), 2);
    }

    void signUpsWithoutAGroupAreFoundAndMoved()
    {
        // An older database: sign-up 3 names group 9, which is gone.
        TBaomingListFrm list;
        QCOMPARE(list.Grid()->RowCount(), 2);
        // The orphan action is found by its object name. It appears in the grid's popup menu,
        // compared there by text, and in the miView1 menu.
        auto *orphans = list.findChild<QAction *>(QStringLiteral("OrphanAction1"));
        QVERIFY(orphans);
        QVERIFY(list.Grid()->PopupMenuQn()->actions().size() > 0);
        bool inMenu = false;
        for (QAction *a : list.Grid()->PopupMenuQn()->actions())
            inMenu |= a->text() == orphans->text();
        QVERIFY(inMenu);
        QVERIFY(list.miView1->actions().contains(orphans));
        // The orphan search lists only sign-up 3, 孙四.
        orphans->trigger();
        QCOMPARE(list.Grid()->RowCount(), 1);
        QCOMPARE(list.QuerySet()->Query()->FieldByName(QStringLiteral("YoukeXinming"))->AsString(), QStringLiteral("孙四"));
        list.EditAction1->trigger();
        auto *e = static_cast<TBaomingEditFrm *>(list.EditScreens().last());
        Modal::Script script;
        script.dialogHandlers << OnDialog<TTuanduiPickFrm>(Choose(3, QStringLiteral("ok")));
        // Picking group 3 for the orphan and saving updates the list's current row to HS-003.
        e->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        e->SaveAction1->trigger();
        QVERIFY(script.Messages().last().contains(QStringLiteral("信息已修改.")));
        QCOMPARE(list.QuerySet()->Query()->FieldByName(QStringLiteral("TuanduiHao"))->AsString(), QStringLiteral("HS-003"));
        // A new search lists all 3 sign-ups, since each now has an existing group.
        list.Button1->click();
        QCOMPARE(list.Grid()->RowCount(), 3);
        // None left: the list says so.
        orphans->trigger();
        QCOMPARE(list.Grid()->RowCount(), 0);
        QVERIFY(script.Messages().last().contains(QStringLiteral("没有所属团队已不存在的报名")));
    }
};

int main(int argc, char **argv)
{
    // The application's own TApplication is constructed instead of using QTEST_MAIN, then QTest
    // runs the cases.
    TApplication app(argc, argv);
    TestGroupScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_groupscreens.moc"

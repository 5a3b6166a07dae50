// The list and edit screen patterns on the route screens: opening, searching, reset,
// delete, refresh, the menus; new, save, required field, number edit, cancel,
// previous/next, the close question, and a list closing its edit screens.
#include "ScreenFixture.h"
#include "TestDb.h"
#include "platform/Exceptions.h"
#include "screens/XianluScreens.h"
#include "ui/Application.h"
#include "ui/qnCtrls.h"
#include "ui/qnDBCtrls.h"
#include "ui/qnDBGrids.h"
#include <QAccessible>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

using namespace ScreenFixture;

namespace {
QList<int> Ids(TListFrm &list)
{
    QList<int> ids;
    TDataSet *ds = list.QuerySet()->Query();
    const int keep = ds->RecNo();
    for (ds->First(); !ds->Eof(); ds->Next())
        ids << ds->FieldByName(QStringLiteral("Id"))->AsInteger();
    ds->SetRecNo(keep);
    return ids;
}

int CurrentId(TListFrm &list)
{
    return list.QuerySet()->Query()->FieldByName(QStringLiteral("Id"))->AsInteger();
}

QStringList Items(const QList<QAction *> &actions)
{
    QStringList r;
    for (QAction *a : actions)
        r << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

bool LastMessageIs(const Modal::Script &s, const QString &text)
{
    return !s.Messages().isEmpty() && s.Messages().last().contains(text);
}
} // namespace

class TestRouteScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TXianluListFrm> m_list;

    TXianluListFrm &List()
    {
        m_list = std::make_unique<TXianluListFrm>();
        Settle();
        return *m_list;
    }
    TEditFrm *NewEditor(TListFrm &list)
    {
        list.NewAction1->trigger();
        return list.EditScreens().last();
    }

private Q_SLOTS:
    void initTestCase() { TestDb::Fresh(false); }
    void init()
    {
        Load();
        LogIn(QStringLiteral("sa"));
    }
    void cleanup()
    {
        m_list.reset();
        Settle();
    }

    // Expects every seeded route with Ids 1, 2 and 3 in that order, and the grid's Tag set to 2.
    void opensWithEveryRoute()
    {
        TListFrm &list = List();
        QCOMPARE(list.windowTitle(), QStringLiteral("线路查询"));
        QCOMPARE(Ids(list), (QList<int>{1, 2, 3}));
        QCOMPARE(list.Grid()->Tag(), 2);
        // The combo boxes offer the values stored in the route table, read when first
        // dropped down; what is typed stays.
        auto *region = list.Criteria.Get<QComboBox>("Quyv");
        // The region combo starts with no items, so its values can only come from the first
        // drop-down.
        QCOMPARE(region->count(), 0);
        // Text is typed before the list is dropped so the test can check that filling the items
        // leaves the typed text in place.
        region->setEditText(QStringLiteral("华北"));
        QStringList regions = DroppedItems(region);
        // Sorted because the test does not fix the order in which the stored regions arrive.
        regions.sort();
        QCOMPARE(regions, (QStringList{"华东", "华南"}));
        QCOMPARE(region->currentText(), QStringLiteral("华北"));
    }

    // Each row types one criteria field and lists the Ids the search must return. Route 3 matches
    // both "days from 4" (TianShu1) and "days up to 4" (TianShu2), so both bounds include their
    // own value. The quote row must return an empty result, not an error.
    void searchWithCriteria_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("days from 4") << "TianShu1" << "4" << QList<int>{2, 3};
        QTest::newRow("days up to 4") << "TianShu2" << "4" << QList<int>{1, 3};
        QTest::newRow("region exactly") << "Quyv" << "华东" << QList<int>{1, 3};
        QTest::newRow("name contains") << "MingCheng" << "五日" << QList<int>{2};
        QTest::newRow("quote in a name finds nothing") << "MingCheng" << "O'B" << QList<int>{};
        QTest::newRow("adult price from 2000") << "ChengRenJia1" << "2000" << QList<int>{2, 3};
    }
    void searchWithCriteria()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QList<int>, ids);
        TListFrm &list = List();
        // The field name from the data row picks the criteria control; a name with no control
        // fails here and not later as a null dereference.
        QWidget *control = list.Criteria.Control(field);
        QVERIFY(control);
        // An editable combo gets its keystrokes through its line edit, so typing goes there
        // instead of into the combo widget.
        if (auto *c = qobject_cast<QComboBox *>(control))
            Type(c->lineEdit(), text);
        else
            Type(control, text);
        // Button1 runs the search with the criteria in the panel.
        list.Button1->click();
        QCOMPARE(Ids(list), ids);
        // Reset empties the panel and keeps the rows until the next search.
        list.btnClear1->click();
        // After reset, the criteria record's field for this control must be null, so the next
        // search does not filter on it.
        QVERIFY(list.Where()->Fld(field.toLatin1().constData())->IsNull());
        // Only line edits are checked for empty text; combos get only the null check above.
        if (auto *e = qobject_cast<QLineEdit *>(control))
            QCOMPARE(e->text(), QString());
        // Reset does not search again: the grid still holds the filtered rows.
        QCOMPARE(Ids(list), ids);
        // A search with the emptied panel brings back all three routes, which shows the reset
        // really cleared the criteria.
        list.Button1->click();
        QCOMPARE(Ids(list), (QList<int>{1, 2, 3}));
    }

    // Rows cover an empty result, a missing right, a cancelled confirmation and a confirmed
    // delete. messages lists, in order, the texts the message boxes must contain, and routesLeft
    // is the row count expected in the table afterwards.
    void deleteFlow_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("routesLeft");
        QTest::newRow("empty result: nothing, not even the right")
            << true << false << int(QMessageBox::Ok) << QStringList{} << 3;
        QTest::newRow("missing right") << false << false << int(QMessageBox::Ok)
                                       << QStringList{"对不起,您没有该功能的操作权限,请与管理员联系(1)."} << 3;
        QTest::newRow("cancel") << false << true << int(QMessageBox::Cancel) << QStringList{"您确定要删除 当前记录 吗?"} << 3;
        QTest::newRow("ok") << false << true << int(QMessageBox::Ok) << QStringList{"您确定要删除 当前记录 吗?"} << 2;
    }
    void deleteFlow()
    {
        QFETCH(bool, empty);
        QFETCH(bool, right);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, routesLeft);
        TListFrm &list = List();
        // A name that matches nothing gives an empty grid, so the delete has no current row.
        if (empty) {
            Type(list.Criteria.Control(QStringLiteral("MingCheng")), QStringLiteral("不存在"));
            list.Button1->click();
            QCOMPARE(list.Grid()->RowCount(), 0);
        }
        // Logs in again as clerk with right list {1} or {2}; the data rows treat {1} as holding
        // the delete right and {2} as lacking it.
        LogIn(QStringLiteral("clerk"), right ? QList<int>{1} : QList<int>{2});
        // The script records the message boxes raised while it exists and answers them from
        // messageAnswers in order.
        Modal::Script script;
        script.messageAnswers << QMessageBox::StandardButton(answer);
        list.DeleteAction1->trigger();
        // Sizes are compared first so the loop below never indexes past the recorded messages.
        QCOMPARE(script.Messages().size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(script.Messages()[i].contains(messages[i]), qPrintable(script.Messages()[i]));
        // Counts in the table itself, which is independent of what the grid shows.
        QCOMPARE(Count(QStringLiteral("select count(*) from xianlu")), routesLeft);
        // In the empty case the grid holds no rows before or after the delete, so comparing it
        // with the table count would not hold.
        if (!empty)
            QCOMPARE(list.Grid()->RowCount(), routesLeft);
    }

    // The row is deleted behind the screen. The only message box is the confirmation: the delete
    // then affects no row and shows nothing more.
    void deleteOfARowChangedElsewhereShowsTheMessage()
    {
        TListFrm &list = List();
        // Another station removed the row: the delete affects nothing and says nothing,
        // and the row stays.
        Db.ExecSQL(QStringLiteral("delete from xianlu where Id=1"));
        Modal::Script script;
        script.messageAnswers << QMessageBox::Ok;
        list.DeleteAction1->trigger();
        QCOMPARE(script.Messages().size(), 1);
        QCOMPARE(list.Grid()->RowCount(), 3);
    }

    void refreshKeepsTheCursorsId()
    {
        TListFrm &list = List();
        // The cursor is put on Id 3 before refreshing.
        list.QuerySet()->Query()->Locate(QStringLiteral("Id"), 3);
        // The inserted row has Id 0. If it sorts before Id 3, the record number of Id 3 changes,
        // so keeping the cursor by position alone would not pass the check below.
        Db.ExecSQL(QStringLiteral("insert into xianlu(Id, MingCheng) values (0, '新线路')"));
        list.RefreshAction1->trigger();
        QCOMPARE(list.Grid()->RowCount(), 4);
        QCOMPARE(CurrentId(list), 3);
    }

    // Items() turns each menu into one list of texts with "-" for separators, so a single
    // comparison checks order, captions and separators together.
    void menusAndPopupInOrder()
    {
        TListFrm &list = List();
        QCOMPARE(Items(list.MainMenu1->actions()), (QStringList{"编辑(&E)", "视图(&V)"}));
        QCOMPARE(Items(list.miEdit1->actions()), (QStringList{"新建", "修改", "删除"}));
        QCOMPARE(Items(list.miView1->actions()),
                 (QStringList{"工具栏", "查找栏", "-", "刷新", "-", "排序", "列选择", "保存表格样式"}));
        QCOMPARE(Items(list.Grid()->PopupMenuQn()->actions()),
                 (QStringList{"添加", "修改", "删除...", "-", "排序", "-", "列选择", "保存表格样式", "-",
                              "导出到Excel文档", "导出到Html网页文件"}));
        QCOMPARE(Items(list.PopupMenu1->actions()), (QStringList{"导出到Excel文档", "导出到Html网页文件"}));
        QCOMPARE(Items(list.PopupMenu2->actions()), (QStringList{"列选择", "保存表格样式", "-", "选项"}));
        // Hiding the toolbar and the criteria panel; the ticks follow.
        emit list.miView1->aboutToShow();
        QVERIFY(list.miToolbar1->isChecked() && list.miFindPanel1->isChecked());
        list.miToolbar1->trigger();
        list.miFindPanel1->trigger();
        emit list.miView1->aboutToShow();
        QVERIFY(!list.miToolbar1->isChecked() && !list.miFindPanel1->isChecked());
        QVERIFY(list.ToolBar1->isHidden() && list.FindPanel1->isHidden());
        // "选项" does nothing.
        Modal::Script script;
        list.OptionAction1->trigger();
        QVERIFY(script.shown.isEmpty());
    }

    // The object names and accessible names below are what external tools and screen readers use
    // to find these controls, so renaming any of them breaks this test.
    void namesForToolsAndScreenReaders()
    {
        TListFrm &list = List();
        for (const char *name : {"ToolBar1", "FindPanel1", "Button1", "btnClear1", "Button2", "ToolButton8",
                                 "ToolButton17", "TianShu1", "Quyv", "MingCheng"})
            QVERIFY2(list.findChild<QWidget *>(QLatin1String(name)), name);
        for (const char *name : {"NewAction1", "EditAction1", "DeleteAction1", "PrintAction1", "RefreshAction1",
                                 "ExitAction1", "OptionAction1"})
            QVERIFY2(list.findChild<QAction *>(QLatin1String(name)), name);
        QCOMPARE(list.Criteria.Control("MingCheng")->accessibleName(), QStringLiteral("线路名称"));
        QCOMPARE(list.Criteria.Control("TianShu1")->accessibleName(), QStringLiteral("行程天数"));
        QCOMPARE(list.Criteria.Control("TianShu2")->accessibleName(), QStringLiteral("行程天数至"));
        // The grid tells its cells and column titles.
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(list.Grid()->View());
        QVERIFY(grid && grid->tableInterface());
        QCOMPARE(grid->tableInterface()->rowCount(), 3);
        // Cell (0, 2) is the first row's name column; the test expects it to hold the first seeded
        // route's name.
        QAccessibleInterface *cell = grid->tableInterface()->cellAt(0, 2);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("杭州西湖三日游"));
        QCOMPARE(grid->tableInterface()->columnDescription(2), QStringLiteral("线路名称"));
    }

    void newSaveAndSaveAgain()
    {
        TListFrm &list = List();
        TEditFrm *e = NewEditor(list);
        // A new record starts editable with Save enabled and New disabled.
        QVERIFY(e->SaveAction1->isEnabled());
        QVERIFY(!e->NewAction1->isEnabled());
        Modal::Script script;
        // The name is required; the focus goes to it.
        e->SaveAction1->trigger();
        QVERIFY(LastMessageIs(script, QStringLiteral("名称必须填写")));
        QCOMPARE(e->focusWidget(), e->Control("MingCheng"));
        Type(e->Control("MingCheng"), QStringLiteral("西藏七日游"));
        Type(e->Control("TianShu"), QStringLiteral("7"));
        // The memo gets its text through setPlainText and not through typing.
        static_cast<TqnMemo *>(e->Control("RiCheng"))->setPlainText(QStringLiteral("拉萨"));
        e->SaveAction1->trigger();
        QVERIFY(LastMessageIs(script, QStringLiteral("保存成功, 西藏七日游信息已保存.")));
        // The new route gets Id 4, after the three seeded routes.
        QCOMPARE(e->EditRecord.Id(), 4);
        QCOMPARE(e->windowTitle(), QStringLiteral("线路:西藏七日游"));
        // Save turns off after a successful save and only turns on again when a field changes.
        QVERIFY(!e->SaveAction1->isEnabled());
        // The list shows the new route without a new search.
        QCOMPARE(Ids(list), (QList<int>{1, 2, 3, 4}));
        // Changing a saved record makes the second save an update, so the message says 修改 where
        // the first one said 保存.
        Type(e->Control("ChengRenJia"), QStringLiteral("3000"));
        QVERIFY(e->SaveAction1->isEnabled());
        e->SaveAction1->trigger();
        QVERIFY(LastMessageIs(script, QStringLiteral("保存成功, 西藏七日游信息已修改.")));
        // Count reads a single value, which here is the stored price and not a row count.
        QCOMPARE(Count(QStringLiteral("select ChengRenJia from xianlu where Id=4")), 3000);
        QCOMPARE(Count(QStringLiteral("select TianShu from xianlu where Id=4")), 7);
    }

    void editFromListSavesAndListShowsIt()
    {
        TListFrm &list = List();
        // The cursor is put on Id 2 so that the double click opens that route.
        list.QuerySet()->Query()->Locate(QStringLiteral("Id"), 2);
        // The double-click handler is called directly with the grid as sender, instead of
        // simulating a mouse event.
        list.Grid()->OnDblClick(list.Grid());
        TEditFrm *e = list.EditScreens().last();
        QCOMPARE(static_cast<QLineEdit *>(e->Control("MingCheng"))->text(), QStringLiteral("三亚五日游"));
        QCOMPARE(static_cast<TqnMemo *>(e->Control("ShuoMing"))->toPlainText(), QStringLiteral("含机票"));
        QVERIFY(!e->SaveAction1->isEnabled());
        Type(e->Control("MingCheng"), QStringLiteral("三亚六日游"));
        Modal::Script script;
        e->SaveAction1->trigger();
        QVERIFY(LastMessageIs(script, QStringLiteral("信息已修改.")));
        // The list's current row must show the new name right away, without a new search.
        QCOMPARE(list.QuerySet()->Query()->FieldByName(QStringLiteral("MingCheng"))->AsString(), QStringLiteral("三亚六日游"));
    }

    void saveOfARowChangedElsewhereKeepsTheTypedValues()
    {
        TListFrm &list = List();
        // With nothing located, EditAction1 opens the row at the cursor, which the check below
        // shows is route 1.
        list.EditAction1->trigger();
        TEditFrm *e = list.EditScreens().last();
        Type(e->Control("MingCheng"), QStringLiteral("改过的名字"));
        // OnSave is replaced by a lambda that throws ERecordChanged, which behaves as if another
        // station changed the row.
        e->OnSave = [](TRecord &) -> bool { throw ERecordChanged(QStringLiteral("该记录已被其他工作站修改.")); };
        Modal::Script script;
        e->SaveAction1->trigger();
        // The refusal must produce exactly one information box. The typed text stays, and Save
        // stays enabled so the user can try again.
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown[0].icon, Modal::Icon::Information);
        QVERIFY(script.shown[0].text.contains(QStringLiteral("该记录已被其他工作站修改.")));
        QCOMPARE(static_cast<QLineEdit *>(e->Control("MingCheng"))->text(), QStringLiteral("改过的名字"));
        QVERIFY(e->SaveAction1->isEnabled());
        // Cancelling then brings back what is stored, not the values that were refused.
        script.messageAnswers << QMessageBox::Ok;
        e->CancelAction1->trigger();
        // Cancelling reloads the stored name of route 1, not the refused text.
        QCOMPARE(static_cast<QLineEdit *>(e->Control("MingCheng"))->text(), QStringLiteral("杭州西湖三日游"));
    }

    void integerEditRefusesLetters()
    {
        TListFrm &list = List();
        TEditFrm *e = NewEditor(list);
        for (const char *field : {"TianShu", "ChengRenJia", "ErTongJia"}) {
            // Typing "1a-2" must leave "12": the letter and the minus sign are dropped and the
            // digits kept in order.
            Type(e->Control(field), QStringLiteral("1a-2"));
            QCOMPARE(static_cast<QLineEdit *>(e->Control(field))->text(), QStringLiteral("12"));
        }
    }

    void everyFieldControlMarksTheScreenModified()
    {
        TListFrm &list = List();
        list.EditAction1->trigger();
        TEditFrm *e = list.EditScreens().last();
        for (const TBuiltForm::Item &item : e->Form.Items) {
            if (!item.Def.IsInput())
                continue;
            // ShowRecord reloads the record so that each control starts unmodified; without it
            // Save would already be enabled from the previous control.
            e->ShowRecord(e->EditRecord);
            QVERIFY(!e->SaveAction1->isEnabled());
            if (auto *c = qobject_cast<QComboBox *>(item.Widget))
                Type(c->lineEdit(), QStringLiteral("9"));
            else
                Type(item.Widget, QStringLiteral("9"));
            // The failure message names the field whose control did not mark the screen as
            // modified.
            QVERIFY2(e->SaveAction1->isEnabled(), item.Def.field);
        }
        // The two memos are checked separately by name.
        for (const char *memo : {"RiCheng", "ShuoMing"}) {
            e->ShowRecord(e->EditRecord);
            Type(e->Control(memo), QStringLiteral("x"));
            QVERIFY2(e->SaveAction1->isEnabled(), memo);
        }
        // The pages keep both texts.
        auto *pages = e->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        QCOMPARE(pages->tabText(0), QStringLiteral("行程安排"));
        QCOMPARE(pages->tabText(1), QStringLiteral("其他备注"));
    }

    void cancelOfANewRecordLocksTheScreen()
    {
        TListFrm &list = List();
        TEditFrm *e = NewEditor(list);
        Type(e->Control("MingCheng"), QStringLiteral("半途"));
        Modal::Script script;
        // Ok answers the question asking whether to drop the changes.
        script.messageAnswers << QMessageBox::Ok;
        e->CancelAction1->trigger();
        // value(0) returns an empty string when no message was shown, so this check fails instead
        // of indexing out of range.
        QVERIFY(script.Messages().value(0).contains(QStringLiteral("确定需要取消所做的修改吗?")));
        // After cancelling a new record, the fields and Save are locked and only New is offered,
        // and no row has been written to the table.
        QVERIFY(!e->Control("MingCheng")->isEnabled());
        QVERIFY(!e->Control("RiCheng")->isEnabled());
        QVERIFY(!e->SaveAction1->isEnabled());
        QVERIFY(e->NewAction1->isEnabled());
        QCOMPARE(Count(QStringLiteral("select count(*) from xianlu")), 3);
    }

    void previousAndNextAtTheEnds()
    {
        TListFrm &list = List();
        // The list cursor starts on the first row, so the editor opens Id 1 and Previous starts
        // disabled.
        list.QuerySet()->Query()->First();
        list.EditAction1->trigger();
        TEditFrm *e = list.EditScreens().last();
        QCOMPARE(e->EditRecord.Id(), 1);
        QVERIFY(!e->PrevAction1->isEnabled());
        e->NextAction1->trigger();
        e->NextAction1->trigger();
        QCOMPARE(e->EditRecord.Id(), 3);
        // Moving in the editor also moves the list cursor.
        QCOMPARE(CurrentId(list), 3);
        // At the last row the list cannot move: the same route again.
        e->NextAction1->trigger();
        QCOMPARE(e->EditRecord.Id(), 3);
        e->PrevAction1->trigger();
        QCOMPARE(e->EditRecord.Id(), 2);
        QVERIFY(e->PrevAction1->isEnabled());
    }

    // Rows pair an answer to the close question with whether the editor must be gone and how many
    // routes the table must hold afterwards. An empty name with Yes fails the required-name check,
    // so the screen stays open and nothing is added.
    void closeQuestion_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("routes");
        QTest::newRow("yes saves and closes") << "新线路" << int(QMessageBox::Yes) << true << 4;
        QTest::newRow("yes with an empty name stays") << "" << int(QMessageBox::Yes) << false << 3;
        QTest::newRow("no closes without saving") << "新线路" << int(QMessageBox::No) << true << 3;
        QTest::newRow("cancel stays") << "新线路" << int(QMessageBox::Cancel) << false << 3;
    }
    void closeQuestion()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(int, routes);
        TListFrm &list = List();
        // The QPointer becomes null once the editor is deleted, which is how closing is detected.
        QPointer<TEditFrm> e = NewEditor(list);
        // Typing the day count marks the screen modified even in the rows with no name, so the
        // close question is always asked.
        Type(e->Control("TianShu"), QStringLiteral("2"));
        if (!name.isEmpty())
            Type(e->Control("MingCheng"), name);
        Modal::Script script;
        // The first answer goes to the close question; Ok dismisses the required-name message in
        // the empty-name row.
        script.messageAnswers << QMessageBox::StandardButton(answer) << QMessageBox::Ok;
        e->ExitAction1->trigger();
        // Settle lets deferred deletion of the closed editor run before e is checked.
        Settle();
        QVERIFY(script.Messages().value(0).contains(QStringLiteral("信息已修改, 是否保存?")));
        QCOMPARE(e.isNull(), closed);
        QCOMPARE(Count(QStringLiteral("select count(*) from xianlu")), routes);
        if (!closed && name.isEmpty())
            QVERIFY(script.Messages().value(1).contains(QStringLiteral("名称必须填写")));
        // A screen in browse state closes without a question.
        if (e) {
            // ShowRecord returns the editor to browse state, in which Exit must close it without
            // asking.
            e->ShowRecord(e->EditRecord);
            e->ExitAction1->trigger();
            Settle();
            QVERIFY(e.isNull());
        }
    }

    void closingTheListClosesItsEditScreens()
    {
        TListFrm &list = List();
        // One editor holds an unsaved new record and the other holds an existing route.
        QPointer<TEditFrm> a = NewEditor(list);
        list.EditAction1->trigger();
        QPointer<TEditFrm> b = list.EditScreens().last();
        Type(a->Control("MingCheng"), QStringLiteral("未保存"));
        Modal::Script script;
        // Destroying the list must close both edit screens without any question, even though a has
        // unsaved text.
        m_list.reset();
        Settle();
        QVERIFY(a.isNull() && b.isNull());
        QVERIFY(script.shown.isEmpty());
    }

    void printGoesToTheReportEntry()
    {
        TListFrm &list = List();
        Modal::Script script;
        // Print must raise no message and open one dialog of class TReporterFrm, which the test
        // expects when the operator holds the print right.
        list.PrintAction1->trigger();
        // The operator holds the print right: the report chooser of the route list opens.
        QCOMPARE(script.Messages().size(), 0);
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown[0].dialogClass, QStringLiteral("TReporterFrm"));
    }
};

int main(int argc, char **argv)
{
    // TApplication is created before the test object because the screens need an application
    // object to exist.
    TApplication app(argc, argv);
    TestRouteScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_routescreens.moc"

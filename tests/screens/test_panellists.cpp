// The twelve timetable and directory lists with their edit panel: opening, New/Save
// giving consecutive Ids, Discard, Search dropping an edit, a cleared time stored as
// NULL, Edit on an empty result inserting, and the panel's layout.
#include "ScreenFixture.h"
#include "TestDb.h"
#include "screens/DirectoryScreens.h"
#include "ui/qnCtrls.h"
#include "ui/qnDBGrids.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace ScreenFixture;

namespace {
using Maker = TEditPanelListFrm *(*)();
// A factory of one list class, so each table entry can construct its own screen through a plain
// function pointer.
template <class T>
TEditPanelListFrm *Make()
{
    return new T();
}

// One screen under test: its table, its factory, the expected window title, the field that gets
// the focus on New, and the number of input controls on its panel.
struct Screen {
    const char *table;
    Maker make;
    const char *caption;
    const char *focus;
    int controls;
};
// The cases use the indices directly: 0 is the train timetable, 4 the sights and 5 the hotels. The
// data function loops over all 12.
const Screen kScreens[] = {
    {"huoche", Make<THuoCheListFrm>, "火车时刻表", "CheChi", 9},
    {"qiche", Make<TQiCheListFrm>, "汽车时刻表", "ShiFaZhan", 7},
    {"lunchuan", Make<TLunChuanListFrm>, "轮船时刻表", "ChuanChi", 7},
    {"feiji", Make<TFeijiListFrm>, "飞机时刻表", "HangBanHao", 9},
    {"jingdian", Make<TJingdianListFrm>, "景点列表", "JingDianMingChen", 5},
    {"jiudian", Make<TJiudianListFrm>, "酒店列表", "JiuDianMingChen", 7},
    {"canyin", Make<TCanyinListFrm>, "特色餐饮", "MingChen", 6},
    {"guowu", Make<TGuowuListFrm>, "购物场所", "MingChen", 6},
    {"dingpiao", Make<TDingpiaoListFrm>, "各订票点", "MingChen", 8},
    {"qianzheng", Make<TQianzhengListFrm>, "签证公司", "MingChen", 8},
    {"daoyou", Make<TDaoyouListFrm>, "导游公司", "MingChen", 8},
    {"chedui", Make<TCheduiListFrm>, "旅游车队", "MingChen", 8},
};

// Walks the list's query from First to Eof, collecting the Id column. This leaves the query's
// cursor at the end.
QList<int> Ids(TListFrm &list)
{
    QList<int> ids;
    TDataSet *ds = list.QuerySet()->Query();
    for (ds->First(); !ds->Eof(); ds->Next())
        ids << ds->FieldByName(QStringLiteral("Id"))->AsInteger();
    return ids;
}

int Rows(const char *table)
{
    // Counts every row of a table in the database.
    return Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
}
} // namespace

class TestPanelLists : public QObject {
    Q_OBJECT
    std::unique_ptr<TEditPanelListFrm> m_list;

    // reset deletes the previous screen before the new one is made. Showing and settling let
    // queued showing happen, so visibility and focus checks hold.
    TEditPanelListFrm &Open(int i)
    {
        m_list.reset(kScreens[i].make());
        m_list->show();
        Settle();
        return *m_list;
    }

private Q_SLOTS:
    void initTestCase() { TestDb::Fresh(false); }
    void init()
    {
        // All twelve tables are emptied, then one train and two hotels are written. Every other
        // table starts empty, and editOnAnEmptyResultInserts relies on that.
        for (const Screen &s : kScreens)
            Db.ExecSQL(QStringLiteral("delete from %1").arg(QLatin1String(s.table)));
        // Only the time of ShiFaShiJian, 18:20, is checked later. DiDaShiJian is left NULL.
        Db.ExecSQL(QStringLiteral("insert into huoche(Id, CheChi, ShiFaZhan, DiDaZhan, GuoYeShu, ShiFaShiJian) "
                                  "values (1, 'T31', '北京', '杭州', 1, '1899-12-30 18:20:00')"));
        Db.ExecSQL(QStringLiteral("insert into jiudian(Id, JiuDianMingChen, ChengShi, DenJi) values (1, '西湖宾馆', '杭州', '四星'),"
                                  " (2, '外滩酒店', '上海', '五星')"));
        LogIn(QStringLiteral("sa"));
    }
    void cleanup()
    {
        m_list.reset();
        Settle();
    }

    void everyScreenOpensListingAllWithoutPanel_data()
    {
        QTest::addColumn<int>("screen");
        for (int i = 0; i < 12; ++i)
            QTest::newRow(kScreens[i].table) << i;
    }
    void everyScreenOpensListingAllWithoutPanel()
    {
        QFETCH(int, screen);
        TEditPanelListFrm &list = Open(screen);
        QCOMPARE(list.windowTitle(), QString::fromUtf8(kScreens[screen].caption));
        QCOMPARE(Ids(list).size(), Rows(kScreens[screen].table));
        QVERIFY(!list.Editing());
        QVERIFY(list.FindPanel1->isVisible());
        QCOMPARE(list.EditPanel1->height(), 109);
        QVERIFY(list.lblId1->isHidden());
        // The panel's input controls are counted over every column of the built form, and the
        // count must match the table.
        int inputs = 0;
        for (const TBuiltForm &c : list.Columns)
            for (const TBuiltForm::Item &item : c.Items)
                inputs += item.Def.IsInput();
        QCOMPARE(inputs, kScreens[screen].controls);
        // New focuses the first field of the layout and hides the criteria.
        list.NewAction1->trigger();
        QVERIFY(list.Editing());
        QVERIFY(!list.FindPanel1->isVisible());
        // New focuses the screen's first field, and the Id label shows 0 for a record not yet
        // stored.
        QCOMPARE(list.focusWidget(), list.PanelControl(QLatin1String(kScreens[screen].focus)));
        QCOMPARE(list.lblId1->text(), QStringLiteral("0"));
    }

    void newSaveNewSaveGivesConsecutiveIds()
    {
        TEditPanelListFrm &list = Open(0);
        // Each pass runs New, fill, Save (Button3), and each save returns to the search view. The
        // existing Id 1 is followed by 2 and 3.
        for (const char *number : {"K101", "K102"}) {
            list.NewAction1->trigger();
            Type(list.PanelControl(QStringLiteral("CheChi")), QString::fromLatin1(number));
            Type(list.PanelControl(QStringLiteral("GuoYeShu")), QStringLiteral("2"));
            list.Button3->click();
            QVERIFY(!list.Editing());
            QVERIFY(list.FindPanel1->isVisible());
        }
        QCOMPARE(Ids(list), (QList<int>{1, 2, 3}));
        QCOMPARE(Count(QStringLiteral("select count(*) from huoche where Id=3 and CheChi='K102' and GuoYeShu=2")), 1);
    }

    void discardWritesNothingAndSearchDropsTheEdit()
    {
        TEditPanelListFrm &list = Open(0);
        list.EditAction1->trigger();
        QCOMPARE(static_cast<QLineEdit *>(list.PanelControl(QStringLiteral("CheChi")))->text(), QStringLiteral("T31"));
        QCOMPARE(list.lblId1->text(), QStringLiteral("1"));
        Type(list.PanelControl(QStringLiteral("CheChi")), QStringLiteral("T99"));
        // Button4 discards the edit: the panel closes and T31 stays stored.
        list.Button4->click();
        QVERIFY(!list.Editing());
        QCOMPARE(Count(QStringLiteral("select count(*) from huoche where CheChi='T31'")), 1);
        // A double-click opens the edit again. Searching then drops it without writing T99.
        list.Grid()->OnDblClick(list.Grid());
        Type(list.PanelControl(QStringLiteral("CheChi")), QStringLiteral("T99"));
        list.Button1Click();
        QVERIFY(!list.Editing());
        QVERIFY(list.FindPanel1->isVisible());
        QCOMPARE(Count(QStringLiteral("select count(*) from huoche where CheChi='T99'")), 0);
    }

    void clearedTimeIsStoredAsNull()
    {
        TEditPanelListFrm &list = Open(0);
        list.EditAction1->trigger();
        auto *start = static_cast<TqnDateTimePicker *>(list.PanelControl(QStringLiteral("ShiFaShiJian")));
        auto *arrive = static_cast<TqnDateTimePicker *>(list.PanelControl(QStringLiteral("DiDaShiJian")));
        // The start time is stored, so its box is ticked. The arrival is NULL, so its box is
        // cleared.
        QVERIFY(start->Checked());
        QCOMPARE(start->DateTime().time(), QTime(18, 20));
        QVERIFY(!arrive->Checked());
        // Clearing the start's box and saving stores NULL, both in the table and in the list's
        // row.
        start->CheckBox()->click();
        list.Button3->click();
        QCOMPARE(Count(QStringLiteral("select count(*) from huoche where Id=1 and ShiFaShiJian is null and DiDaShiJian is null")), 1);
        QVERIFY(list.QuerySet()->Query()->FieldByName(QStringLiteral("ShiFaShiJian"))->IsNull());
        // A time set again is stored with it.
        list.EditAction1->trigger();
        arrive->SetChecked(true);
        // Only the time part, 7:45, is compared after saving.
        arrive->SetDateTime(QDateTime(QDate(2000, 1, 1), QTime(7, 45)));
        list.Button3->click();
        DbRecordSet.Open(QStringLiteral("select DiDaShiJian from huoche where Id=1"));
        QCOMPARE(DbRecordSet.DataSet()->Field(0)->AsDateTime().time(), QTime(7, 45));
        DbRecordSet.Close();
    }

    void editOnAnEmptyResultInserts()
    {
        // The sights table is empty. Edit with no row shows Id 0, and saving inserts the first
        // row, Id 1.
        TEditPanelListFrm &list = Open(4);
        QVERIFY(Ids(list).isEmpty());
        list.EditAction1->trigger();
        QCOMPARE(list.lblId1->text(), QStringLiteral("0"));
        Type(list.PanelControl(QStringLiteral("JingDianMingChen")), QStringLiteral("西湖"));
        list.Button3->click();
        QCOMPARE(Rows("jingdian"), 1);
        QCOMPARE(Ids(list), QList<int>{1});
    }

    void combosOfferTheStoredValues()
    {
        TEditPanelListFrm &list = Open(5);
        auto *grade = static_cast<QComboBox *>(list.PanelControl(QStringLiteral("DenJi")));
        // The hotel grade combo offers the two stored grades. They are sorted because their order
        // is not checked.
        QStringList items = DroppedItems(grade);
        items.sort();
        QCOMPARE(items, (QStringList{"五星", "四星"}));
        // New leaves the grade empty.
        list.NewAction1->trigger();
        QCOMPARE(grade->currentText(), QString());
    }

    void failedSaveKeepsThePanel()
    {
        TEditPanelListFrm &list = Open(0);
        list.EditAction1->trigger();
        // The row went away meanwhile: the save is refused and the input stays.
        list.lblId1->setText(QStringLiteral("77"));
        Modal::Script script;
        list.Button3->click();
        QVERIFY(script.Messages().join(u'|').contains(QStringLiteral("保存失败,没有返回成功提示.")));
        QVERIFY(list.Editing());
        QVERIFY(!list.FindPanel1->isVisible());
    }

    void deleteWorksWhileEditing()
    {
        TEditPanelListFrm &list = Open(5);
        list.EditAction1->trigger();
        Modal::Script script;
        script.messageAnswers << QMessageBox::Ok;
        // The confirmed delete removes one of the two hotels while the panel stays in editing.
        list.DeleteAction1->trigger();
        QCOMPARE(Rows("jiudian"), 1);
        QVERIFY(list.Editing());
    }
};

// QTEST_MAIN supplies main for this test class.
QTEST_MAIN(TestPanelLists)
#include "test_panellists.moc"

// The result grid: stored column layouts (text and table syscols, on both engines),
// rights, the cursor kept in step with the view, forwarded events, sorting and column
// choice through their dialogs.
#include "GridFixture.h"
#include "TestDb.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "ui/Sort.h"
#include "ui/qnCtrls.h"
#include "ui/xVisible.h"
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace GridFixture;

namespace {

const QString kDefault = QStringLiteral("Id:T75,ShiFaDi:T75,MuDiDi:T75,TianShu:T75,ShuoMing:T75");

// Counts the syscols rows whose F02 equals the key, so a test can check that saving a layout twice
// under one key keeps a single row. The shared DbRecordSet is closed after the read so the next
// query can open it.
int SyscolsRows(int key)
{
    DbRecordSet.Open(QStringLiteral("select count(*) from syscols where F02=:K"), {DBParam(QStringLiteral("K"), key)});
    const int n = DbRecordSet.DataSet()->Field(0)->AsInteger();
    DbRecordSet.Close();
    return n;
}

// The dialog a script answers with: runs a step on it and returns its result.
template <class Frm>
std::function<int(QDialog *)> OnDialog(std::function<int(Frm &)> step)
{
    // Makes a handler for Modal::Script's dialog queue. A dialog of another type casts to null and
    // is rejected, so an unexpected dialog is cancelled instead of being handed to the wrong step.
    return [step](QDialog *d) {
        auto *frm = qobject_cast<Frm *>(d);
        return frm ? step(*frm) : int(QDialog::Rejected);
    };
}

QPoint CellCentre(const TqnGridcx &grid, int row, int section)
{
    // Row and section are model coordinates, and the point is in viewport coordinates. It is only
    // meaningful once the grid is shown and laid out, as in clicksAreForwarded.
    return grid.View()->visualRect(grid.DataSource()->index(row, section)).center();
}

} // namespace

class TestQnDBGrids : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test starts as sa. rightsRefused logs in again as clerk with a chosen list of rights.
    void init() { LogIn(QStringLiteral("sa")); }

    void layoutRestore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("columns");
        // Stored text has one "Name=True|False<width>" line per column in display order. An empty
        // text gives the default: field order, all shown, width 75.
        QTest::newRow("empty: every visible field, 75 pixels") << QString() << kDefault;
        QTest::newRow("order, visibility and widths")
            << QStringLiteral("MuDiDi=True90\r\nId=False120\r\nShiFaDi=True60\r\nShuoMing=True75\r\nTianShu=False75\r\n")
            << QStringLiteral("MuDiDi:T90,Id:F120,ShiFaDi:T60,ShuoMing:T75,TianShu:F75");
        // An unknown name's line is skipped and the others keep their order and widths.
        QTest::newRow("field gone: its line is ignored")
            << QStringLiteral("Gone=True75\r\nShiFaDi=True80\r\nId=True70\r\nMuDiDi=True75\r\nTianShu=True75\r\nShuoMing=True75\r\n")
            << QStringLiteral("ShiFaDi:T80,Id:T70,MuDiDi:T75,TianShu:T75,ShuoMing:T75");
        // A field the text does not name goes to the end, hidden at 75.
        QTest::newRow("field added later stays hidden behind")
            << QStringLiteral("TianShu=True50\r\nId=True75\r\nShiFaDi=True75\r\nMuDiDi=True75\r\n")
            << QStringLiteral("TianShu:T50,Id:T75,ShiFaDi:T75,MuDiDi:T75,ShuoMing:F75");
        // The expected result: Id keeps 80, ShiFaDi is shown at the default 75, and the rest fall
        // to the end hidden in field order, including ShuoMing although its line came first.
        QTest::newRow("width not a number stops there")
            << QStringLiteral("ShuoMing=True75\r\nId=True80\r\nShiFaDi=Truewide\r\nMuDiDi=True75\r\nTianShu=True75\r\n")
            << QStringLiteral("Id:T80,ShiFaDi:T75,MuDiDi:F75,TianShu:F75,ShuoMing:F75");
        // tianshu still sets TianShu's width (40) and shows it, but the column stays at the end
        // instead of moving to the front.
        QTest::newRow("names in another case: shown, not placed")
            << QStringLiteral("tianshu=True40\r\nId=True75\r\nShiFaDi=True75\r\nMuDiDi=True75\r\nShuoMing=True75\r\n")
            << QStringLiteral("Id:T75,ShiFaDi:T75,MuDiDi:T75,ShuoMing:T75,TianShu:T40");
        // Bare line feeds and a missing final break are accepted. Fields not named are hidden.
        QTest::newRow("line feeds only, no last break")
            << QStringLiteral("ShiFaDi=True75\nId=True75")
            << QStringLiteral("ShiFaDi:T75,Id:T75,MuDiDi:F75,TianShu:F75,ShuoMing:F75");
        // Unlike the empty text, text with no usable line hides every column, each at width 75.
        QTest::newRow("garbage text hides everything")
            << QStringLiteral("no layout here") << QStringLiteral("Id:F75,ShiFaDi:F75,MuDiDi:F75,TianShu:F75,ShuoMing:F75");
    }
    void layoutRestore()
    {
        QFETCH(QString, stored);
        QFETCH(QString, columns);
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        // The layout is applied after SetDataSet, once the columns it names exist.
        grid.SetLayout(stored);
        QCOMPARE(Columns(grid), columns);
    }

    void layoutTextIsExact()
    {
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        QCOMPARE(grid.Layout(), QStringLiteral("Id=True75\r\nShiFaDi=True75\r\nMuDiDi=True75\r\nTianShu=True75\r\nShuoMing=True75\r\n"));
        // What the user does with the header is what the layout records.
        QHeaderView *header = grid.View()->horizontalHeader();
        // visualIndex(1) finds where logical section 1 (ShiFaDi) is now shown, and moving it to 0
        // puts it first. resizeSection and SetColumnVisible take logical indexes, so 2 is MuDiDi
        // and 4 is ShuoMing.
        header->moveSection(header->visualIndex(1), 0);
        header->resizeSection(2, 140);
        grid.SetColumnVisible(4, false);
        const QString text = QStringLiteral("ShiFaDi=True75\r\nId=True75\r\nMuDiDi=True140\r\nTianShu=True75\r\nShuoMing=False75\r\n");
        QCOMPARE(grid.Layout(), text);
        // A hidden column shown again keeps its width.
        grid.SetLayout(text);
        QCOMPARE(grid.Layout(), text);
        grid.SetColumnVisible(4, true);
        // The width comes back from the layout's 75, not from the hidden section.
        QCOMPARE(grid.ColumnWidth(4), 75);
    }

    void layoutSurvivesReopening()
    {
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        const QString text = QStringLiteral("TianShu=True50\r\nId=False75\r\nShiFaDi=True75\r\nMuDiDi=True75\r\nShuoMing=True75\r\n");
        grid.SetLayout(text);
        // Closing and recreating the data set rebuilds its fields. The grid must keep the layout
        // it was given across that.
        ds->Close();
        ds->CreateDataSet();
        QCOMPARE(grid.Layout(), text);
    }

    void storedLayouts()
    {
        TestDb::Fresh(false);
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        // With nothing stored under key 2, LoadLayout returns false and the grid keeps the default
        // columns.
        QVERIFY(!grid.LoadLayout(2));
        QCOMPARE(Columns(grid), kDefault);

        grid.SetColumnVisible(0, false);
        QVERIFY(grid.SaveLayout(2));
        // MoveColumn(3, 0) brings TianShu to the front. The second save under key 2 must replace
        // the first, as the row count of 1 shows.
        grid.MoveColumn(3, 0);
        QVERIFY(grid.SaveLayout(2));
        QCOMPARE(SyscolsRows(2), 1);
        // A different key gets its own row.
        QVERIFY(grid.SaveLayout(7));
        QCOMPARE(SyscolsRows(7), 1);

        TqnGridcx other;
        other.SetDataSet(ds.get());
        // A second grid over the same data set gets the state of the last save: TianShu first and
        // Id hidden, as set by SetColumnVisible(0, false).
        QVERIFY(other.LoadLayout(2));
        QCOMPARE(Columns(other), QStringLiteral("TianShu:T75,Id:F75,ShiFaDi:T75,MuDiDi:T75,ShuoMing:T75"));
        QCOMPARE(other.Layout(), grid.Layout());
    }

    void saveTableStyleSaysSo()
    {
        TestDb::Fresh(false);
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        // SaveTableStyle stores under the grid's tag, so the row is then found with F02=5.
        grid.SetTag(5);
        grid.SetDataSet(ds.get());
        // The script records message boxes instead of waiting on them. Messages come back framed
        // as "\r\n" + text + "\t".
        Modal::Script script;
        grid.SaveTableStyle();
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n列样式保存成功.\t")});
        QCOMPARE(SyscolsRows(5), 1);
    }

    void rightsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("code");
        QTest::newRow("excel") << QStringLiteral("excel") << 10004;
        QTest::newRow("html") << QStringLiteral("html") << 10004;
        QTest::newRow("columns") << QStringLiteral("columns") << 10008;
        QTest::newRow("layout") << QStringLiteral("layout") << 10006;
    }
    void rightsRefused()
    {
        QFETCH(QString, command);
        QFETCH(int, code);
        // Both exports need right 10004, column choice 10008 and saving the table style 10006.
        const QHash<QString, std::function<void(TqnGridcx &)>> commands = {
            {QStringLiteral("excel"), [](TqnGridcx &g) { g.ExportToExcel(); }},
            {QStringLiteral("html"), [](TqnGridcx &g) { g.ExportToHtml(); }},
            {QStringLiteral("columns"), [](TqnGridcx &g) { g.ChooseColumns(); }},
            {QStringLiteral("layout"), [](TqnGridcx &g) { g.SaveTableStyle(); }},
        };
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        // Every other grid right, but not this one.
        QList<int> others = {10004, 10006, 10008};
        // The clerk holds the other two rights, so only the one under test is missing.
        others.removeAll(code);
        LogIn(QStringLiteral("clerk"), others);
        Modal::Script script;
        // A refused command shows exactly one message, built from NoRightMessage(code), then
        // throws EAbort so nothing else runs.
        QVERIFY_THROWS_EXCEPTION(EAbort, commands[command](grid));
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n") + NoRightMessage(code) + u'\t'});
        QCOMPARE(script.shown.size(), 1);

        // With the right the command goes on (to its dialog, which is cancelled here).
        LogIn(QStringLiteral("clerk"), {code});
        Modal::Script granted;
        // SaveTableStyle is not run again here. Each of the other three, once allowed, must show
        // exactly one file chooser or dialog.
        if (command != QLatin1String("layout")) {
            commands[command](grid);
            QCOMPARE(granted.shown.size(), 1);
            QVERIFY(granted.shown[0].kind == QLatin1String("file") || granted.shown[0].kind == QLatin1String("dialog"));
        }
    }

    void checkDataSetOpen()
    {
        TqnGridcx grid;
        Modal::Script script;
        // With no data set, the check fails and reports the system error, the first expected
        // message.
        QVERIFY(!grid.CheckDataSetOpen());
        auto ds = Routes({});
        // A closed data set makes SortRows stop at the "open the data first" prompt without
        // opening the sort dialog. Once CreateDataSet opens it, the check passes.
        ds->Close();
        grid.SetDataSet(ds.get());
        grid.SortRows();
        ds->CreateDataSet();
        QVERIFY(grid.CheckDataSetOpen());
        QCOMPARE(script.Messages(),
                 (QStringList{QStringLiteral("\r\n系统错误: 没有为TqnGridcx.DataSource指定DataSet对象,请与作者联系!\t"),
                              QStringLiteral("\r\n系统提示: 请先打开数据再操作!\t")}));
        QCOMPARE(script.shown.size(), 2); // no sort dialog
    }

    void popupMenuAndActions()
    {
        TqnGridcx grid;
        QStringList items;
        // Separators are listed as "-" so the menu's grouping is checked as well as its captions.
        for (QAction *a : grid.PopupMenuQn()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{QStringLiteral("排序"), QStringLiteral("-"), QStringLiteral("列选择"),
                                     QStringLiteral("保存表格样式"), QStringLiteral("-"), QStringLiteral("导出到Excel文档"),
                                     QStringLiteral("导出到Html网页文件")}));
        const QList<QPair<QAction *, QString>> actions = {
            {grid.ActionExport(), QStringLiteral("导出")},
            {grid.ActionExport2Excel(), QStringLiteral("导出到Excel文档")},
            {grid.ActionExport2Html(), QStringLiteral("导出到Html网页文件")},
            {grid.ActionColVisible(), QStringLiteral("列选择")},
            {grid.ActionTableStyleSave(), QStringLiteral("保存表格样式")},
            {grid.ActionSort(), QStringLiteral("排序")},
        };
        for (const auto &[action, caption] : actions)
            QCOMPARE(action->text(), caption);
        // The list screens put their own commands on top; the grid's stay below.
        grid.PopupMenuQn()->AddCommand(QStringLiteral("添加"), true, {});
        QCOMPARE(grid.PopupMenuQn()->actions().first()->text(), QStringLiteral("添加"));
        QCOMPARE(grid.PopupMenuQn()->actions().at(1)->text(), QStringLiteral("排序"));
    }

    void popupUnderAControl()
    {
        QWidget screen;
        screen.setGeometry(100, 100, 400, 300);
        auto *button = new QPushButton(QStringLiteral("功能▼"), &screen);
        button->setGeometry(20, 30, 75, 25);
        TqnGridcx grid(&screen);
        grid.setGeometry(0, 60, 400, 240);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // With no control given, nothing pops up.
        grid.PopupUnder(nullptr);
        QVERIFY(!grid.PopupMenuQn()->isVisible());
        grid.PopupUnder(button);
        QVERIFY(grid.PopupMenuQn()->isVisible());
        // The menu's top-left is placed at the control's bottom-left in global coordinates. The
        // button is 25 high, so the offset is (0, 25).
        QCOMPARE(grid.PopupMenuQn()->pos(), button->mapToGlobal(QPoint(0, 25)));
        // Closed here so the open menu does not outlive the test.
        grid.PopupMenuQn()->close();
    }

    void cursorAndViewFollowEachOther()
    {
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        QList<bool> selected;
        // Records each selection state the grid reports.
        grid.OnSelectChanged = [&](bool s) { selected << s; };
        grid.SetDataSet(ds.get());
        // Attaching an open data set makes the view's current row 0, the data set's first record.
        QCOMPARE(grid.View()->currentIndex().row(), 0);

        QSignalSpy moves(ds.get(), &TDataSet::CurrentChanged);
        // RecNo counts from 1 and view rows from 0, so record 3 shows as row 2.
        ds->SetRecNo(3);
        QCOMPARE(grid.View()->currentIndex().row(), 2);
        QCOMPARE(grid.SelectedCount(), 1);
        // Moving the view's current index to row 1 must move the data set to record 2.
        grid.View()->setCurrentIndex(grid.DataSource()->index(1, 2));
        QCOMPARE(ds->RecNo(), 2);
        // Each of the two moves raises CurrentChanged once. The view following the data set, and
        // the data set following the view, must not fire it a second time.
        QCOMPARE(moves.count(), 2); // one per move, no echo
        QCOMPARE(selected.last(), true);

        // A new order keeps the same record current.
        ds->SetSort(QStringLiteral("TianShu DESC"));
        QCOMPARE(ds->FieldByName(QStringLiteral("Id"))->AsInteger(), 2);
        QCOMPARE(grid.View()->currentIndex().row(), ds->RecNo() - 1);
        QCOMPARE(grid.RowCount(), 3);
    }

    void clicksAreForwarded()
    {
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.resize(600, 300);
        grid.SetDataSet(ds.get());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QStringList events;
        grid.OnCellClick = [&](TField *f) { events << QStringLiteral("click ") + f->FieldName(); };
        grid.OnDblClick = [&](QObject *sender) {
            events << QStringLiteral("dbl %1").arg(ds->RecNo());
            QCOMPARE(sender, &grid);
        };
        grid.OnCellDblClick = [&](TField *f) { events << QStringLiteral("cell ") + f->FieldName(); };
        // Row 2, section 1 is ShiFaDi in field order. A single click reports only the cell click.
        QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
        QCOMPARE(events, QStringList{QStringLiteral("click ShiFaDi")});
        // A double click: the first click moves to the row, the second opens it.
        events.clear();
        QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 2));
        // The last two events are the double click, with RecNo 2 because row 1 is current,
        // followed by the cell double click, in that order.
        QTest::mouseDClick(grid.View()->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 2));
        QCOMPARE(events.first(), QStringLiteral("click MuDiDi"));
        QCOMPARE(events.mid(events.size() - 2), (QStringList{QStringLiteral("dbl 2"), QStringLiteral("cell MuDiDi")}));
    }

    void bandedRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("banded");
        // Rows 0 and 2 get the band colour and row 1 does not. A selected row is never banded.
        QTest::newRow("first row") << 0 << false << true;
        QTest::newRow("second row") << 1 << false << false;
        QTest::newRow("third row") << 2 << false << true;
        QTest::newRow("selected first row") << 0 << true << false;
    }
    void bandedRows()
    {
        QFETCH(int, row);
        QFETCH(bool, selected);
        QFETCH(bool, banded);
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        QStyleOptionViewItem option;
        if (selected)
            option.state |= QStyle::State_Selected;
        // DrawCell fills in the option's background brush. The test checks both its colour and
        // that it is not NoBrush.
        grid.DrawCell(option, grid.DataSource()->index(row, 0));
        QCOMPARE(option.backgroundBrush.color() == QColor(255, 251, 240) && option.backgroundBrush.style() != Qt::NoBrush,
                 banded);
    }

    void sortThroughTheDialog()
    {
        auto ds = Routes(ThreeRoutes());
        // The starting sort is Id DESC, which the dialog must show.
        ds->SetSort(QStringLiteral("Id DESC"));
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        const auto firstId = [&] { return grid.DataSource()->data(grid.DataSource()->index(0, 0)).toString(); };
        Modal::Script script;
        QString shownSort;
        // Id's descending cleared: OK removes the sort.
        script.dialogHandlers << OnDialog<TSortFrm>([&](TSortFrm &frm) {
            shownSort = frm.SortString();
            frm.StringGrid1DblClick();
            return int(QDialog::Accepted);
        });
        grid.SortRows();
        QCOMPARE(shownSort, QStringLiteral("Id DESC"));
        QCOMPARE(ds->Sort(), QString());
        // With no sort the rows are in stored order, so Id 1 comes first.
        QCOMPARE(firstId(), QStringLiteral("1"));

        // 天数 ascending: the view reads the rows in the new order.
        script.dialogHandlers << OnDialog<TSortFrm>([](TSortFrm &frm) {
            // Row 3 of the dialog is TianShu in field order. Ascending TianShu puts Id 3 first in
            // this data.
            frm.SelectRow(3);
            frm.StringGrid1DblClick();
            return int(QDialog::Accepted);
        });
        grid.SortRows();
        QCOMPARE(ds->Sort(), QStringLiteral("TianShu ASC"));
        QCOMPARE(firstId(), QStringLiteral("3"));

        // Cancel keeps the sort.
        script.dialogHandlers << OnDialog<TSortFrm>([](TSortFrm &frm) {
            frm.StringGrid1DblClick();
            return int(QDialog::Rejected);
        });
        grid.SortRows();
        QCOMPARE(ds->Sort(), QStringLiteral("TianShu ASC"));
        // Each SortRows call showed one dialog, and the handlers were used up in order.
        QCOMPARE(script.shown.size(), 3);
    }

    void chooseColumnsThroughTheDialog()
    {
        auto ds = Routes(ThreeRoutes());
        TqnGridcx grid;
        grid.SetDataSet(ds.get());
        // ShiFaDi is hidden before the dialog opens, so the dialog starts with one unticked row.
        grid.SetColumnVisible(1, false);
        Modal::Script script;
        // Cancel changes nothing.
        script.dialogHandlers << OnDialog<TxVisibleFrm>([](TxVisibleFrm &frm) {
            // A tick toggled on row 0 is thrown away when the dialog is rejected.
            frm.SelectRow(0);
            frm.StringGrid1Click();
            return int(QDialog::Rejected);
        });
        grid.ChooseColumns();
        QCOMPARE(Columns(grid), QStringLiteral("Id:T75,ShiFaDi:F75,MuDiDi:T75,TianShu:T75,ShuoMing:T75"));

        // The row of 天数 dragged to the top and unticked hides 天数; 始发地 is ticked again.
        QString tickOfHidden = QStringLiteral("?");
        script.dialogHandlers << OnDialog<TxVisibleFrm>([&](TxVisibleFrm &frm) {
            // Row 1 is the hidden ShiFaDi. An unticked row reads as an empty value.
            tickOfHidden = frm.Value(1);
            // After moving row 3 to the top, TianShu is row 0 and ShiFaDi is row 2. Clicking those
            // rows unticks TianShu and ticks ShiFaDi.
            frm.MoveRow(3, 0);
            frm.SelectRow(0);
            frm.StringGrid1Click();
            frm.SelectRow(2);
            frm.StringGrid1Click();
            frm.Button3Click();
            // The handler returns whatever result Button3Click left on the form.
            return frm.result();
        });
        grid.ChooseColumns();
        QCOMPARE(tickOfHidden, QString());
        // Moving a row in the dialog changes only visibility, so the column order stays the same.
        QCOMPARE(Columns(grid), QStringLiteral("Id:T75,ShiFaDi:T75,MuDiDi:T75,TianShu:F75,ShuoMing:T75"));
    }
};

QTEST_MAIN(TestQnDBGrids)
#include "test_qndbgrids.moc"

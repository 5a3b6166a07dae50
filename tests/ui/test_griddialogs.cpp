// The sort dialog and the column chooser, driven with the mouse as a user drives them.
#include "GridFixture.h"
#include "ui/Sort.h"
#include "ui/xVisible.h"
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace GridFixture;

namespace {

// Captions reads the text of column 0 in each grid row, top to bottom. The dialog also lists
// fields that the sort string does not name, so tests usually compare only a leading slice with
// mid(0, n).
QStringList Captions(const TStringGridDlg &dlg)
{
    QStringList r;
    for (int row = 0; row < dlg.StringGrid1->rowCount(); ++row)
        r << dlg.StringGrid1->item(row, 0)->text();
    return r;
}

// Values asks the dialog's Value(row) for each row instead of reading the grid item. In the sort
// dialog that is the direction label, and it is empty for a row that is not a key. In the column
// chooser it is the tick, √ or empty.
QStringList Values(const TStringGridDlg &dlg)
{
    QStringList r;
    for (int row = 0; row < dlg.StringGrid1->rowCount(); ++row)
        r << dlg.Value(row);
    return r;
}

// visualItemRect is relative to the viewport, so this centre is the point the QTest mouse calls on
// viewport() expect.
QPoint Cell(const TStringGridDlg &dlg, int row, int column)
{
    return dlg.StringGrid1->visualItemRect(dlg.StringGrid1->item(row, column)).center();
}

// Drags a row by its caption cell and drops it on another row.
void Drag(TStringGridDlg &dlg, int from, int to)
{
    // Press on the source row, move to the target and release there, all on the viewport. The rows
    // are looked up before each event, so the points belong to the layout before the drop.
    QWidget *vp = dlg.StringGrid1->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, Cell(dlg, from, 0));
    QTest::mouseMove(vp, Cell(dlg, to, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, Cell(dlg, to, 0));
}

// Fill runs before SetSortString so that the rows exist when the sort string is matched against
// them. The second argument true also lists invisible fields; onlySortableFieldsAreListed shows
// Secret appearing only with true. The dialog is shown so that mouse and key events reach it.
std::unique_ptr<TSortFrm> SortDialog(TDataSet *ds, const QString &sort)
{
    auto dlg = std::make_unique<TSortFrm>();
    dlg->Fill(ds, true);
    dlg->SetSortString(sort);
    dlg->show();
    return dlg;
}

} // namespace

class TestGridDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the input string, the normalised SortString, the SortLabels and the leading
    // captions. The rows cover these cases: "tianshu desc" comes back as "TianShu DESC", the
    // unknown "Gone" is dropped, a missing direction becomes ASC, brackets and spaces after commas
    // disappear, and a memo field yields an empty string.
    void sortStringRoundTrips_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("firstRows");
        // With no sort the rows stay in field order, so 编号 and 始发地 lead.
        QTest::newRow("none") << QString() << QString() << QString() << QStringLiteral("编号,始发地");
        QTest::newRow("one descending") << QStringLiteral("Id DESC") << QStringLiteral("Id DESC")
                                        << QStringLiteral("编号 降序") << QStringLiteral("编号,始发地");
        // The keys move to the top in the order given, and the other fields follow in field order.
        // After TianShu and ShiFaDi that means 编号, then 目的地.
        QTest::newRow("two keys on top in order")
            << QStringLiteral("TianShu ASC,ShiFaDi DESC") << QStringLiteral("TianShu ASC,ShiFaDi DESC")
            << QStringLiteral("天数 升序,始发地 降序") << QStringLiteral("天数,始发地,编号,目的地");
        QTest::newRow("other case") << QStringLiteral("tianshu desc") << QStringLiteral("TianShu DESC")
                                    << QStringLiteral("天数 降序") << QStringLiteral("天数,编号");
        QTest::newRow("unknown field skipped") << QStringLiteral("Gone ASC,MuDiDi DESC") << QStringLiteral("MuDiDi DESC")
                                               << QStringLiteral("目的地 降序") << QStringLiteral("目的地,编号");
        QTest::newRow("no direction is ascending") << QStringLiteral("ShiFaDi,Id DESC")
                                                   << QStringLiteral("ShiFaDi ASC,Id DESC")
                                                   << QStringLiteral("始发地 升序,编号 降序") << QStringLiteral("始发地,编号");
        QTest::newRow("bracketed names") << QStringLiteral("[MuDiDi] DESC, Id ASC") << QStringLiteral("MuDiDi DESC,Id ASC")
                                         << QStringLiteral("目的地 降序,编号 升序") << QStringLiteral("目的地,编号,始发地");
        QTest::newRow("memo is not sortable") << QStringLiteral("ShuoMing ASC") << QString() << QString()
                                              << QStringLiteral("编号,始发地");
    }
    // The given string and the normalised one are both checked. Then the output is fed into a
    // second dialog on the same data set, which must return it unchanged.
    void sortStringRoundTrips()
    {
        QFETCH(QString, given);
        QFETCH(QString, sort);
        QFETCH(QString, labels);
        QFETCH(QString, firstRows);
        auto ds = Routes(ThreeRoutes());
        auto dlg = SortDialog(ds.get(), given);
        QCOMPARE(dlg->SortString(), sort);
        QCOMPARE(dlg->SortLabels(), labels);
        const QStringList first = firstRows.split(u',');
        QCOMPARE(Captions(*dlg).mid(0, first.size()), first);
        // What the dialog gives is what it takes.
        auto again = SortDialog(ds.get(), dlg->SortString());
        QCOMPARE(again->SortString(), sort);
    }

    // Of the five fields, the integer, date and wide-string fields are listed. The memo and blob
    // fields are left out even though they are visible.
    void onlySortableFieldsAreListed()
    {
        TDataSet ds;
        for (auto [cls, name, visible] : {std::tuple{FieldClass::TIntegerField, "Id", true},
                                          std::tuple{FieldClass::TMemoField, "ShuoMing", true},
                                          std::tuple{FieldClass::TBlobField, "Photo", true},
                                          std::tuple{FieldClass::TDateTimeField, "RiQi", true},
                                          std::tuple{FieldClass::TWideStringField, "Secret", false}})
            ds.AddField(cls, QLatin1String(name))->SetVisible(visible);
        TSortFrm all;
        all.Fill(&ds, true);
        QCOMPARE(Captions(all), (QStringList{QStringLiteral("Id"), QStringLiteral("RiQi"), QStringLiteral("Secret")}));
        // With false the invisible Secret field is left out, and Id and RiQi keep their field
        // order.
        TSortFrm visible;
        visible.Fill(&ds, false);
        QCOMPARE(Captions(visible), (QStringList{QStringLiteral("Id"), QStringLiteral("RiQi")}));
    }

    // Starting from Id DESC, each double click on row 0's direction cell steps the value through
    // none, ASC, DESC and none again. A row without a direction drops out of SortString, which is
    // why the first and last entries are just "|".
    void doubleClickCycles()
    {
        auto ds = Routes(ThreeRoutes());
        auto dlg = SortDialog(ds.get(), QStringLiteral("Id DESC"));
        QCOMPARE(Values(*dlg).first(), QStringLiteral("降序"));
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            QTest::mouseDClick(dlg->StringGrid1->viewport(), Qt::LeftButton, {}, Cell(*dlg, 0, 1));
            seen << dlg->Value(0) + u'|' + dlg->SortString();
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("|"), QStringLiteral("升序|Id ASC"), QStringLiteral("降序|Id DESC"),
                                    QStringLiteral("|")}));
        // Another row's direction changes only that row.
        QTest::mouseDClick(dlg->StringGrid1->viewport(), Qt::LeftButton, {}, Cell(*dlg, 2, 0));
        // The cycling changed values, not row order, so row 2 is still 目的地. A double click on its
        // caption cell starts it at ASC, while Id, now without a direction, stays out.
        QCOMPARE(dlg->SortString(), QStringLiteral("MuDiDi ASC"));
    }

    // MuDiDi DESC on row 2 is dropped on row 0. It goes in front, the other two keys shift down
    // one place each, and every key keeps its direction.
    void draggedRowBecomesTheFirstKey()
    {
        auto ds = Routes(ThreeRoutes());
        auto dlg = SortDialog(ds.get(), QStringLiteral("Id ASC,ShiFaDi ASC,MuDiDi DESC"));
        Drag(*dlg, 2, 0);
        QCOMPARE(dlg->SortString(), QStringLiteral("MuDiDi DESC,Id ASC,ShiFaDi ASC"));
        QCOMPARE(Captions(*dlg).mid(0, 3), (QStringList{QStringLiteral("目的地"), QStringLiteral("编号"), QStringLiteral("始发地")}));
        QCOMPARE(Values(*dlg).mid(0, 3), (QStringList{QStringLiteral("降序"), QStringLiteral("升序"), QStringLiteral("升序")}));
        // Dragged below the last row, it becomes the last.
        QTest::mousePress(dlg->StringGrid1->viewport(), Qt::LeftButton, {}, Cell(*dlg, 0, 0));
        // The press is on row 0 and the release is 2 pixels above the viewport's bottom edge,
        // below every row, with no move in between. The row goes to the end, which restores the
        // original key order.
        QTest::mouseRelease(dlg->StringGrid1->viewport(), Qt::LeftButton, {},
                            QPoint(5, dlg->StringGrid1->viewport()->height() - 2));
        QCOMPARE(dlg->SortString(), QStringLiteral("Id ASC,ShiFaDi ASC,MuDiDi DESC"));
        QCOMPARE(Captions(*dlg).last(), QStringLiteral("目的地"));
    }

    void moveButtons()
    {
        auto ds = Routes(ThreeRoutes());
        auto dlg = SortDialog(ds.get(), QStringLiteral("ShiFaDi DESC"));
        // The row count is taken once, because the up and down moves below do not add or remove
        // rows.
        const int last = dlg->StringGrid1->rowCount() - 1;
        QCOMPARE(last, 4); // 编号, 始发地, 目的地, 天数 and the hidden 内部; no memo
        QCOMPARE(dlg->SelectedRow(), 1); // 编号 stays selected as its row moves down
        // At the top row, up must be disabled and down enabled.
        dlg->SelectRow(0);
        QVERIFY(!dlg->upBtn1->isEnabled());
        QVERIFY(dlg->downBtn1->isEnabled());
        // Down swaps 始发地 with 编号, and the selection follows the row. SortString does not change
        // because 始发地 is still the only key; only its row moved.
        QTest::mouseClick(dlg->downBtn1, Qt::LeftButton);
        QCOMPARE(dlg->SelectedRow(), 1);
        QCOMPARE(dlg->StringGrid1->currentColumn(), 1);
        QCOMPARE(dlg->SortString(), QStringLiteral("ShiFaDi DESC"));
        QCOMPARE(Captions(*dlg).mid(0, 2), (QStringList{QStringLiteral("编号"), QStringLiteral("始发地")}));
        // A click on the last row's column-1 cell selects it. This flips the buttons: up becomes
        // enabled and down disabled.
        QTest::mouseClick(dlg->StringGrid1->viewport(), Qt::LeftButton, {}, Cell(*dlg, last, 1));
        QVERIFY(dlg->upBtn1->isEnabled());
        QVERIFY(!dlg->downBtn1->isEnabled());
        // Up moves the last row, the hidden 内部, one place up, and the selection follows it.
        QTest::mouseClick(dlg->upBtn1, Qt::LeftButton);
        QCOMPARE(Captions(*dlg).at(last - 1), QStringLiteral("内部"));
        QCOMPARE(dlg->SelectedRow(), last - 1);
    }

    void escCancels()
    {
        auto ds = Routes(ThreeRoutes());
        auto dlg = SortDialog(ds.get(), QString());
        // Escape rejects. A second dialog is accepted through Button3, and its title is checked as
        // well.
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        auto ok = SortDialog(ds.get(), QString());
        QTest::mouseClick(ok->Button3, Qt::LeftButton);
        QCOMPARE(ok->result(), int(QDialog::Accepted));
        QCOMPARE(ok->windowTitle(), QStringLiteral("排序"));
        // Ctrl+Enter confirms from the grid, as in every dialog with an OK button.
        auto keyed = SortDialog(ds.get(), QString());
        // The window must be exposed before the grid can take keyboard focus.
        QVERIFY(QTest::qWaitForWindowExposed(keyed.get()));
        keyed->StringGrid1->setFocus();
        // The result is set to -1 so that only the Ctrl+Return press can make it Accepted.
        keyed->setResult(-1);
        QTest::keyClick(keyed->StringGrid1, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(keyed->result(), int(QDialog::Accepted));
    }

    // The column chooser uses the same grid dialog. Its label and move buttons are hidden, and
    // each row shows √ when the column is visible.
    void chooserTicksFollowTheirRows()
    {
        RColItems items = {{0, QStringLiteral("编号"), true},
                           {1, QStringLiteral("始发地"), true},
                           {2, QStringLiteral("目的地"), true},
                           {3, QStringLiteral("天数"), false}};
        TxVisibleFrm dlg(items);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("列选择"));
        QVERIFY(dlg.Label1->isHidden() && dlg.upBtn1->isHidden() && dlg.downBtn1->isHidden());
        QCOMPARE(Values(dlg), (QStringList{QStringLiteral("√"), QStringLiteral("√"), QStringLiteral("√"), QString()}));

        // 目的地 dragged to the top and unticked there; 天数 ticked.
        Drag(dlg, 2, 0);
        // A single click on the value cell toggles the tick. Row 0 now holds 目的地, so it is
        // unticked, and row 3 is 天数, so it is ticked.
        QTest::mouseClick(dlg.StringGrid1->viewport(), Qt::LeftButton, {}, Cell(dlg, 0, 1));
        QTest::mouseClick(dlg.StringGrid1->viewport(), Qt::LeftButton, {}, Cell(dlg, 3, 1));
        // On accept, the dialog writes back into the items vector passed by reference. The order
        // follows the rows, ColVisible follows the ticks, and each ColIndex stays with its
        // caption, so 目的地 keeps index 2 at the front.
        QTest::mouseClick(dlg.Button3, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QStringList result;
        for (const RColItem &item : items)
            result << QStringLiteral("%1:%2:%3").arg(item.ColIndex).arg(item.ColCaption).arg(item.ColVisible);
        QCOMPARE(result, (QStringList{QStringLiteral("2:目的地:0"), QStringLiteral("0:编号:1"), QStringLiteral("1:始发地:1"),
                                      QStringLiteral("3:天数:1")}));
    }

    // Both ticks are toggled, then Button4 cancels. Afterwards the items must still hold their
    // original flags.
    void chooserCancelLeavesTheFlags()
    {
        RColItems items = {{0, QStringLiteral("编号"), true}, {1, QStringLiteral("始发地"), false}};
        TxVisibleFrm dlg(items);
        dlg.show();
        QTest::mouseClick(dlg.StringGrid1->viewport(), Qt::LeftButton, {}, Cell(dlg, 0, 1));
        QTest::mouseClick(dlg.StringGrid1->viewport(), Qt::LeftButton, {}, Cell(dlg, 1, 1));
        QTest::mouseClick(dlg.Button4, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(items[0].ColVisible);
        QVERIFY(!items[1].ColVisible);
    }
};

QTEST_MAIN(TestGridDialogs)
#include "test_griddialogs.moc"

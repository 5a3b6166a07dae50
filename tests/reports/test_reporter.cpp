// The report wrapper's statements and variables, the print entry point and the report
// chooser's flows on both engines; every dialog answered through the modal seam.
#include "TestDb.h"
#include "bizobjs/bizobjs.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "reports/ProjRep.h"
#include "reports/Reporter.h"
#include "services/Company.h"
#include "services/Operator.h"
#include "services/Rights.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// Converts a UTF-8 literal so the non-ASCII titles and messages compare equal to the strings the
// code under test produces.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// One row of the report table; the defaulted equality lets QCOMPARE compare whole lists of rows at
// once.
struct Row {
    int id;
    int group;
    QString title;
    bool operator==(const Row &) const = default;
};

// Reads every report row ordered by Id, so expectations do not depend on insertion order. It opens
// and closes the shared DbRecordSet itself, leaving it free for the code under test.
QList<Row> Rows()
{
    DbRecordSet.Open(QStringLiteral("select Id,GrpId,Title from report order by Id"));
    QList<Row> rows;
    TDataSet *ds = DbRecordSet.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        rows.append({ds->Field(0)->AsInteger(), ds->Field(1)->AsInteger(), ds->Field(2)->AsString()});
    DbRecordSet.Close();
    return rows;
}

// Writes a row directly with a chosen Id and group, bypassing TRep, so tests can set up gaps in
// Ids and rows in other groups.
void Insert(int id, int group, const QString &title)
{
    Db.ExecCommand(QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:G,:T)"),
                   {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("G"), group), DBParam(QStringLiteral("T"), title)});
}

// The chooser's list texts in display order, read straight from the widget.
QStringList Listed(TReporterFrm *f)
{
    QStringList r;
    for (int i = 0; i < f->ListBox1->count(); ++i)
        r << f->ListBox1->item(i)->text();
    return r;
}

// Replaces CurrentOperator wholesale so rights set by an earlier test do not leak into the next.
// With an empty rights list, "sa" still reaches the chooser with every editing tool enabled, as
// chooserFlows checks.
void LogIn(const QString &loginId, const QList<int> &rights)
{
    CurrentOperator = TOperator();
    CurrentOperator.LoginId = loginId;
    for (int code : rights)
        CurrentOperator.Rights += RightItem(code);
}

// An information box as ShowInfo frames it.
QString Info(const QString &message) { return QStringLiteral("\r\n") + message + QStringLiteral("\t"); }
// The box shown when a command needs a selected list item and none is selected.
const QString NoSelection = Info(S("请先从左框列表中选中您要操作的项目."));
} // namespace

class TestReporter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test starts from a fresh database and the "sa" login, so inserted rows and changed
    // rights never carry over.
    void init()
    {
        TestDb::Fresh();
        LogIn(QStringLiteral("sa"), {});
    }

    // The first AddReport on an empty table gets Id 1. After Id 40 is inserted in group 9, a
    // report added to group 2 gets 41, not 2.
    void addRenameDeleteStatements()
    {
        TRep rep;
        rep.AddReport(S("团队名单"), 4);
        QCOMPARE(Rows(), (QList<Row>{{1, 4, S("团队名单")}}));
        Insert(40, 9, S("客户"));
        // The largest Id plus 1, whatever the group.
        rep.AddReport(QString(), 2);
        QCOMPARE(Rows().last(), (Row{41, 2, QString()}));
        rep.RenameReport(1, S("团队名单(新)"));
        // Deleting Id 40 removes only that row; the rename keeps Id 1 and group 4.
        rep.DeleteReport(40);
        QCOMPARE(Rows(), (QList<Row>{{1, 4, S("团队名单(新)")}, {41, 2, QString()}}));
    }

    // Group 2 holds Id 1 "b" and Id 3 "a", and Id 2 sits in group 3. OpenGroup yields 2 records
    // and the first one is "a" with Id 3, so it filters by group and orders by title, not by Id.
    void openGroupListsTitlesInOrder()
    {
        Insert(1, 2, S("b"));
        Insert(2, 3, S("x"));
        Insert(3, 2, S("a"));
        TRepSet set;
        set.OpenGroup(2);
        QCOMPARE(set.DataSet()->RecordCount(), 2);
        QCOMPARE(set.TitleField()->AsString(), S("a"));
        QCOMPARE(set.IdField()->AsInteger(), 3);
        QCOMPARE(set.TitleField()->DisplayLabel(), S("标题"));
    }

    // Names keep their order and case, so "U_B" and "u_b" are separate entries. An empty name is
    // dropped, and an empty value is stored as a single space. Lookup ignores case and takes the
    // first match: "u_B" finds "first". On a miss, ReportGetValue returns false and leaves v as
    // passed, while UserDataGetValue returns the name itself.
    void variables()
    {
        TRep rep;
        rep.AddVariable(QStringLiteral("u_A"), QString());
        rep.AddVariable(QString(), QStringLiteral("ignored"));
        rep.AddVariable(QStringLiteral("U_B"), QStringLiteral("first"));
        rep.AddVariable(QStringLiteral("u_b"), QStringLiteral("second"));
        QCOMPARE(rep.VariableNames(), (QStringList{"u_A", "U_B", "u_b"}));
        QCOMPARE(rep.VariableValues(), (QStringList{" ", "first", "second"}));
        QVariant v = QStringLiteral("as passed");
        QVERIFY(rep.ReportGetValue(QStringLiteral("u_B"), v));
        QCOMPARE(v.toString(), QStringLiteral("first"));
        v = QStringLiteral("as passed");
        QVERIFY(!rep.ReportGetValue(QStringLiteral("u_Nothing"), v));
        QCOMPARE(v.toString(), QStringLiteral("as passed"));
        QCOMPARE(rep.UserDataGetValue(QStringLiteral("u_a")), QStringLiteral(" "));
        QCOMPARE(rep.UserDataGetValue(QStringLiteral("u_Nothing")), QStringLiteral("u_Nothing"));
    }

    // TProjRep builds six variables from CurrentCompany and CurrentOperator; the fax is never set,
    // so it reads as the single space an empty value becomes.
    void projRepVariablesFromCompanyAndOperator()
    {
        CurrentCompany = TCompany();
        CurrentCompany.CompanyName = S("澜岳旅行社");
        CurrentCompany.Tel = QStringLiteral("0571-1234");
        CurrentCompany.Address = S("杭州市");
        CurrentCompany.Zip = QStringLiteral("310000");
        LogIn(QStringLiteral("wang"), {});
        TProjRep rep;
        QCOMPARE(rep.VariableNames(), (QStringList{"u_Company", "u_Tel", "u_Fax", "u_Address", "u_Zip", "u_Operator"}));
        QCOMPARE(rep.VariableValues(), (QStringList{S("澜岳旅行社"), "0571-1234", " ", S("杭州市"), "310000", "wang"}));
        // Read once: later changes are not seen.
        CurrentCompany.CompanyName = S("别的");
        QCOMPARE(rep.UserDataGetValue(QStringLiteral("U_COMPANY")), S("澜岳旅行社"));
        // Resets the company so later tests do not see these values.
        CurrentCompany = TCompany();
    }

    // AddDataSets names entries by position, d0 then d1; AddDataSet appends under the given name.
    // The same data set may appear twice, giving a count of 3.
    void linksDataSetsInOrder()
    {
        TDataSet a, b;
        TRep rep;
        rep.AddDataSets({&a, &b});
        rep.AddDataSet(QStringLiteral("extra"), &a);
        QCOMPARE(rep.DataSets().size(), 3);
        QCOMPARE(rep.DataSets()[0], (QPair<QString, TDataSet *>{"d0", &a}));
        QCOMPARE(rep.DataSets()[1], (QPair<QString, TDataSet *>{"d1", &b}));
        rep.ClearDataSets();
        QVERIFY(rep.DataSets().isEmpty());
    }

    // With only the design right, Print raises EAbort after one information box carrying
    // NoRightMessage(10002). A shown count of 1 proves the chooser never opened.
    void printWithoutRightSaysSoAndOpensNothing()
    {
        LogIn(QStringLiteral("clerk"), {PrintDesignRight});
        // While the script lives, boxes and dialogs are answered from its queues and recorded in
        // shown.
        Modal::Script script;
        bool aborted = false;
        try {
            TProjRep::Print({}, 2);
        } catch (const EAbort &) {
            aborted = true;
        }
        QVERIFY(aborted);
        QCOMPARE(script.Messages(), QStringList{Info(NoRightMessage(10002))});
        QCOMPARE(script.shown.size(), 1);
    }

    // Each case drives the chooser of group 2 (rows "b" Id 1, "a" Id 3; "x" Id 2 in
    // group 3) and checks what it showed and what the table holds afterwards.
    void chooserFlows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QVariantList>("inputs");     // answers to input boxes
        QTest::addColumn<QList<int>>("answers");      // answers to message boxes
        QTest::addColumn<QStringList>("listed");      // the list afterwards
        QTest::addColumn<QStringList>("titles");      // titles of group 2 in the table
        QTest::addColumn<QStringList>("shownKinds");  // after the chooser itself
        QTest::addColumn<QString>("message");         // the one message shown, if any

        const QStringList ab{"a", "b"};
        QTest::newRow("new") << "new" << QVariantList{S("c新")} << QList<int>{} << QStringList{"a", "b", S("c新")}
                             << QStringList{"a", "b", S("c新")} << QStringList{"input"} << QString();
        // An empty title is accepted and, being empty, sorts before "a" in both the list and the
        // table.
        QTest::newRow("new empty title") << "new" << QVariantList{QString()} << QList<int>{}
                                         << QStringList{"", "a", "b"} << QStringList{"", "a", "b"}
                                         << QStringList{"input"} << QString();
        // A null QVariant answers the input box as cancelled, so nothing is added.
        QTest::newRow("new cancelled") << "new" << QVariantList{QVariant()} << QList<int>{} << ab << ab
                                       << QStringList{"input"} << QString();
        QTest::newRow("rename") << "rename" << QVariantList{"z"} << QList<int>{} << QStringList{"b", "z"}
                                << QStringList{"b", "z"} << QStringList{"input"} << QString();
        QTest::newRow("rename cancelled") << "rename" << QVariantList{QVariant()} << QList<int>{} << ab << ab
                                          << QStringList{"input"} << QString();
        // The confirmation names the current item, "a", the first in title order. Cancel keeps the
        // row; Ok at the next case deletes it.
        QTest::newRow("delete cancelled") << "delete" << QVariantList{} << QList<int>{int(QMessageBox::Cancel)} << ab
                                          << ab << QStringList{"message"} << S("确定要删除a吗?");
        QTest::newRow("delete") << "delete" << QVariantList{} << QList<int>{int(QMessageBox::Ok)}
                                << QStringList{"b"} << QStringList{"b"} << QStringList{"message"} << S("确定要删除a吗?");
        // Design opens the designer and leaves the chooser open; preview instead accepts the
        // chooser (see closed below).
        QTest::newRow("design") << "design" << QVariantList{} << QList<int>{} << ab << ab
                                << QStringList{"dialog"} << QString();
        QTest::newRow("preview") << "preview" << QVariantList{} << QList<int>{} << ab << ab
                                 << QStringList{"dialog"} << QString();
    }
    // The handler runs while the chooser is shown. It records the chooser's state, clicks one
    // command, and records the state again before returning, so every assertion runs after Print
    // returns.
    void chooserFlows()
    {
        QFETCH(QString, command);
        QFETCH(QVariantList, inputs);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, shownKinds);
        QFETCH(QString, message);
        Insert(1, 2, QStringLiteral("b"));
        Insert(2, 3, QStringLiteral("x"));
        Insert(3, 2, QStringLiteral("a"));

        Modal::Script script;
        script.inputAnswers = inputs;
        for (int a : answers)
            script.messageAnswers << Modal::Button(a);
        QStringList seen, after;
        QString title;
        bool closed = false, enabled = false;
        int shownBefore = 0;
        // Dialogs other than the chooser, such as the designer or preview opened by the click, are
        // rejected at once so the click returns.
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = qobject_cast<TReporterFrm *>(d);
            if (!f)
                return int(QDialog::Rejected);
            title = f->windowTitle();
            seen = Listed(f);
            enabled = f->tbNew1->isEnabled() && f->tbDelete1->isEnabled() && f->tbRename1->isEnabled() &&
                      f->tbDesign1->isEnabled();
            // Counts the entries shown so far, chooser included, so the slice below holds only
            // what the click opened.
            shownBefore = int(script.shown.size());
            QToolButton *tool = command == "new"      ? f->tbNew1
                                : command == "rename" ? f->tbRename1
                                : command == "delete" ? f->tbDelete1
                                : command == "design" ? f->tbDesign1
                                                      : nullptr;
            if (tool)
                tool->click();
            else
                f->Button4->click();
            after = Listed(f);
            closed = f->result() == QDialog::Accepted;
            // QCOMPARE returns void on failure, which cannot compile in an int-returning handler,
            // so it runs in its own lambda. After each command the first row is selected again, or
            // none when the list is empty.
            [&] { QCOMPARE(f->ListBox1->currentRow(), after.isEmpty() ? -1 : 0); }();
            return int(QDialog::Rejected);
        };
        TDataSet d0;
        // The chooser for group 2 is given one data set; Print returns once the handler has
        // answered it.
        TProjRep::Print({&d0}, 2);

        QCOMPARE(title, S("打印"));
        QCOMPARE(seen, (QStringList{"a", "b"}));
        QVERIFY(enabled);
        QCOMPARE(after, listed);
        QStringList stored;
        for (const Row &r : Rows())
            if (r.group == 2)
                stored << r.title;
        // Sorted so the comparison does not depend on Id order in the table.
        stored.sort();
        QCOMPARE(stored, titles);
        QStringList kinds;
        for (qsizetype i = shownBefore; i < script.shown.size(); ++i)
            kinds << script.shown[i].kind;
        QCOMPARE(kinds, shownKinds);
        if (!message.isEmpty()) {
            QCOMPARE(script.shown.last().text, message);
            QCOMPARE(script.shown.last().icon, Modal::Icon::Warning);
            QCOMPARE(script.shown.last().buttons, Modal::Buttons(QMessageBox::Ok | QMessageBox::Cancel));
        }
        // The input box is the first entry shown after the chooser; its title and prompt differ
        // between new and rename.
        if (command == "new" || command == "rename") {
            const Modal::Shown &input = script.shown[shownBefore];
            QCOMPARE(input.title, command == "new" ? S("添加报表") : S("修改报表标题"));
            QCOMPARE(input.text, command == "new" ? S("请输入报表名称:\t\t") : S("请输入新的报表名称:\t\t"));
        }
        if (command == "design" || command == "preview")
            QCOMPARE(script.shown.last().dialogClass,
                     command == "design" ? QStringLiteral("TDesignerFrm") : QStringLiteral("TPreviewFrm"));
        // Only the preview ends the print command.
        QCOMPARE(closed, command == "preview");
        // Three rows to start, plus the net change in list size. For "delete", 3 + (1 - 2) = 2;
        // for "new", 3 + (3 - 2) = 4; other commands leave 3.
        QCOMPARE(Rows().size(), 3 + (listed.size() - 2));
    }

    // Group 2 is empty here, so the list has no current row. Preview, design, rename, delete and a
    // double-click on the empty viewport each show NoSelection; New is not clicked. That gives 5
    // messages, and no row changes.
    void emptyGroupAsksForASelection()
    {
        Insert(1, 3, QStringLiteral("x"));
        Modal::Script script;
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = static_cast<TReporterFrm *>(d);
            [&] {
                QCOMPARE(f->ListBox1->count(), 0);
                QCOMPARE(f->ListBox1->currentRow(), -1);
            }();
            for (QAbstractButton *b : QList<QAbstractButton *>{f->Button4, f->tbDesign1, f->tbRename1, f->tbDelete1})
                b->click();
            QTest::mouseDClick(f->ListBox1->viewport(), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        TProjRep::Print({}, 2);
        QCOMPARE(script.Messages(), QStringList(5, NoSelection));
        QCOMPARE(script.shown.size(), 6); // the chooser and the five messages
        QCOMPARE(Rows().size(), 1);
    }

    // With only the print right, all four editing tools are disabled. A double-click on the item
    // still opens the preview, so exactly two entries are shown: the chooser, then TPreviewFrm.
    void withoutDesignRightOnlyPreview()
    {
        LogIn(QStringLiteral("clerk"), {PrintRight});
        Insert(1, 2, QStringLiteral("a"));
        Modal::Script script;
        bool editing = true;
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = static_cast<TReporterFrm *>(d);
            editing = f->tbNew1->isEnabled() || f->tbDelete1->isEnabled() || f->tbRename1->isEnabled() ||
                      f->tbDesign1->isEnabled();
            // Clicks the centre of item 0 so the double-click lands on an item, unlike the
            // empty-group case.
            QTest::mouseDClick(f->ListBox1->viewport(), Qt::LeftButton,
                               {}, f->ListBox1->visualItemRect(f->ListBox1->item(0)).center());
            return int(QDialog::Rejected);
        };
        TProjRep::Print({}, 2);
        QVERIFY(!editing);
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(script.shown[1].dialogClass, QStringLiteral("TPreviewFrm"));
    }

    void printRecordPrintsTheOneRecord()
    {
        // The database is created with sample data; the check that the largest sign-up Id exceeds
        // 1 confirms rows exist.
        TestDb::Fresh(true);
        LogIn(QStringLiteral("sa"), {});
        // The sign-up with the largest Id, under its single-record group.
        DbRecordSet.Open(QStringLiteral("select max(Id) from baoming"));
        const int id = DbRecordSet.DataSet()->Field(0)->AsInteger();
        DbRecordSet.Close();
        QVERIFY(id > 1);
        // The row puts a report in group 33 so the chooser opened for the sign-up record has
        // something to list.
        Insert(1000, 33, S("报名单"));
        Modal::Script script;
        int group = 0, rows = 0, first = 0;
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = static_cast<TReporterFrm *>(d);
            // The group the chooser was opened for and its first data set are read from the form
            // itself.
            group = f->GroupId();
            TDataSet *d0 = f->Reper()->DataSets().value(0).second;
            rows = d0->RecordCount();
            first = d0->FieldByName(QStringLiteral("Id"))->AsInteger();
            return int(QDialog::Rejected);
        };
        // PrintRecord returns true here and hands the chooser a one-record data set whose Id is
        // the one requested.
        QVERIFY(TProjRep::PrintRecord(BaomingKind, id));
        QCOMPARE(group, 33);
        QCOMPARE(rows, 1);
        QCOMPARE(first, id);
        // Every single-record kind has its own group.
        QCOMPARE((QList<int>{XianLuKind.reportGroup, TuanDuiKind.reportGroup, DanWeiKeHuKind.reportGroup,
                             GeRenKeHuKind.reportGroup, LvXingSheKind.reportGroup, JiaMengKind.reportGroup,
                             YouKeZiXunKind.reportGroup, TouSuKind.reportGroup, YuangongKind.reportGroup,
                             BaomingKind.reportGroup}),
                 (QList<int>{3, 5, 6, 8, 10, 28, 30, 31, 32, 33}));
    }

    void placement_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("expected");
        // Form 330 x 350 on a 1280 x 800 screen.
        QTest::newRow("under the cursor") << QPoint(600, 300) << QPoint(600 - 165, 300 - 87);
        // The form fits when the cursor plus its size stays within the screen: 450 + 350 = 800
        // fits, but 451 + 350 = 801 does not, so the form is centred at (640 - 165, 400 - 175).
        QTest::newRow("bottom edge: centred") << QPoint(600, 451) << QPoint(640 - 165, 400 - 175);
        // Likewise 951 + 330 = 1281 exceeds 1280, so the form is centred.
        QTest::newRow("right edge: centred") << QPoint(951, 10) << QPoint(640 - 165, 400 - 175);
        QTest::newRow("just fits") << QPoint(950, 450) << QPoint(950 - 165, 450 - 87);
        // Under the cursor the form would sit at (100 - 165, 20 - 87) = (-65, -67); each negative
        // coordinate becomes 10.
        QTest::newRow("above the top") << QPoint(100, 20) << QPoint(10, 10);
        // A coordinate of exactly 0 is kept; only negative ones are moved to 10.
        QTest::newRow("top exactly 0") << QPoint(165, 87) << QPoint(0, 0);
    }
    // The screen size is passed in explicitly, so the result does not depend on the machine
    // running the test.
    void placement()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, expected);
        QCOMPARE(ReporterPlacement(cursor, QSize(330, 350), QSize(1280, 800)), expected);
    }

    void placementClampsForAFormTallerThanTheScreen()
    {
        // Centred gives a negative top, which becomes 10.
        QCOMPARE(ReporterPlacement(QPoint(100, 100), QSize(300, 900), QSize(1280, 800)), QPoint(640 - 150, 10));
    }

    // Checks the fixed form and list sizes, the label and button texts, and that the preview
    // button lies right of the list. findChild also confirms that each widget carries its object
    // name.
    void layoutAndNames()
    {
        TReporterFrm f;
        QCOMPARE(f.size(), QSize(326, 324));
        QCOMPARE(f.ListBox1->size(), QSize(209, 233));
        QCOMPARE(f.Label1->text(), S("请选择一种打印样式"));
        QCOMPARE((QStringList{f.tbNew1->text(), f.tbDelete1->text(), f.tbRename1->text(), f.tbDesign1->text(),
                              f.Button4->text()}),
                 (QStringList{S("新建"), S("删除"), S("重命名"), S("设计"), S("预览")}));
        QVERIFY(f.Button4->x() > f.ListBox1->geometry().right());
        for (const char *name : {"Label1", "ToolBar1", "tbNew1", "ToolButton5", "tbDelete1", "tbRename1", "tbDesign1",
                                 "ListBox1", "Button4"})
            QVERIFY2(f.findChild<QWidget *>(QLatin1String(name)), name);
    }
};

QTEST_MAIN(TestReporter)
#include "test_reporter.moc"

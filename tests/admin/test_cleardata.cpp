// Data clearing on both engines: each range empties exactly its tables in one
// transaction, an error part way rolls everything back, the dialog's checks, and the
// restart of the program's own executable.
#include "AdminFixture.h"
#include "TestDb.h"
#include "admin/ClearData.h"
#include "bizobjs/Kinds.h"
#include "data/Database.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include <QRadioButton>
#include <QtTest>

using namespace AdminFixture;

namespace {
// Every table's rows, by table.
QMap<QString, QStringList> RowsByTable()
{
    // Snapshot of every table taken before the dialog runs, so each table outside the chosen range
    // can be compared row for row afterwards.
    QMap<QString, QStringList> rows;
    for (const QString &table : DbTool::Tables())
        rows[table] = Rows(table);
    return rows;
}
} // namespace

class TestClearData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fresh(true) gives a database whose cleared tables all hold rows, which the non-empty check
    // in the range test needs for an emptied table to prove anything.
    void init() { TestDb::Fresh(true); }

    void tablesOfTheRanges()
    {
        // The full range has 22 tables and the business range is its first five; comparing the
        // sorted lists proves the full range holds exactly the tables of Kinds::Tables, duplicates
        // included.
        QCOMPARE(AllDataTables().size(), 22);
        QCOMPARE(AllDataTables().mid(0, 5), BusinessDataTables());
        QCOMPARE(BusinessDataTables(), (QStringList{"youkezixun", "baoming", "tuandui", "xianlu", "tousu"}));
        QStringList sorted = AllDataTables(), business = Kinds::Tables();
        sorted.sort();
        business.sort();
        QCOMPARE(sorted, business);
    }

    // Runs the range test once per range: false checks RadioButton1 (business data only), true
    // checks RadioButton2 (all data).
    void eachRangeLeavesTheOtherTables_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("business data only") << false;
        QTest::newRow("all data") << true;
    }
    void eachRangeLeavesTheOtherTables()
    {
        QFETCH(bool, all);
        const QMap<QString, QStringList> before = RowsByTable();
        TClearDataFrm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("数据清理"));
        // Neither range is preselected, so the user must choose one before anything can be
        // cleared.
        QVERIFY(!f.RadioButton1->isChecked() && !f.RadioButton2->isChecked());
        (all ? f.RadioButton2 : f.RadioButton1)->setChecked(true);
        // The script answers the confirmation with Ok and records every message shown, so the
        // confirmation and the restart notice are compared word for word.
        Modal::Script script;
        script.messageAnswers << QMessageBox::Ok;
        f.OkBtn1->click();
        QCOMPARE(script.Messages(), (QStringList{QStringLiteral("\r您确定要删除 所选中的数据 吗?\t\t"),
                                                 QStringLiteral("\r\n操作已完成,软件将需要重新启动!\t")}));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const QStringList cleared = all ? AllDataTables() : BusinessDataTables();
        // Every table is checked: one in the range must have had rows before and now has none; any
        // other table keeps exactly its earlier rows.
        for (const QString &table : DbTool::Tables()) {
            if (cleared.contains(table)) {
                QVERIFY2(!before[table].isEmpty(), qPrintable(table));
                QCOMPARE(Count(table), 0);
            } else {
                QCOMPARE(Rows(table), before[table]);
            }
        }
        // The deletes ran in one transaction that was committed, not left open.
        QVERIFY(!Db.InTransaction());
    }

    void errorPartWayRollsEverythingBack()
    {
        // A table missing from the database fails the 15th statement of the full range.
        Db.ExecSQL(QStringLiteral("drop table jiudian"));
        // Collects the rows of every table except jiudian, which no longer exists after the drop.
        auto others = [] {
            QStringList rows;
            for (const QString &table : DbTool::Tables())
                if (table != QLatin1String("jiudian"))
                    rows << Rows(table);
            return rows;
        };
        const QStringList before = others();
        TClearDataFrm f;
        f.RadioButton2->setChecked(true);
        // -1 is a result neither accepting nor rejecting sets, so finding it unchanged later shows
        // the dialog was not closed.
        f.setResult(-1);
        Modal::Script script;
        script.messageAnswers << QMessageBox::Ok;
        f.OkBtn1->click();
        // The error reaches the error handler with the statement; the dialog stays open.
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(script.shown[1].icon, Modal::Icon::Critical);
        QVERIFY2(script.shown[1].text.contains(QStringLiteral("delete from jiudian")), qPrintable(script.shown[1].text));
        QCOMPARE(f.result(), -1);
        // No transaction is left open, and tables emptied by statements before the failing one
        // have all their rows back.
        QVERIFY(!Db.InTransaction());
        QCOMPARE(others(), before);
    }

    void noChoiceAndCancelledConfirmation()
    {
        // The first click, with no range chosen, only warns; the second, with a range chosen, asks
        // and is cancelled. Neither deletes anything, and the chosen range stays checked.
        const QStringList before = AllRows();
        TClearDataFrm f;
        f.setResult(-1);
        Modal::Script script;
        f.OkBtn1->click();
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n必须选择要清除的数据范围!\t")});
        f.RadioButton1->setChecked(true);
        script.messageAnswers << QMessageBox::Cancel;
        f.OkBtn1->click();
        QCOMPARE(script.Messages().size(), 2);
        QCOMPARE(f.result(), -1);
        QVERIFY(f.RadioButton1->isChecked());
        QCOMPARE(AllRows(), before);
    }

    void commandClosesTheMainWindowAndStartsTheProgramAgain()
    {
        QWidget main;
        main.show();
        // The shell script collects in requests what the command asks the shell to do, where the
        // restart is checked.
        Shell::Script shell;
        Modal::Script script;
        // Cancelled: nothing happens.
        ClearDataCommand(&main);
        QVERIFY(shell.requests.isEmpty());
        QVERIFY(main.isVisible());
        // This handler picks the business range and presses OK; its return value is taken as the
        // dialog's modal result.
        script.dialogHandlers << [](QDialog *d) {
            auto *f = qobject_cast<TClearDataFrm *>(d);
            f->RadioButton1->setChecked(true);
            f->OkBtn1->click();
            return f->result();
        };
        script.messageAnswers << QMessageBox::Ok;
        ClearDataCommand(&main);
        // After a clear, the main window is hidden and exactly one start request for the program's
        // own executable is made, the restart the dialog's last message announces.
        QVERIFY(!main.isVisible());
        QCOMPARE(shell.requests.size(), 1);
        QCOMPARE(shell.requests[0].kind, QStringLiteral("start"));
        QCOMPARE(shell.requests[0].target, QCoreApplication::applicationFilePath());
        QCOMPARE(Count(QStringLiteral("xianlu")), 0);
    }
};

QTEST_MAIN(TestClearData)
#include "test_cleardata.moc"

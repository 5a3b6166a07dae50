// Backup and restore on both engines: a round trip gives back every row of every table,
// files that are no backup of this database are refused with the data untouched, the
// automatic backup's plan and file name, and the settings dialog.
#include "AdminFixture.h"
#include "TestDb.h"
#include "admin/BackupFrm.h"
#include "admin/DirPicker.h"
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/Job.h"
#include "platform/Modal.h"
#include "ui/DbWork.h"
#include "ui/qnCtrls.h"
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <sqlite3.h>

using namespace AdminFixture;

namespace {
// Changes rows in several tables, so a restore has something to undo.
void ChangeData()
{
    // Deletes, updates and inserts across several tables, so every kind of change must be undone
    // by a restore.
    Db.ExecSQL(QStringLiteral("delete from xianlu where Id in (select Id from xianlu where Id>2)"));
    Db.ExecSQL(QStringLiteral("update operator set Name='改过' where LoginId='sa'"));
    Db.ExecSQL(QStringLiteral("insert into link(GroupId,Title,lpFile,lpParameters,[Note])values(0,'新','a','b','c')"));
    // Changing the backup settings row as well means a restore must also bring back the
    // automatic-backup plan and folder.
    Db.ExecSQL(QStringLiteral("update [backup] set TypeId=1, BackDir='/x/'"));
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure, QVERIFY returns only from this helper and records the failure; the calling test
    // goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString PlanText(const TFrmBackup &f)
{
    // The plan number is the radio button's position among RadioGroup1's buttons: plan 2 reads the
    // third button's text.
    return f.RadioGroup1->findChildren<QRadioButton *>().at(f.Plan())->text();
}
} // namespace

class TestBackup : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void init()
    {
        // Each test starts on a fresh database, and the automatic backup's clock is reset to its
        // default after any date an earlier test fixed.
        TestDb::Fresh(true);
        SetBackupClock({});
    }

    void roundTripGivesBackEveryRow()
    {
        const QStringList before = AllRows();
        // More than 50 rows ensures the comparison covers real data rather than two empty lists.
        QVERIFY(before.size() > 50);
        const QString file = Path(QStringLiteral("round.bak"));
        BackupTo(file);
        QVERIFY(QFileInfo(file).size() > 0);
        // No ".part" file may be left beside the finished backup.
        QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
        // The backup holds what the database holds, password hashes too: its owner's only.
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        ChangeData();
        QVERIFY(AllRows() != before);
        RestoreFrom(file);
        QCOMPARE(AllRows(), before);
        // The session goes on working, and new link rows still get fresh numbers.
        Db.ExecSQL(QStringLiteral("insert into link(GroupId,Title,lpFile,lpParameters,[Note])values(0,'t','f','p','n')"));
        // The insert must succeed on the restored session, and count(*) must agree with the rows
        // read back.
        QCOMPARE(Count(QStringLiteral("link")), Rows(QStringLiteral("link")).size());
    }

    void backupReplacesAnEarlierFile()
    {
        const QString file = Path(QStringLiteral("twice.bak"));
        BackupTo(file);
        ChangeData();
        const QStringList changed = AllRows();
        // The second backup to the same path must replace the first, so restoring into a fresh
        // database gives the changed rows.
        BackupTo(file);
        TestDb::Fresh(true);
        RestoreFrom(file);
        QCOMPARE(AllRows(), changed);
    }

    void backupIntoMissingFolderFailsAndKeepsNothing()
    {
        const QString file = Path(QStringLiteral("no/such/folder/x.bak"));
        // Fails with EDatabaseError and leaves no partial file at the path.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, BackupTo(file));
        QVERIFY(!QFile::exists(file));
    }

    void refusedFilesLeaveTheDataUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("SQLite file of another schema") << "other";
        QTest::newRow("truncated backup") << "truncated";
        QTest::newRow("backup lacking a table") << "lacking";
        QTest::newRow("missing file") << "missing";
        // Only SQLite has a database file that can be offered as a backup.
        if (!TestDb::IsPostgres())
            QTest::newRow("the live database file") << "live";
    }
    void refusedFilesLeaveTheDataUntouched()
    {
        QFETCH(QString, kind);
        QString file = Path(kind + QStringLiteral(".bak"));
        // Clears any leftover from an earlier run; for the "missing" kind nothing is written, so
        // the path stays absent.
        QFile::remove(file);
        if (kind == QLatin1String("text")) {
            // The file contains the SQLite header words, but not at its start, and must still be
            // refused.
            WriteFile(file, "这不是备份文件\nSQLite format 3\n");
        } else if (kind == QLatin1String("other")) {
            sqlite3 *db = nullptr;
            // A real SQLite database holding none of this system's tables.
            QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "create table foo(a); insert into foo values(1);", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        } else if (kind == QLatin1String("truncated")) {
            BackupTo(file);
            QFile f(file);
            // A valid backup cut to half its size.
            QVERIFY(f.resize(f.size() / 2));
        } else if (kind == QLatin1String("lacking")) {
            // A valid backup of a database without the table link.
            Db.ExecSQL(QStringLiteral("drop table link"));
            BackupTo(file);
            // Only the file lacks the table; the fresh database has it again.
            TestDb::Fresh(true);
        } else if (kind == QLatin1String("live")) {
            file = Db.DataSource();
        }
        // The data is changed after the file is made, so a restore that applied even part of the
        // file would show up in the comparison.
        ChangeData();
        const QStringList before = AllRows();
        QString message;
        try {
            RestoreFrom(file);
        } catch (const EDatabaseError &e) {
            message = e.Message();
        }
        // Every kind must throw with a message; a silent return leaves the message empty, and the
        // failure names the kind.
        QVERIFY2(!message.isEmpty(), qPrintable(kind));
        QCOMPARE(AllRows(), before);
        if (kind == QLatin1String("lacking"))
            QVERIFY2(message.contains(QStringLiteral("缺少数据表 link")), qPrintable(message));
        if (kind == QLatin1String("text") || kind == QLatin1String("other"))
            QVERIFY2(message.contains(QStringLiteral("不是本系统的数据备份")), qPrintable(message));
    }

    void plan_data()
    {
        QTest::addColumn<int>("plan");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("due");
        // 2013-01-21 is a Monday and 2013-02-01 a Friday, so the monthly plan depends on the day
        // of the month, not the weekday.
        const QDate monday(2013, 1, 21), tuesday(2013, 1, 22), first(2013, 2, 1), second(2013, 2, 2);
        QTest::newRow("none") << 0 << monday << false;
        QTest::newRow("every exit") << 1 << tuesday << true;
        QTest::newRow("Monday plan on a Monday") << 2 << monday << true;
        QTest::newRow("Monday plan on a Tuesday") << 2 << tuesday << false;
        QTest::newRow("monthly plan on the first") << 3 << first << true;
        QTest::newRow("monthly plan on the second") << 3 << second << false;
        // Only plans 0 to 3 mean something; any other number behaves like plan 0.
        QTest::newRow("plan 4 acts as none") << 4 << first << false;
        QTest::newRow("plan 127 acts as none") << 127 << first << false;
        QTest::newRow("negative plan acts as none") << -1 << first << false;
    }
    void plan()
    {
        QFETCH(int, plan);
        QFETCH(QDate, today);
        QFETCH(bool, due);
        QCOMPARE(BackupDue(plan, today), due);

        // The automatic backup at exit follows the same plan.
        const QString folder = Path(QStringLiteral("auto%1/").arg(QTest::currentDataTag()).remove(u' '));
        QDir().mkpath(folder);
        Db.ExecSQL(QStringLiteral("update [backup] set TypeId=:T, BackDir=:D"),
                   {DBParam(QStringLiteral("T"), plan), DBParam(QStringLiteral("D"), folder)});
        // Fixes the date AutoBackup sees, so the expected file name is known in advance.
        SetBackupClock([today] { return today; });
        Modal::Script script;
        AutoBackup();
        // Whether a backup is due or not, a working automatic backup shows no message.
        QVERIFY(script.shown.isEmpty());
        // For the Monday row this is the folder followed by "bak20130121.bak".
        const QString expected = folder + QStringLiteral("bak") + today.toString(QStringLiteral("yyyyMMdd")) + ".bak";
        QCOMPARE(QFile::exists(expected), due);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), due ? 1 : 0);
    }

    void autoBackupFileNameAndFolders()
    {
        const QDate d(2013, 1, 19);
        // The folder and the name are joined as they stand.
        QCOMPARE(AutoBackupFileName(QStringLiteral("/srv/bak/"), d), QStringLiteral("/srv/bak/bak20130119.bak"));
        // A folder without its separator is used as it stands.
        QCOMPARE(AutoBackupFileName(QStringLiteral("/srv/x"), d), QStringLiteral("/srv/xbak20130119.bak"));
        // Rows written on Windows stations use backslashes.
        QCOMPARE(StoredFolder(QStringLiteral("\\data\\bak\\")), QStringLiteral("/data/bak/"));
        QCOMPARE(StoredFolder(QStringLiteral("/data/bak/")), QStringLiteral("/data/bak/"));
    }

    void autoBackupTwiceOnOneDayKeepsTheLater()
    {
        // On one day, a second automatic backup must overwrite the first file, not add another.
        const QString folder = Path(QStringLiteral("same/"));
        QDir().mkpath(folder);
        Db.ExecSQL(QStringLiteral("update [backup] set TypeId=1, BackDir=:D"), {DBParam(QStringLiteral("D"), folder)});
        SetBackupClock([] { return QDate(2013, 1, 19); });
        AutoBackup();
        ChangeData();
        // ChangeData points the settings at '/x/', so the plan and folder are set again before the
        // second run.
        Db.ExecSQL(QStringLiteral("update [backup] set TypeId=1, BackDir=:D"), {DBParam(QStringLiteral("D"), folder)});
        const QStringList later = AllRows();
        AutoBackup();
        // Exactly one file remains, and restoring it gives the state of the later run.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("bak20130119.bak")});
        TestDb::Fresh(true);
        RestoreFrom(folder + QStringLiteral("bak20130119.bak"));
        QCOMPARE(AllRows(), later);
    }

    void autoBackupErrorIsShownAndExitGoesOn()
    {
        Db.ExecSQL(QStringLiteral("update [backup] set TypeId=1, BackDir='/no/such/folder/'"));
        Modal::Script script;
        // The folder does not exist, so the backup fails, yet AutoBackup returns without throwing.
        AutoBackup();
        QCOMPARE(script.Messages().size(), 1);
        // The single message names the file it tried to write.
        QVERIFY(script.Messages().first().contains(QStringLiteral("/no/such/folder/bak")));
    }

    void settingsDialogPlanAndFolder_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("savedFolder");
        // A stored folder without a trailing separator is saved with one added.
        QTest::newRow("monday") << 2 << "/srv/bak" << 2 << "/srv/bak/";
        // A plan this program does not know backs up nothing at exit: shown and saved so.
        QTest::newRow("plan 4 backs up nothing") << 4 << "/srv/bak/" << 0 << "/srv/bak/";
        QTest::newRow("plan 127 backs up nothing") << 127 << "/a/" << 0 << "/a/";
        QTest::newRow("negative plan backs up nothing") << -1 << "/a/" << 0 << "/a/";
        // No folder stays no folder (not the root folder).
        QTest::newRow("empty folder") << 0 << "" << 0 << "";
        // Backslashes become forward slashes when saved.
        QTest::newRow("Windows folder") << 1 << "D:\\bak\\" << 1 << "D:/bak/";
    }
    void settingsDialogPlanAndFolder()
    {
        QFETCH(int, stored);
        QFETCH(QString, folder);
        QFETCH(int, saved);
        QFETCH(QString, savedFolder);
        Db.ExecSQL(QStringLiteral("update [backup] set TypeId=:T, BackDir=:D"),
                   {DBParam(QStringLiteral("T"), stored), DBParam(QStringLiteral("D"), folder)});
        Modal::Script script;
        QString shownPlan;
        // Accepts at once, only recording which plan the dialog shows.
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = qobject_cast<TFrmBackup *>(d);
            shownPlan = PlanText(*f);
            return int(QDialog::Accepted);
        };
        ShowBackupSettings();
        // The saved plan indexes the four captions, so plans 4, 127 and -1 must show the first
        // one.
        QCOMPARE(shownPlan, QStringList({"不备份", "每次系统退出时备份", "每周星期一备份", "每月一号备份"}).at(saved));
        const QStringList row = Rows(QStringLiteral("backup"));
        // The settings table holds one row, in the form plan|folder.
        QCOMPARE(row, QStringList{QStringLiteral("backup: %1|%2").arg(saved).arg(savedFolder)});
    }

    // A plan needs a folder: the dialog says so and comes back with the choice kept; the
    // automatic backup of a plan without a folder writes nothing anywhere and says so.
    void aPlanNeedsAFolder()
    {
        Modal::Script script;
        int shown = 0;
        int planShownAgain = -1;
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = qobject_cast<TFrmBackup *>(d);
            ++shown;
            f->SetPlan(1);
            // A folder of spaces counts as none: the dialog shows its message and opens again.
            f->SetFolder(QStringLiteral("  "));
            return int(QDialog::Accepted);
        } << [&](QDialog *d) {
            auto *f = qobject_cast<TFrmBackup *>(d);
            ++shown;
            // The second opening must still show plan 1 from the first attempt.
            planShownAgain = f->Plan();
            f->SetFolder(m_dir.path());
            return int(QDialog::Accepted);
        };
        ShowBackupSettings();
        QCOMPARE(shown, 2);
        QCOMPARE(planShownAgain, 1);
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n请选择备份目录.\t")});
        // The folder is saved with a trailing slash added.
        QCOMPARE(Rows(QStringLiteral("backup")), QStringList{QStringLiteral("backup: 1|%1/").arg(m_dir.path())});

        Db.ExecSQL(QStringLiteral("update [backup] set TypeId=1, BackDir=''"));
        const QString previous = QDir::currentPath();
        // Working in the temporary folder, so a file written to a relative path from the empty
        // folder would appear in the listing.
        QDir::setCurrent(m_dir.path());
        const QStringList files = QDir().entryList(QDir::Files);
        AutoBackup();
        // No file was added.
        QCOMPARE(QDir().entryList(QDir::Files), files);
        QDir::setCurrent(previous);
        QCOMPARE(script.Messages().size(), 2);
        // The second message reports that no backup folder is set.
        QVERIFY2(script.Messages().last().contains(QStringLiteral("没有设置备份目录")), qPrintable(script.Messages().last()));
    }

    void settingsDialogCancelledChangesNothing()
    {
        const QStringList before = Rows(QStringLiteral("backup"));
        Modal::Script script;
        script.dialogHandlers << [](QDialog *d) {
            auto *f = qobject_cast<TFrmBackup *>(d);
            f->SetPlan(1);
            f->SetFolder(QStringLiteral("/tmp/"));
            // Cancelling discards the plan and folder set in the dialog.
            return int(QDialog::Rejected);
        };
        ShowBackupSettings();
        QCOMPARE(Rows(QStringLiteral("backup")), before);
    }

    void dialogBackupAndRestoreButtons()
    {
        TFrmBackup f;
        f.SetFolder(m_dir.path());
        const QStringList before = AllRows();
        // Back up now: the file chosen without an extension gets ".bak".
        {
            Modal::Script script;
            // Answers the save-file dialog with a name that has no extension.
            script.fileAnswers << Path(QStringLiteral("button"));
            f.Button3->click();
            QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n\r\n备份操作执行成功!\t")});
            QVERIFY(QFile::exists(Path(QStringLiteral("button.bak"))));
        }
        ChangeData();
        const QStringList changed = AllRows();
        // A restore answered with Cancel does nothing.
        {
            Modal::Script script;
            script.fileAnswers << Path(QStringLiteral("button.bak"));
            // Answers the restore confirmation with Cancel.
            script.messageAnswers << QMessageBox::Cancel;
            f.Button1->click();
            QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t")});
            QCOMPARE(AllRows(), changed);
        }
        {
            Modal::Script script;
            script.fileAnswers << Path(QStringLiteral("button.bak"));
            script.messageAnswers << QMessageBox::Ok;
            f.Button1->click();
            // After confirmation, the last message reports a successful restore.
            QCOMPARE(script.Messages().last(), QStringLiteral("\r\n\r\n恢复操作执行成功!\t"));
            QCOMPARE(AllRows(), before);
        }
        // A refused file: its reason in the box, nothing changed.
        {
            WriteFile(Path(QStringLiteral("junk.bak")), "junk");
            Modal::Script script;
            script.fileAnswers << Path(QStringLiteral("junk.bak"));
            script.messageAnswers << QMessageBox::Ok;
            f.Button1->click();
            // A refused file's message starts with the word for the file and its name.
            QVERIFY(script.Messages().last().startsWith(QStringLiteral("\r\n\r\n文件 ")));
            QCOMPARE(AllRows(), before);
        }
    }

    // Long work runs on a worker thread: the window goes on painting and answering, the
    // dialog's cancel button stops the work, which says so.
    void workKeepsTheWindowResponsiveAndCanBeCancelled()
    {
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        // Counts ticks on the main thread every 20 ms, to show its event loop keeps running while
        // the job works.
        tick.start(20);
        bool dialogShown = false;
        // After 800 ms, finds the visible work dialog and presses its cancel button.
        QTimer::singleShot(800, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("WorkDialog") && w->isVisible()) {
                    dialogShown = true;
                    w->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
                }
        });
        bool sawCancel = false;
        QVERIFY_THROWS_EXCEPTION(ECancelled, RunDbJob(nullptr, QStringLiteral("备份"), TestDb::ConnectionString(),
                                                      [&](TDatabase &db, TJob &job) {
                                                          // A session of its own, not the window's.
                                                          QVERIFY(db.Handle() != Db.Handle());
                                                          // Reports progress every 10 ms until the job is
                                                          // cancelled.
                                                          for (int i = 0; !job.Cancelled(); ++i) {
                                                              job.Progress(QStringLiteral("正在备份数据库..."), i % 100, 100);
                                                              QThread::msleep(10);
                                                          }
                                                          sawCancel = true;
                                                          // Throws ECancelled, which RunDbJob passes on to the
                                                          // caller.
                                                          job.CheckCancelled();
                                                      }));
        QVERIFY(dialogShown);
        QVERIFY(sawCancel);
        // More than 20 ticks means over 400 ms of event handling took place while the job ran;
        // cancelling at 800 ms allows about 40.
        QVERIFY2(ticks > 20, qPrintable(QString::number(ticks)));
    }

    void folderPicker()
    {
        TFrmBackup f;
        const QString sub = Path(QStringLiteral("pick"));
        QDir().mkpath(sub);
        f.SetFolder(sub);
        Modal::Script script;
        // Cancelled: the edit keeps its text.
        f.Button2->click();
        QCOMPARE(f.edtBackDir1->text(), sub);
        // OK: the folder the picker stands on.
        QString label;
        script.dialogHandlers << [&](QDialog *d) {
            auto *p = qobject_cast<TDirPickerFrm *>(d);
            // The picker's label shows the folder it opened on.
            label = p->Label2->text();
            return int(QDialog::Accepted);
        };
        f.Button2->click();
        QCOMPARE(label, sub);
        QCOMPARE(f.edtBackDir1->text(), sub);
        // A folder that does not exist leaves the picker at the top of its drive.
        script.dialogHandlers << [](QDialog *) { return int(QDialog::Accepted); };
        f.SetFolder(QStringLiteral("/no/such/folder"));
        f.Button2->click();
        // A folder that does not exist leaves the picker at "/", which accepting then returns.
        QCOMPARE(f.edtBackDir1->text(), QStringLiteral("/"));
        // A path under the home folder has the home folder as its drive.
        QCOMPARE(DriveOf(QDir::homePath() + QStringLiteral("/x")), QDir::homePath());
        // The picker opens showing the folder it starts in: every folder above it opened.
        const QString deep = Path(QStringLiteral("pick/a/b/c"));
        QDir().mkpath(deep);
        TDirPickerFrm picker;
        picker.SetDrive(DriveOf(deep));
        QVERIFY(picker.SetDirectory(deep));
        QCOMPARE(picker.Directory(), deep);
        // Walks from the current folder's parent up to the root, checking that each level is
        // expanded.
        for (QModelIndex up = picker.DirectoryListBox1->currentIndex().parent(); up.isValid(); up = up.parent())
            QVERIFY2(picker.DirectoryListBox1->isExpanded(up), qPrintable(up.data().toString()));
        // Paths outside the home folder fall back to "/" as their drive.
        QCOMPARE(DriveOf(QStringLiteral("/srv")), QStringLiteral("/"));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"

/*
 * Builds the backup settings dialog and runs backup, restore and the end-of-program automatic
 * backup. Backup and restore go through RunDbJob, which gets the connection string and a lambda
 * that calls DbBackup on the session the job passes in. The plan and folder live in the one row of
 * the table backup: ReadBackupRow reads it, ShowBackupSettings fills the dialog and writes the row
 * back, and AutoBackup uses BackupDue and AutoBackupFileName to decide whether to back up and
 * where. Today() reads the date through g_clock, which SetBackupClock can replace.
 */
#include "admin/BackupFrm.h"
#include "admin/DirPicker.h"
#include "app/Pictures.h"
#include "data/Backup.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Job.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "ui/Application.h"
#include "ui/DbWork.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Empty means the real date; SetBackupClock sets or clears it.
std::function<QDate()> g_clock;

QDate Today()
{
    return g_clock ? g_clock() : QDate::currentDate();
}

// Shared by the restore and backup file boxes: .bak files first, then any file.
const QString kFilter = QStringLiteral("备份文件(*.bak);;所有文件(*)");

// The defaults stand when the table has no row: plan 0 (no backup) and an empty folder.
struct TBackupRow {
    int TypeId = 0;
    QString BackDir;
};

// The message of a backup or restore that did not happen.
void ShowFailure(const std::exception &e, const QString &cancelled)
{
    // A cancel shows the caller's own text, and any other exception its message; both get a
    // leading line break.
    ShowInfo(QStringLiteral("\r\n") + (dynamic_cast<const ECancelled *>(&e) ? cancelled : ExceptionMessage(e)));
}

TBackupRow ReadBackupRow()
{
    TRecordSet set;
    set.Open(QStringLiteral("select * from [backup]"));
    TBackupRow row;
    TDataSet *ds = set.DataSet();
    // On an empty table the row keeps its defaults, so BackupDue(0, …) gives false and AutoBackup
    // does nothing.
    if (!ds->IsEmpty()) {
        // Only the first row is read.
        ds->First();
        row.TypeId = ds->FieldByName(QStringLiteral("TypeId"))->AsInteger();
        row.BackDir = ds->FieldByName(QStringLiteral("BackDir"))->AsString();
    }
    return row;
}
} // namespace

TFrmBackup::TFrmBackup(QWidget *parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));
    auto *outer = new QHBoxLayout(Client);
    outer->setContentsMargins(16, 14, 16, 8);
    outer->setSpacing(16);
    Image1 = new QLabel(Client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(GlyphPicture(64, {"备", QColor(0x1f, 0x6f, 0xb2)}));
    outer->addWidget(Image1, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    outer->addLayout(right, 1);

    RadioGroup1 = new QGroupBox(QStringLiteral("备份计划"), Client);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // Each button's id is its item index, so checkedId() gives the plan directly: 0 none, 1 at
    // exit, 2 Mondays, 3 the first of the month.
    m_plan = new QButtonGroup(this);
    auto *plans = new QVBoxLayout(RadioGroup1);
    const QStringList items{QStringLiteral("不备份"), QStringLiteral("每次系统退出时备份"),
                            QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")};
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], RadioGroup1);
        b->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        m_plan->addButton(b, i);
        plans->addWidget(b);
    }
    right->addWidget(RadioGroup1);

    GroupBox1 = new QGroupBox(QStringLiteral("备份目录"), Client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *dirBox = new QGridLayout(GroupBox1);
    edtBackDir1 = new TqnEdit(GroupBox1);
    edtBackDir1->setObjectName(QStringLiteral("edtBackDir1"));
    Button2 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedWidth(32);
    // Without this, the button would become the default once it has focus, and Enter would open
    // the picker.
    Button2->setAutoDefault(false);
    // The file mode's database is a file this workstation reaches; the server's backup is
    // written by this workstation's client tools.
    Label1 = new QLabel(Db.IsSqlServer() ? QStringLiteral("注意：这里指的是本机的目录,备份文件由本机写入.")
                                         : QStringLiteral("注意：这里指的是数据库所在机器的目录."),
                        GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    dirBox->addWidget(edtBackDir1, 0, 0);
    dirBox->addWidget(Button2, 0, 1);
    dirBox->addWidget(Label1, 1, 0, 1, 2);
    right->addWidget(GroupBox1);
    right->addStretch(1);

    // Restore and backup sit at the left of the button band.
    Button1 = new QPushButton(QStringLiteral("恢复"), BgBevel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("备份"), BgBevel1);
    Button3->setObjectName(QStringLiteral("Button3"));
    // This assumes the second item of BgBevel1's layout is a box layout. Inserting at 0 and 1 puts
    // restore and then backup ahead of the buttons already in the band.
    auto *band = static_cast<QBoxLayout *>(BgBevel1->layout()->itemAt(1)->layout());
    for (QPushButton *b : {Button1, Button3}) {
        b->setFixedSize(75, 25);
        b->setAutoDefault(false);
    }
    band->insertWidget(0, Button1);
    band->insertWidget(1, Button3);
    connect(Button1, &QPushButton::clicked, this, Guard(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guard(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guard(this, [this] { Button3Click(); }));
    // With a button always checked, Plan() never gives -1 (the QButtonGroup value when nothing is
    // checked).
    SetPlan(0);
    resize(485, 303 + 48);
}

int TFrmBackup::Plan() const
{
    return m_plan->checkedId();
}

void TFrmBackup::SetPlan(int value)
{
    // A plan this program does not know backs up nothing, and is shown (and saved) so.
    QAbstractButton *known = m_plan->button(value);
    (known ? known : m_plan->button(0))->setChecked(true);
}

QString TFrmBackup::Folder() const
{
    // "  /data/bak " becomes "/data/bak/", and "/data/" stays as it is. An empty edit stays empty,
    // which ShowBackupSettings rejects for any plan other than 0.
    QString folder = edtBackDir1->text().trimmed();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

void TFrmBackup::SetFolder(const QString &value)
{
    edtBackDir1->setText(value);
}

void TFrmBackup::Button1Click()
{
    // The box starts from the edit's raw text, not from Folder().
    const QString file = Modal::OpenFileName(this, QStringLiteral("恢复"), edtBackDir1->text(), kFilter);
    if (file.isEmpty())
        return;
    // Cancel is the default button, so pressing Enter does not start a restore.
    if (Modal::Message(this, Modal::Icon::Warning, Modal::AppTitle(), QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t"),
                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    try {
        RestoreFrom(file, this);
        ShowInfo(QStringLiteral("\r\n恢复操作执行成功!"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        ShowFailure(e, QStringLiteral("恢复已取消,数据未作任何改动."));
    }
}

void TFrmBackup::Button2Click()
{
    // SelectFolder gives back its argument on cancel, so cancelling leaves the edit as it was.
    edtBackDir1->setText(SelectFolder(edtBackDir1->text()));
}

void TFrmBackup::Button3Click()
{
    QString file = Modal::SaveFileName(this, QStringLiteral("备份"), edtBackDir1->text(), kFilter);
    if (file.isEmpty())
        return;
    // The save box's default extension.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".bak");
    try {
        BackupTo(file, this);
        ShowInfo(QStringLiteral("\r\n备份操作执行成功!"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        ShowFailure(e, QStringLiteral("备份已取消,原有的备份文件未作改动."));
    }
}

void BackupTo(const QString &fileName, QWidget *parent)
{
    // The file name is captured by value, because the job runs the lambda on a worker thread with
    // its own session opened from the connection string.
    RunDbJob(parent, QStringLiteral("备份"), Db.ConnectionString(),
             [fileName](TDatabase &db, TJob &job) { DbBackup::BackupTo(db, fileName, job); });
}

void RestoreFrom(const QString &fileName, QWidget *parent)
{
    // The restore runs on a session of its own; this one must not hold a transaction open.
    if (Db.InTransaction())
        throw EDatabaseError(QStringLiteral("有未完成的事务,不能恢复数据,数据未作任何改动."));
    RunDbJob(parent, QStringLiteral("恢复"), Db.ConnectionString(),
             [fileName](TDatabase &db, TJob &job) { DbBackup::RestoreFrom(db, fileName, job); });
}

void ShowBackupSettings()
{
    // The dialog is built first; then the stored row fills it.
    TFrmBackup dialog;
    const TBackupRow row = ReadBackupRow();
    dialog.SetPlan(row.TypeId);
    dialog.SetFolder(StoredFolder(row.BackDir));
    for (;;) {
        if (Modal::Exec(&dialog) != QDialog::Accepted)
            return;
        // Plan 0 may be saved with no folder. Any other plan needs one, and continue reopens the
        // dialog with what was entered.
        if (dialog.Plan() != 0 && dialog.Folder().isEmpty()) {
            ShowInfo(QStringLiteral("请选择备份目录."));
            continue;
        }
        try {
            // The table's one row is overwritten.
            Db.ExecCommand(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir"),
                           {DBParam(QStringLiteral("TypeId"), QVariant::fromValue<short>(short(dialog.Plan()))),
                            DBParam(QStringLiteral("BackDir"), dialog.Folder())});
            return;
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            // After the message the loop reopens the dialog with the same values, so the user can
            // retry or cancel.
            ShowInfo(ExceptionMessage(e));
        }
    }
}

void AutoBackup()
{
    try {
        // Reading the row is inside the try as well, so its errors are also shown and never passed
        // on.
        const TBackupRow row = ReadBackupRow();
        const QDate today = Today();
        if (!BackupDue(row.TypeId, today))
            return;
        // AutoBackupFileName joins folder and name directly, so this relies on the stored folder
        // ending in "/" as Folder() saves it.
        const QString folder = StoredFolder(row.BackDir).trimmed();
        if (folder.isEmpty()) {
            ShowInfo(QStringLiteral("没有设置备份目录,自动备份没有进行.请在\"备份设置与恢复\"中选择备份目录."));
            return;
        }
        // No parent is passed, so the progress dialog has no owner window.
        BackupTo(AutoBackupFileName(folder, today));
    } catch (const EAbort &) {
    } catch (const ECancelled &) {
        // ECancelled is caught before std::exception, so a cancel gets its own message instead of
        // the exception's text.
        ShowInfo(QStringLiteral("自动备份已取消,原有的备份文件未作改动."));
    } catch (const std::exception &e) {
        ShowInfo(ExceptionMessage(e));
    }
}

bool BackupDue(int plan, const QDate &today)
{
    switch (plan) {
    case 1: return true;
    // Qt numbers Monday as 1 in dayOfWeek().
    case 2: return today.dayOfWeek() == Qt::Monday;
    case 3: return today.day() == 1;
    // Plan 0 and any unknown plan never back up.
    default: return false;
    }
}

QString AutoBackupFileName(const QString &folder, const QDate &today)
{
    // A folder "/data/" gives "/data/bak", then the eight digits yyyyMMdd, then ".bak"; a second
    // backup on the same day uses the same name.
    return QStringLiteral("%1bak%2.bak").arg(folder, today.toString(QStringLiteral("yyyyMMdd")));
}

QString StoredFolder(const QString &stored)
{
    // replace changes the string in place, so it works on a copy. "D:\bak\" becomes "D:/bak/".
    return QString(stored).replace(u'\\', u'/');
}

void SetBackupClock(std::function<QDate()> clock)
{
    // An empty function makes Today() fall back to QDate::currentDate().
    g_clock = std::move(clock);
}

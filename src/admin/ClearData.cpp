/*
 * Empties the database tables of a chosen range in one transaction, then restarts the program. The
 * dialog asks for a range and a confirmation, then hands BusinessDataTables or AllDataTables to
 * ClearTables through RunDbJob, which runs it on a session of its own. On success the dialog
 * closes with Accepted, and ClearDataCommand then closes the owner's window and starts the
 * executable again.
 */
#include "admin/ClearData.h"
#include "app/Pictures.h"
#include "bizobjs/Kinds.h"
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/Job.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/qnLib.h"
#include "ui/DbWork.h"
#include "ui/Guard.h"
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

const QStringList &BusinessDataTables()
{
    // The static list is built once, on the first call.
    static const QStringList tables{"youkezixun", "baoming", "tuandui", "xianlu", "tousu"};
    return tables;
}

const QStringList &AllDataTables()
{
    // The daily records first, then the other kinds' tables.
    static const QStringList tables = [] {
        QStringList all = BusinessDataTables();
        for (const QString &table : Kinds::Tables())
            if (!all.contains(table))
                all << table;
        return all;
    }();
    return tables;
}

void ClearTables(TDatabase &db, const QStringList &tables, TJob &job)
{
    try {
        // All the deletes share one transaction, so an error or cancel partway through leaves
        // every table with its rows.
        db.Transacted([&] {
            for (int i = 0; i < tables.size(); ++i) {
                // A cancel is checked before each table is deleted.
                job.CheckCancelled();
                // With five tables, for example, the third shows step 2 of 5.
                job.Progress(QStringLiteral("正在清除数据表 %1...").arg(tables[i]), i, tables.size());
                db.ExecCommand(QStringLiteral("delete from ") + tables[i]);
            }
            // After a last check, cancelling is switched off, so the commit that follows cannot be
            // interrupted.
            job.CheckCancelled();
            job.SetCancellable(false);
        });
    } catch (const EDatabaseError &e) {
        // Only database errors get the "nothing changed" prefix; ECancelled passes through
        // unchanged to OkBtn1Click.
        throw EDatabaseError(QStringLiteral("数据清理没有完成,数据未作任何改动.\r\n") + e.Message());
    }
}

TClearDataFrm::TClearDataFrm(QWidget *parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("ClearDataFrm"));
    setWindowTitle(QStringLiteral("数据清理"));
    auto *grid = new QGridLayout(Client);
    grid->setContentsMargins(16, 14, 24, 8);
    grid->setHorizontalSpacing(16);
    grid->setColumnStretch(1, 1);
    // Stores the new label in the member passed by reference and returns it, so a call can be
    // chained or placed straight into the grid.
    auto label = [this](QLabel *&l, const char *name, const QString &text) {
        l = new QLabel(text, Client);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    label(Image1, "Image1", {})->setPixmap(GlyphPicture(64, {"清", QColor(0xc6, 0x28, 0x28)}));
    // The picture spans the seven rows of the text column.
    grid->addWidget(Image1, 0, 0, 7, 1, Qt::AlignTop);
    grid->addWidget(label(Label1, "Label1", QStringLiteral("请选择清除范围:")), 0, 1);
    RadioButton1 = new QRadioButton(QStringLiteral("仅业务数据，包括："), Client);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    grid->addWidget(RadioButton1, 1, 1);
    grid->addWidget(label(Label2, "Label2", QStringLiteral("游客咨询、报名、团队及投诉等")), 2, 1);
    RadioButton2 = new QRadioButton(QStringLiteral("所有数据，包括客户资料和行业信息"), Client);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    grid->addWidget(RadioButton2, 3, 1);
    grid->addWidget(label(Label3, "Label3", QStringLiteral("除以上的各类数据外，还包括清除客户资料和行业数据等所有记录")), 4, 1);
    Label3->setWordWrap(true);
    for (QLabel *l : {Label2, Label3})
        l->setContentsMargins(20, 0, 0, 0);
    auto *warning = new QHBoxLayout;
    warning->addWidget(label(Label4, "Label4", QStringLiteral("警告：")));
    warning->addWidget(label(Label5, "Label5", QStringLiteral("数据清除之后将不可恢复！")));
    warning->addStretch(1);
    Label4->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label5->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    grid->addLayout(warning, 5, 1);
    grid->setRowStretch(6, 1);
    // Neither range is chosen when the dialog opens.
    RadioButton1->setAutoExclusive(true);
    resize(440, 300);
}

void TClearDataFrm::OkBtn1Click()
{
    Guarded(this, [this] {
        // Neither button is checked when the dialog opens, so OK without a choice stops here.
        if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
            ShowInfo(QStringLiteral("必须选择要清除的数据范围!"));
            return;
        }
        if (!ConfirmDelete(QStringLiteral("所选中的数据")))
            return;
        // The chosen list is copied into the lambda that the job runs.
        const QStringList tables = RadioButton2->isChecked() ? AllDataTables() : BusinessDataTables();
        try {
            RunDbJob(this, QStringLiteral("数据清理"), Db.ConnectionString(),
                     [tables](TDatabase &db, TJob &job) { ClearTables(db, tables, job); });
        } catch (const ECancelled &) {
            ShowInfo(QStringLiteral("数据清理已取消,数据未作任何改动."));
            return;
        }
        ShowInfo(QStringLiteral("操作已完成,软件将需要重新启动!"));
        // Accepted is set only after a clearing that completed.
        done(QDialog::Accepted);
    });
}

void ClearDataCommand(QWidget *owner)
{
    TClearDataFrm dialog(owner);
    if (Modal::Exec(&dialog) != QDialog::Accepted)
        return;
    // The main window's closing sequence runs as on any exit; the new instance starts at the login.
    if (owner)
        owner->window()->close();
    Shell::StartDetached(QCoreApplication::applicationFilePath());
}

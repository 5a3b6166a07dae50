#include "admin/OperatorEditor.h"
#include "platform/qnLib.h"
#include "services/Rights.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {
// What the password edits show for a stored password; it is never written back.
const QString kStoredStandIn(8, QChar(u'\x2022'));
} // namespace

TOperatorEditorFrm::TOperatorEditorFrm(QWidget *parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("OperatorEditorFrm"));
    setWindowTitle(QStringLiteral("操作员属性"));
    auto *grid = new QGridLayout(Client);
    grid->setContentsMargins(16, 16, 16, 8);
    grid->setVerticalSpacing(8);
    // The reference lets the loop below set each member pointer through its row.
    struct Row {
        TqnEdit *&edit;
        const char *name;
        QString caption;
        bool masked;
    };
    const Row rows[] = {
        {edtUserId1, "edtUserId1", QStringLiteral("登陆名"), false},
        {edtPassword1, "edtPassword1", QStringLiteral("密码"), true},
        {edtPassword2, "edtPassword2", QStringLiteral("验证密码"), true},
        {edtName1, "edtName1", QStringLiteral("姓名"), false},
        {edtContact1, "edtContact1", QStringLiteral("联系方式"), false},
        {edtNote1, "edtNote1", QStringLiteral("备注"), false},
    };
    for (const Row &r : rows) {
        r.edit = new TqnEdit(Client);
        r.edit->setObjectName(QLatin1String(r.name));
        if (r.masked) {
            r.edit->setEchoMode(QLineEdit::Password);
            // textEdited fires only for the user's edits, not for setText, so SetPasswd and
            // ShowStoredPassword never set the flag.
            connect(r.edit, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
        }
        AddFieldRow(grid, r.caption, r.edit, 160);
    }
    // AddFieldRow keeps the next free row in the "qnNextRow" property. The stretch below the last
    // edit keeps the edits at the top, and the list spans the edit rows and the stretch.
    const int editRows = grid->property("qnNextRow").toInt();
    grid->setRowStretch(editRows, 1);
    auto *rightsLabel = new QLabel(QStringLiteral("权限"), Client);
    CheckListBox1 = new QListWidget(Client);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setFixedSize(273, 289);
    CheckListBox1->setUniformItemSizes(true);
    CheckListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 20px; }"));
    grid->addWidget(rightsLabel, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(CheckListBox1, 0, 3, editRows + 1, 1, Qt::AlignTop);
    grid->setColumnMinimumWidth(2, 40);
    connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, Guard(this, [this] { CheckListBox1DblClick(); }));
    // The list starts empty; entries come only from AddRight.
    CheckListBox1->clear();
    ClearFields();
    resize(540, 381);
}

void TOperatorEditorFrm::AddRight(const QString &caption, int code)
{
    auto *item = new QListWidgetItem(caption, CheckListBox1);
    item->setData(Qt::UserRole, code);
    // The flags leave out editing, so a right is changed only through its check box or by a
    // double-click.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void TOperatorEditorFrm::ClearFields()
{
    for (TqnEdit *e : {edtUserId1, edtPassword1, edtPassword2, edtName1, edtContact1, edtNote1})
        e->clear();
    SetRights(QString());
    edtUserId1->setReadOnly(false);
    edtUserId1->setEnabled(true);
    edtUserId1->setBackgroundRole(QPalette::Base);
    // Reset so that typing from an earlier showing does not count.
    m_passwordTyped = false;
}

QString TOperatorEditorFrm::UserId() const
{
    return edtUserId1->text();
}

void TOperatorEditorFrm::SetUserId(const QString &value)
{
    edtUserId1->setText(value);
    // An empty value leaves the edit's state as it was; ClearFields enables it before each
    // showing.
    if (!value.isEmpty())
        edtUserId1->setEnabled(false);
}

QString TOperatorEditorFrm::Passwd() const
{
    return edtPassword1->text();
}

void TOperatorEditorFrm::SetPasswd(const QString &value)
{
    edtPassword1->setText(value);
    // Both edits get the same text, so the close check's comparison passes until the user edits
    // one.
    edtPassword2->setText(value);
}

void TOperatorEditorFrm::ShowStoredPassword()
{
    SetPasswd(kStoredStandIn);
    m_passwordTyped = false;
}

QString TOperatorEditorFrm::Rights() const
{
    QString rights;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem *item = CheckListBox1->item(i);
        if (item->checkState() == Qt::Checked)
            rights += RightItem(item->data(Qt::UserRole).toInt());
    }
    return rights;
}

void TOperatorEditorFrm::SetRights(const QString &value)
{
    // An item is checked when its RightItem occurs anywhere in the value; the order of the walk
    // does not change the result.
    for (int i = CheckListBox1->count() - 1; i >= 0; --i) {
        QListWidgetItem *item = CheckListBox1->item(i);
        item->setCheckState(value.contains(RightItem(item->data(Qt::UserRole).toInt())) ? Qt::Checked : Qt::Unchecked);
    }
}

QString TOperatorEditorFrm::EmpName() const { return edtName1->text(); }
void TOperatorEditorFrm::SetEmpName(const QString &value) { edtName1->setText(value); }
QString TOperatorEditorFrm::EmpTel() const { return edtContact1->text(); }
void TOperatorEditorFrm::SetEmpTel(const QString &value) { edtContact1->setText(value); }
QString TOperatorEditorFrm::EmpNote() const { return edtNote1->text(); }
void TOperatorEditorFrm::SetEmpNote(const QString &value) { edtNote1->setText(value); }

void TOperatorEditorFrm::OkBtn1Click()
{
    Guarded(this, [this] {
        // Checks run in order, and each failure returns focus to the edit at fault.
        if (edtUserId1->text().isEmpty()) {
            ShowInfo(QStringLiteral("必须填写登陆名."));
            edtUserId1->setFocus();
            return;
        }
        if (edtPassword1->text() != edtPassword2->text()) {
            ShowInfo(QStringLiteral("两次输入的密码不一样,请重新输入."));
            edtPassword1->clear();
            edtPassword2->clear();
            // Emptied edits are a new password (possibly an empty one), not the stored one.
            m_passwordTyped = true;
            edtPassword1->setFocus();
            return;
        }
        // Accepting only closes the dialog; saving is up to the caller.
        done(QDialog::Accepted);
    });
}

void TOperatorEditorFrm::CheckListBox1DblClick()
{
    // Toggles the current item, if there is one.
    if (QListWidgetItem *item = CheckListBox1->currentItem())
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

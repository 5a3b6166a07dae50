/*
 * Lets the signed-in operator change their own password. The dialog shows the login id disabled
 * and takes the current password and the new one twice. OkBtn1Click refuses to close while the two
 * new passwords differ. ChangePasswordCommand fills in the login id, passes the current and new
 * passwords to TOperator::ChangePassword, and shows the dialog again after a failure.
 */
#include "admin/PasswordChanger.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "services/Operator.h"
#include "ui/Application.h"
#include "ui/qnCtrls.h"
#include <QGridLayout>

TPasswordChangerFrm::TPasswordChangerFrm(QWidget *parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    auto *grid = new QGridLayout(Client);
    grid->setContentsMargins(40, 30, 40, 10);
    grid->setColumnStretch(2, 1);
    struct Row {
        TqnEdit *&edit;
        const char *name;
        QString caption;
        bool secret;
    };
    const Row rows[] = {
        {edtUserId1, "edtUserId1", QStringLiteral("当前用户"), false},
        {edtPassword1, "edtPassword1", QStringLiteral("当前密码"), true},
        {edtNewPassword1, "edtNewPassword1", QStringLiteral("新密码"), true},
        {edtNewPassword2, "edtNewPassword2", QStringLiteral("新密码验证"), true},
    };
    for (const Row &r : rows) {
        r.edit = new TqnEdit(Client);
        r.edit->setObjectName(QLatin1String(r.name));
        if (r.secret)
            MaskPassword(r.edit);
        AddFieldRow(grid, r.caption, r.edit, 200);
    }
    grid->setRowStretch(grid->property("qnNextRow").toInt(), 1);
    // The disabled login edit is left out of the tab order, so tabbing starts at the current
    // password.
    edtUserId1->setEnabled(false);
    setTabOrder(edtPassword1, edtNewPassword1);
    setTabOrder(edtNewPassword1, edtNewPassword2);
    setTabOrder(edtNewPassword2, OkBtn1);
    setTabOrder(OkBtn1, CancelBtn1);
    setTabOrder(CancelBtn1, HelpBtn1);
}

QString TPasswordChangerFrm::UserId() const
{
    return edtUserId1->text();
}

void TPasswordChangerFrm::SetUserId(const QString &userId)
{
    edtUserId1->setText(userId);
}

QString TPasswordChangerFrm::PrePasswd() const
{
    return edtPassword1->text();
}

QString TPasswordChangerFrm::NewPasswd() const
{
    return edtNewPassword1->text();
}

void TPasswordChangerFrm::OkBtn1Click()
{
    // Only the two new passwords are compared here; the current one is checked by ChangePassword.
    if (edtNewPassword1->text() != edtNewPassword2->text()) {
        Modal::Message(this, Modal::Icon::NoIcon, Modal::AppTitle(),
                       QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
        edtNewPassword1->clear();
        edtNewPassword2->clear();
        edtNewPassword1->setFocus();
        return;
    }
    // The base class does the closing once the two new passwords match.
    TADlgFrm::OkBtn1Click();
}

void ChangePasswordCommand(TOperator &op)
{
    TPasswordChangerFrm dialog;
    dialog.SetUserId(op.LoginId);
    // The same dialog is shown again with its typed values after a failed change.
    for (;;) {
        // The dialog itself refuses OK while the two new passwords differ.
        if (Modal::Exec(&dialog) != QDialog::Accepted)
            return;
        try {
            op.ChangePassword(dialog.PrePasswd(), dialog.NewPasswd());
            ShowInfo(QStringLiteral("密码更改成功! 下次登陆时请使用新密码."));
            return;
        } catch (const EAbort &) {
            // An abort ends the command; any other error is shown, and the loop offers the dialog
            // again.
            throw;
        } catch (const std::exception &e) {
            ShowInfo(ExceptionMessage(e));
        }
    }
}

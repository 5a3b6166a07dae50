#pragma once
// The change-password dialog: the current user, the current password and the new one
// twice. OK is refused while the two new passwords differ.
#include "ui/aDlg.h"

class TqnEdit;

class TPasswordChangerFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TPasswordChangerFrm(QWidget *parent = nullptr);

    TqnEdit *edtUserId1;
    TqnEdit *edtPassword1;
    TqnEdit *edtNewPassword1;
    TqnEdit *edtNewPassword2;

    QString UserId() const;
    void SetUserId(const QString &userId);
    QString PrePasswd() const;
    QString NewPasswd() const;

    void OkBtn1Click() override;
};

class TOperator;
// The menu's command: the dialog for op, shown again with what was typed until the
// change succeeds or the user cancels.
void ChangePasswordCommand(TOperator &op);

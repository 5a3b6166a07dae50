#pragma once
// The login dialog: a login id (chosen from the operators or typed) and a password.
// OK closes it only for a matching pair; anything else keeps it open without a word.
#include "ui/aDlg.h"

class QLabel;
class TqnComboBox;
class TqnEdit;

class TLoginFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TLoginFrm(QWidget *parent = nullptr);

    QLabel *Label3;
    TqnComboBox *edtLoginId1;
    TqnEdit *edtPassword1;

    void OkBtn1Click() override;
};

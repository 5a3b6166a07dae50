#pragma once
// The operator editor: login id, password twice, name, contact, note and the check list
// of rights. Used by the operator list for adding and for changing an operator.
#include "ui/aDlg.h"

class QListWidget;
class TqnEdit;

class TOperatorEditorFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TOperatorEditorFrm(QWidget *parent = nullptr);

    TqnEdit *edtUserId1;
    TqnEdit *edtPassword1;
    TqnEdit *edtPassword2;
    TqnEdit *edtName1;
    TqnEdit *edtContact1;
    TqnEdit *edtNote1;
    QListWidget *CheckListBox1;

    // Appends a right (its caption, with its code attached) to the check list.
    void AddRight(const QString &caption, int code);
    // Empties the edits, unchecks every right and makes the login id editable again.
    void ClearFields();

    QString UserId() const;
    // A login id makes the edit read-only: an existing operator keeps its id.
    void SetUserId(const QString &value);
    // The typed password (both edits agree once the dialog has closed with OK).
    QString Passwd() const;
    void SetPasswd(const QString &value);
    // For an existing operator: the password edits show a stand-in, never the stored value;
    // PasswordChanged tells whether either edit has been typed in since.
    void ShowStoredPassword();
    bool PasswordChanged() const { return m_passwordTyped; }
    // The rights string of the checked entries, in the list's order: ",code," each.
    QString Rights() const;
    // Checks exactly the entries whose ",code," occurs in the value.
    void SetRights(const QString &value);
    QString EmpName() const;
    void SetEmpName(const QString &value);
    QString EmpTel() const;
    void SetEmpTel(const QString &value);
    QString EmpNote() const;
    void SetEmpNote(const QString &value);

    // The close check: a login id, and two equal passwords.
    void OkBtn1Click() override;
    void CheckListBox1DblClick();

private:
    bool m_passwordTyped = false;
};

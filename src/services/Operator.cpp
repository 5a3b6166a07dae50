/*
 * Manages operator accounts in the table operator. TOperator holds one account, with
 * CurrentOperator the logged-in one, and answers right and password checks; TOperatorSet holds
 * every account but sa for editing. Passwords go through PasswordHash: Make produces the stored
 * value, and UpgradePassword replaces a stored value that is not yet a hash once a matching
 * password is given. Changes are made by a statement first and copied into the object or the set
 * only afterwards, so a throwing statement leaves them unchanged. ChangePassword verifies the
 * current password and replaces it within one transaction.
 */
#include "services/Operator.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "services/PasswordHash.h"
#include "services/Rights.h"

TOperator CurrentOperator;

namespace {
// The six values of an operator row, named as the statements' markers.
QList<TDBParameter> RowParams(const QString &loginId, const QString &password, const QString &rights,
                              const QString &note, const QString &contact, const QString &name)
{
    return {DBParam(QStringLiteral("LoginId"), loginId), DBParam(QStringLiteral("Password"), password),
            DBParam(QStringLiteral("Name"), name),       DBParam(QStringLiteral("Contact"), contact),
            DBParam(QStringLiteral("Note"), note),       DBParam(QStringLiteral("Rights"), rights)};
}
} // namespace

QString NoRightMessage(int code)
{
    return QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(code);
}

void TOperator::Load(const QString &loginId)
{
    ScratchCloser closer;
    const int rows = DbRecordSet.Open(
        QStringLiteral("select LoginId,[Password],Name,Contact,[Note],Rights from operator where LoginId=:LoginId"),
        {DBParam(QStringLiteral("LoginId"), loginId)});
    // Any count but one leaves the object as it was; a fresh TOperator then keeps an empty
    // LoginId, which CheckPassword and UpgradePassword treat as no operator.
    if (rows != 1)
        return;
    TDataSet *ds = DbRecordSet.DataSet();
    ds->First();
    // Columns are read by position, in the order of the select above.
    LoginId = ds->Field(0)->AsString();
    Password = ds->Field(1)->AsString();
    Name = ds->Field(2)->AsString();
    Contact = ds->Field(3)->AsString();
    Note = ds->Field(4)->AsString();
    Rights = ds->Field(5)->AsString();
}

bool TOperator::CheckPassword(const QString &password) const
{
    // An empty LoginId fails even an empty password.
    return !LoginId.isEmpty() && PasswordHash::Matches(Password, password);
}

void TOperator::UpgradePassword(const QString &password)
{
    // Nothing is written when there is no operator, when the stored value is already a hash, or
    // when the password does not match it. Only a correct login against a stored value that is not
    // a hash is upgraded.
    if (LoginId.isEmpty() || PasswordHash::IsHash(Password) || !PasswordHash::Matches(Password, password))
        return;
    const QString hash = PasswordHash::Make(password);
    // The database is written first; if WritePassword throws, Password keeps its old value.
    WritePassword(hash);
    Password = hash;
}

bool TOperator::HasRight(int code) const
{
    // Login ids are compared without regard to case, as the database does.
    return Rights.contains(RightItem(code)) || LoginId.compare(QLatin1String("sa"), Qt::CaseInsensitive) == 0;
}

bool TOperator::CheckRight(int code, bool abort) const
{
    if (HasRight(code))
        return true;
    ShowInfo(NoRightMessage(code));
    // After the message, abort calls Abort; without it the caller just gets false.
    if (abort)
        Abort();
    return false;
}

void TOperator::SetPassword(const QString &newPassword)
{
    // No current password is checked, and the member Password is not changed here.
    WritePassword(PasswordHash::Make(newPassword));
}

void TOperator::WritePassword(const QString &hash)
{
    const int rows = Db.ExecSQL(QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId"),
                                {DBParam(QStringLiteral("Password"), hash), DBParam(QStringLiteral("LoginId"), LoginId)});
    // A row that has gone (deleted at another station) must not pass for a changed password.
    if (rows != 1)
        throw Exception(QStringLiteral("没有登陆名为 %1 的操作员,密码未更改.").arg(LoginId));
}

void TOperator::ChangePassword(const QString &current, const QString &newPassword)
{
    const QString hash = PasswordHash::Make(newPassword);
    Db.Transacted([&] {
        QString stored;
        {
            ScratchCloser closer;
            // The stored value is read inside the transaction, and a missing row throws before
            // anything is written.
            if (DbRecordSet.Open(QStringLiteral("select [Password] from operator where LoginId=:LoginId"),
                                 {DBParam(QStringLiteral("LoginId"), LoginId)}) != 1)
                throw Exception(QStringLiteral("没有登陆名为 %1 的操作员,密码未更改.").arg(LoginId));
            DbRecordSet.DataSet()->First();
            stored = DbRecordSet.DataSet()->Field(0)->AsString();
        }
        if (!PasswordHash::Matches(stored, current))
            throw Exception(QStringLiteral("当前密码验证失败,请确认并重新输入."));
        // Only the password just checked is replaced: a change at another station
        // between the two statements leaves this one without effect.
        const int rows = Db.ExecSQL(
            QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId and [Password]=:Stored"),
            {DBParam(QStringLiteral("Password"), hash), DBParam(QStringLiteral("LoginId"), LoginId),
             DBParam(QStringLiteral("Stored"), stored)});
        if (rows != 1)
            throw Exception(QStringLiteral("密码已在其他工作站更改,密码未更改."));
    });
    // The member changes only after Transacted has returned without an exception.
    Password = hash;
}

// ---------------------------------------------------------------- TOperatorSet

TOperatorSet::TOperatorSet()
{
    // The fields are kept as members so SetLocalValues can write them without a lookup by name.
    m_userId = AddField(FieldClass::TWideStringField, QStringLiteral("LoginId"), QStringLiteral("登陆名"), true, -1);
    // The stored password hashes are never shown, exported or printed.
    m_passwd = AddField(FieldClass::TWideStringField, QStringLiteral("Password"), QStringLiteral("密码"), false, -1);
    m_name = AddField(FieldClass::TWideStringField, QStringLiteral("Name"), QStringLiteral("姓名"), true, -1);
    m_contact = AddField(FieldClass::TWideStringField, QStringLiteral("Contact"), QStringLiteral("联系方式"), true, -1);
    m_note = AddField(FieldClass::TWideStringField, QStringLiteral("Note"), QStringLiteral("备注"), true, -1);
    m_rights = AddField(FieldClass::TMemoField, QStringLiteral("Rights"), QStringLiteral("权限"), true, -1);
    // Construction already runs the query, so each new set reads the table, as the login dialog
    // does for its id list.
    Reload();
}

void TOperatorSet::Reload()
{
    // sa is left out, so it cannot be edited or removed through the set and is not listed at
    // login.
    Open(QStringLiteral("select * from operator where LoginId<>'sa'"));
}

// The caller first puts the current row in append or edit state; this sets every column but
// LoginId and posts the row.
void TOperatorSet::SetLocalValues(const QString &password, const QString &rights, const QString &note,
                                  const QString &contact, const QString &name)
{
    m_name->SetAsString(name);
    m_passwd->SetAsString(password);
    m_contact->SetAsString(contact);
    m_note->SetAsString(note);
    m_rights->SetAsString(rights);
    DataSet()->Post();
}

void TOperatorSet::Add(const QString &loginId, const QString &password, const QString &rights, const QString &note,
                       const QString &contact, const QString &name)
{
    // Only the hash reaches the database and the set.
    const QString hash = PasswordHash::Make(password);
    try {
        // On a duplicate login, the exception is rethrown with a clearer text plus the first line
        // of the original message, before the set is touched.
        Db.ExecCommand(QStringLiteral("insert into operator(LoginId,[Password],Name,Contact,[Note],Rights)"
                                      "values(:LoginId,:Password,:Name,:Contact,:Note,:Rights)"),
                       RowParams(loginId, hash, rights, note, contact, name));
    } catch (const EKeyViolation &e) {
        // Login names compare without regard to case: "SA" is taken when "sa" is.
        throw EKeyViolation(QStringLiteral("登录名 %1 已被其他操作员使用,请换一个登录名.操作员没有添加,数据未作任何改动.\r\n%2")
                                .arg(loginId, e.Message().section(QStringLiteral("\r\n"), 0, 0)));
    }
    // The row is appended only after the insert succeeded, keeping the set in step with the table.
    DataSet()->Append();
    m_userId->SetAsString(loginId);
    SetLocalValues(hash, rights, note, contact, name);
}

void TOperatorSet::Update(const QString &loginId, const QString &password, const QString &rights, const QString &note,
                          const QString &contact, const QString &name)
{
    // The stored hash handed back unchanged (the editor's untouched password) is kept;
    // anything else is a new password.
    const bool found = DataSet()->Locate(QStringLiteral("LoginId"), loginId);
    // For example, a login not found in the set gets even a hash-shaped value hashed again. A
    // value that differs from the shown hash by one character is treated as a typed password.
    const bool kept = found && PasswordHash::IsHash(password) && password == m_passwd->AsString();
    const QString hash = kept ? password : PasswordHash::Make(password);
    Db.ExecCommand(QStringLiteral("update operator set [Password]=:Password,Name=:Name,Contact=:Contact,"
                                  "[Note]=:Note,Rights=:Rights where LoginId=:LoginId"),
                   RowParams(loginId, hash, rights, note, contact, name));
    // The row is located again after the command, and only a row still in the set is edited.
    if (DataSet()->Locate(QStringLiteral("LoginId"), loginId)) {
        DataSet()->Edit();
        SetLocalValues(hash, rights, note, contact, name);
    }
}

void TOperatorSet::Delete(const QString &loginId)
{
    // The table row goes first; the set's row is removed only when the delete did not throw and
    // the login is in the set.
    Db.ExecCommand(QStringLiteral("delete from operator where LoginId=:LoginId"),
                   {DBParam(QStringLiteral("LoginId"), loginId)});
    if (DataSet()->Locate(QStringLiteral("LoginId"), loginId))
        DataSet()->Delete();
}

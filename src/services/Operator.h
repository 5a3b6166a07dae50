#pragma once
// Operators: the rows of the table operator, the logged-in operator CurrentOperator and
// the list of operators (all but the super-user "sa", who holds every right).
#include "data/RecordSets.h"
#include <QString>

class TOperator {
public:
    QString LoginId;
    QString Password; // as stored: a salted hash (or an older database's plain text)
    QString Name;
    QString Contact;
    QString Note;
    QString Rights;

    // Reads the operator with this login id; nothing changes when no row has it.
    void Load(const QString &loginId);
    // False without a login id; otherwise whether the password is the stored one.
    bool CheckPassword(const QString &password) const;
    // After a successful login: a password still stored as plain text is replaced by
    // its hash (the right password given again).
    void UpgradePassword(const QString &password);
    bool HasRight(int code) const;
    // HasRight; when the right is missing, says so with the code and, with abort, ends
    // the current command silently (EAbort).
    bool CheckRight(int code, bool abort = true) const;
    // Stores the hash of a new password for LoginId (the object's Password is left as it is).
    void SetPassword(const QString &newPassword);
    // The operator's own change: in one transaction the stored password is read again,
    // checked against current and replaced by the new one's hash only if it is still the
    // same. A wrong current password, or a row changed or deleted at another station,
    // raises with nothing changed. Password takes the new hash.
    void ChangePassword(const QString &current, const QString &newPassword);

private:
    void WritePassword(const QString &hash);
};

// The logged-in operator; empty until the first successful login.
extern TOperator CurrentOperator;

// The message of a missing right.
QString NoRightMessage(int code);

class TOperatorSet : public TRecordSet {
public:
    // Declares the six columns and opens the list.
    TOperatorSet();

    TField *UserIdField() const { return m_userId; }
    TField *PasswdField() const { return m_passwd; }
    TField *NameField() const { return m_name; }
    TField *ContactField() const { return m_contact; }
    TField *NoteField() const { return m_note; }
    TField *RightsField() const { return m_rights; }

    void Reload();
    // Passwords are given as typed and stored as hashes; Update keeps the stored hash
    // when it is handed back unchanged (PasswdField's value), so an editor may show it as
    // the untouched password. Each statement runs first; a failure propagates before the local rows change.
    void Add(const QString &loginId, const QString &password, const QString &rights, const QString &note,
             const QString &contact, const QString &name);
    void Update(const QString &loginId, const QString &password, const QString &rights, const QString &note,
                const QString &contact, const QString &name);
    void Delete(const QString &loginId);

private:
    void SetLocalValues(const QString &password, const QString &rights, const QString &note, const QString &contact,
                        const QString &name);
    TField *m_userId;
    TField *m_passwd;
    TField *m_name;
    TField *m_contact;
    TField *m_note;
    TField *m_rights;
};

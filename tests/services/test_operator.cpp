// Operators on both engines: loading, the password test, the operator list's add,
// update and delete, and the change-password flow.
#include "TestDb.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "admin/PasswordChanger.h"
#include "services/qnProj.h"
#include "services/PasswordHash.h"
#include "ui/qnCtrls.h"
#include <QtTest>

namespace {

// The password a stored value stands for: a hash is tried against the passwords these
// tests use; a plain text (an older database's) is itself.
QString Readable(const QString &stored)
{
    // Only a value PasswordHash recognises as a hash goes through the search; any other value is
    // returned as it is stored, so a plain-text row compares directly with the expected password.
    if (!PasswordHash::IsHash(stored))
        return stored;
    // The candidates are the passwords these tests write or expect. Hashes are salted, so a stored
    // hash matches only the password it was made from, and the first match is that password.
    for (const char *known : {"pw1", "pw2", "新密码", "888888", "abc", "", "123456", "x"})
        if (PasswordHash::Matches(stored, QString::fromUtf8(known)))
            return QString::fromUtf8(known);
    // The marker equals no candidate, so a QCOMPARE against a known password fails and shows it,
    // rather than matching by accident.
    return QStringLiteral("<unknown hash>");
}

// Reads the row from the operator table with SQL rather than through TOperator, so the tests see
// what was written and not what an object holds in memory.
QString StoredPassword(const QString &loginId)
{
    DbRecordSet.Open(QStringLiteral("select [Password] from operator where LoginId=:LoginId"),
                     {DBParam(QStringLiteral("LoginId"), loginId)});
    const QString p = DbRecordSet.DataSet()->IsEmpty() ? QStringLiteral("<none>")
                                                        : Readable(DbRecordSet.DataSet()->Field(0)->AsString());
    // DbRecordSet is shared with the code under test, and the load test expects it to be inactive
    // between calls, so it is closed before returning.
    DbRecordSet.Close();
    return p;
}

// Walks the set's own dataset, so it reports the rows held locally, which can differ from the
// table when a statement changed only the table.
QStringList LocalIds(TOperatorSet &set)
{
    QStringList ids;
    TDataSet *ds = set.DataSet();
    // Leaves the cursor past the last row, so a caller that reads the current row afterwards must
    // reposition it.
    for (ds->First(); !ds->Eof(); ds->Next())
        ids << set.UserIdField()->AsString();
    return ids;
}

// The row of a login id as stored: password, name, contact, note, rights.
QStringList StoredRow(const QString &loginId)
{
    // Loads through TOperator, so the row is seen as the application reads it.
    TOperator op;
    op.Load(loginId);
    // This order differs from Add's argument order (login id, password, rights, note, contact,
    // name), so the expected lists at the call sites follow this one.
    return {Readable(op.Password), op.Name, op.Contact, op.Note, op.Rights};
}

// Answers the change-password dialog: fills it and presses OK (as often as it stays open).
std::function<int(QDialog *)> Answer(const QString &current, const QString &new1, const QString &new2)
{
    // Captured by value because the script calls the handler later, when the dialog is shown. The
    // returned result is the dialog's own outcome after OK, not an assumed acceptance.
    return [=](QDialog *d) {
        // qobject_cast gives null for any other dialog class, and f is used unchecked, so this
        // handler may only answer the change-password dialog.
        auto *f = qobject_cast<TPasswordChangerFrm *>(d);
        f->edtPassword1->setText(current);
        f->edtNewPassword1->setText(new1);
        f->edtNewPassword2->setText(new2);
        f->OkBtn1->click();
        return f->result();
    };
}

} // namespace

class TestOperator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts from a freshly built database, so operators deleted or passwords changed by
    // one test never reach the next.
    void init() { TestDb::Fresh(true); }

    void load()
    {
        TOperator op;
        op.Load(QStringLiteral("wangfang"));
        QCOMPARE(op.LoginId, QStringLiteral("wangfang"));
        // The seeded row holds this password as plain text, and Load returns it exactly as stored.
        QCOMPARE(op.Password, QStringLiteral("123456"));
        QCOMPARE(op.Name, QStringLiteral("王芳"));
        QCOMPARE(op.Note, QStringLiteral("计调部经理"));
        QVERIFY(op.HasRight(24));
        QVERIFY(!op.HasRight(33));
        // Load closes the shared record set after reading, so a later Open on it starts clean.
        QVERIFY(!DbRecordSet.DataSet()->Active());

        // An id that no row has leaves the object as it was.
        op.Load(QStringLiteral("nobody"));
        // Loading an unknown id resets nothing: the fields from the previous load remain.
        QCOMPARE(op.LoginId, QStringLiteral("wangfang"));
        TOperator empty;
        empty.Load(QStringLiteral("nobody"));
        QVERIFY(empty.LoginId.isEmpty());
        // A blank object rejects even an empty typed password, unlike the sa row, whose stored
        // password is empty and accepts an empty entry.
        QVERIFY(!empty.CheckPassword(QString()));
    }

    // The rows cover an exact match, near misses, a trailing space (the typed text is not
    // trimmed), and the sa row, whose stored password is empty.
    void checkPassword_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("right") << "wangfang" << "123456" << true;
        QTest::newRow("wrong") << "wangfang" << "12345" << false;
        QTest::newRow("empty typed") << "wangfang" << "" << false;
        QTest::newRow("surrounding space") << "wangfang" << "123456 " << false;
        QTest::newRow("empty stored, empty typed") << "sa" << "" << true;
        QTest::newRow("empty stored, something typed") << "sa" << "x" << false;
    }
    void checkPassword()
    {
        QFETCH(QString, loginId);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        TOperator op;
        op.Load(loginId);
        QCOMPARE(op.CheckPassword(typed), ok);
    }

    // The sa row is left out of the list, so a fresh database shows only the other three
    // operators.
    void listLeavesOutTheSuperUser()
    {
        TOperatorSet set;
        QStringList ids = LocalIds(set);
        // Sorted because the row order of the set is not what this test checks.
        ids.sort();
        QCOMPARE(ids, (QStringList{QStringLiteral("liuyang"), QStringLiteral("wangfang"), QStringLiteral("zhaolei")}));
        QCOMPARE(set.UserIdField()->DisplayLabel(), QStringLiteral("登陆名"));
        // The rights string is expected to be held as a memo field.
        QCOMPARE(set.RightsField()->Class(), FieldClass::TMemoField);
    }

    void addUpdateDelete()
    {
        TOperatorSet set;
        // Add writes the table and appends to the local set, taking the count from 3 to 4, and
        // leaves the cursor on the new row, as the name check shows.
        set.Add(QStringLiteral("chenjing"), QStringLiteral("pw1"), QStringLiteral(",2,,4,"), QStringLiteral("新员工"),
                QStringLiteral("139"), QStringLiteral("陈静"));
        QCOMPARE(set.DataSet()->RecordCount(), 4);
        QCOMPARE(set.NameField()->AsString(), QStringLiteral("陈静"));
        QCOMPARE(StoredRow(QStringLiteral("chenjing")),
                 (QStringList{"pw1", QStringLiteral("陈静"), "139", QStringLiteral("新员工"), ",2,,4,"}));

        // Moving to the first row takes the cursor off the new row, so the checks below show that
        // Update brings the cursor back to the row it changed.
        set.DataSet()->First();
        set.Update(QStringLiteral("chenjing"), QStringLiteral("pw2"), QStringLiteral(",33,"), QStringLiteral("组长"),
                   QStringLiteral("138"), QStringLiteral("陈静静"));
        QCOMPARE(set.UserIdField()->AsString(), QStringLiteral("chenjing"));
        QCOMPARE(set.NameField()->AsString(), QStringLiteral("陈静静"));
        QCOMPARE(set.RightsField()->AsString(), QStringLiteral(",33,"));
        QCOMPARE(StoredRow(QStringLiteral("chenjing")),
                 (QStringList{"pw2", QStringLiteral("陈静静"), "138", QStringLiteral("组长"), ",33,"}));

        // Delete removes the row both from the local set and from the table.
        set.Delete(QStringLiteral("chenjing"));
        QVERIFY(!LocalIds(set).contains(QStringLiteral("chenjing")));
        QCOMPARE(StoredPassword(QStringLiteral("chenjing")), QStringLiteral("<none>"));

        // Another station's rows: the statement runs, the local rows stay as they are.
        set.Delete(QStringLiteral("nobody"));
        // Three is the count of seeded operators left after the added row was removed; it is
        // unchanged by the unknown id.
        QCOMPARE(set.DataSet()->RecordCount(), 3);
    }

    void addingAnExistingLoginIdChangesNothing()
    {
        TOperatorSet set;
        // The script records every modal window, so its emptiness at the end proves that the
        // duplicate fails by exception alone, with no box shown.
        Modal::Script script;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, set.Add(QStringLiteral("wangfang"), QStringLiteral("x"), QString(),
                                                         QString(), QString(), QStringLiteral("冒名")));
        QCOMPARE(set.DataSet()->RecordCount(), 3);
        // Browse state together with the unchanged count means no half-inserted row is left
        // pending in the set.
        QCOMPARE(set.DataSet()->State(), DataSetState::dsBrowse);
        TOperator stored;
        stored.Load(QStringLiteral("wangfang"));
        QCOMPARE(stored.Name, QStringLiteral("王芳"));
        // The password of the failed row is in no message.
        try {
            // The earlier assertion has already shown that this Add throws, so the check on the
            // message runs in the catch block.
            set.Add(QStringLiteral("wangfang"), QStringLiteral("s3cret-pw"), QString(), QString(), QString(), QString());
        } catch (const EDatabaseError &e) {
            QVERIFY(!e.Message().contains(QStringLiteral("s3cret-pw")));
        }
        QVERIFY(script.shown.isEmpty());
    }

    void setPassword()
    {
        TOperator op;
        op.Load(QStringLiteral("zhaolei"));
        // SetPassword writes the table only: the object's Password keeps the loaded value, so the
        // two differ afterwards.
        op.SetPassword(QStringLiteral("新密码"));
        QCOMPARE(StoredPassword(QStringLiteral("zhaolei")), QStringLiteral("新密码"));
        QCOMPARE(op.Password, QStringLiteral("888888")); // the object keeps its own

        // A row that has gone is not reported as changed.
        Db.ExecSQL(QStringLiteral("delete from operator where LoginId='zhaolei'"));
        // Once the row is deleted outside the object, SetPassword updates no row and throws a
        // generic Exception.
        QVERIFY_THROWS_EXCEPTION(Exception, op.SetPassword(QStringLiteral("x")));
    }

    void changePasswordMismatchKeepsTheDialogOpen()
    {
        TOperator op;
        op.Load(QStringLiteral("zhaolei"));
        Modal::Script script;
        // QCOMPARE and QVERIFY return from the function they are in, so each group of checks sits
        // in a lambda that is called at once. The handler can then still return an int to the
        // script, and a failure is still recorded.
        script.dialogHandlers << [](QDialog *d) {
            auto *f = qobject_cast<TPasswordChangerFrm *>(d);
            [&] {
                QCOMPARE(f->windowTitle(), QStringLiteral("更改密码"));
                QCOMPARE(f->UserId(), QStringLiteral("zhaolei"));
                // The login id field is disabled, so the dialog changes only the loaded operator's
                // password.
                QVERIFY(!f->edtUserId1->isEnabled());
            }();
            f->edtPassword1->setText(QStringLiteral("888888"));
            f->edtNewPassword1->setText(QStringLiteral("abc"));
            f->edtNewPassword2->setText(QStringLiteral("abd"));
            f->OkBtn1->click();
            // Still open, the new passwords emptied, the current one kept.
            [&] {
                QCOMPARE(f->result(), int(QDialog::Rejected));
                QCOMPARE(f->edtNewPassword1->text(), QString());
                QCOMPARE(f->edtNewPassword2->text(), QString());
                QCOMPARE(f->PrePasswd(), QStringLiteral("888888"));
            }();
            // Returning Rejected makes ChangePasswordCommand end as a cancel, so the stored
            // password stays the seeded one.
            return int(QDialog::Rejected); // the user gives up
        };
        ChangePasswordCommand(op);
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("两次输入的新密码不一样,请确认并重新输入.")});
        // The script records windows in the order they appear: entry 0 is the dialog itself and
        // entry 1 is the mismatch message.
        QCOMPARE(script.shown[1].icon, Modal::Icon::NoIcon);
        QCOMPARE(StoredPassword(QStringLiteral("zhaolei")), QStringLiteral("888888"));
    }

    void changePasswordWrongCurrentReopensWithTheTypedValues()
    {
        TOperator op;
        op.Load(QStringLiteral("zhaolei"));
        Modal::Script script;
        // Handlers are used in turn, one for each showing: this one answers the first showing with
        // a wrong current password, and the next one answers the reopened dialog.
        script.dialogHandlers << Answer(QStringLiteral("wrong"), QStringLiteral("abc"), QStringLiteral("abc"));
        script.dialogHandlers << [](QDialog *d) {
            auto *f = qobject_cast<TPasswordChangerFrm *>(d);
            [&] {
                QCOMPARE(f->PrePasswd(), QStringLiteral("wrong"));
                QCOMPARE(f->NewPasswd(), QStringLiteral("abc"));
            }();
            // Only the current password is corrected; the new passwords carried over from the
            // first showing are kept.
            f->edtPassword1->setText(QStringLiteral("888888"));
            f->OkBtn1->click();
            return f->result();
        };
        ChangePasswordCommand(op);
        QCOMPARE(script.Messages(), (QStringList{QStringLiteral("\r\n当前密码验证失败,请确认并重新输入.\t"),
                                                 QStringLiteral("\r\n密码更改成功! 下次登陆时请使用新密码.\t")}));
        QCOMPARE(StoredPassword(QStringLiteral("zhaolei")), QStringLiteral("abc"));
        // Unlike SetPassword, the change flow updates the object's Password as well, now as a
        // hash, so it is read through Readable.
        QCOMPARE(Readable(op.Password), QStringLiteral("abc"));
        // No message carries a password.
        for (const QString &m : script.Messages())
            QVERIFY(!m.contains(QStringLiteral("888888")) && !m.contains(QStringLiteral("abc")));
    }

    void changePasswordChecksTheStoredPasswordNotTheLoadedOne()
    {
        TOperator op;
        op.Load(QStringLiteral("zhaolei"));
        // The administrator sets another password at another station after this login.
        TOperator other;
        // Only LoginId is set: SetPassword needs nothing else to find the row.
        other.LoginId = QStringLiteral("zhaolei");
        other.SetPassword(QStringLiteral("123456"));
        // ChangePassword checks the current password against the table row, so the value that was
        // loaded earlier is refused.
        QVERIFY_THROWS_EXCEPTION(Exception, op.ChangePassword(QStringLiteral("888888"), QStringLiteral("abc")));
        QCOMPARE(StoredPassword(QStringLiteral("zhaolei")), QStringLiteral("123456"));
        op.ChangePassword(QStringLiteral("123456"), QStringLiteral("abc"));
        QCOMPARE(StoredPassword(QStringLiteral("zhaolei")), QStringLiteral("abc"));
        QCOMPARE(Readable(op.Password), QStringLiteral("abc"));
        // A deleted operator changes nothing and says so.
        Db.ExecSQL(QStringLiteral("delete from operator where LoginId='zhaolei'"));
        QVERIFY_THROWS_EXCEPTION(Exception, op.ChangePassword(QStringLiteral("abc"), QStringLiteral("x")));
        // The failed change on a deleted row leaves no transaction open.
        QVERIFY(!Db.InTransaction());
    }

    void changePasswordCancelledChangesNothing()
    {
        TOperator op;
        op.Load(QStringLiteral("sa"));
        Modal::Script script;
        // With no handler queued, the script cancels the dialog, so only the dialog is recorded
        // and no message is shown.
        ChangePasswordCommand(op); // no handler: the dialog is cancelled
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown[0].dialogClass, QStringLiteral("TPasswordChangerFrm"));
        // sa's stored password stays empty, as it was seeded.
        QCOMPARE(StoredPassword(QStringLiteral("sa")), QString());
    }
};

QTEST_MAIN(TestOperator)
#include "test_operator.moc"

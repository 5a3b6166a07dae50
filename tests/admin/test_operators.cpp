// The operator list and editor on both engines: the rights string both ways, the list
// without "sa", the close checks, add with the error loop, editing that keeps the stored
// password unless a new one is typed, delete.
#include <QInputMethodEvent>
#include "AdminFixture.h"
#include "TestDb.h"
#include "admin/OperatorEditor.h"
#include "admin/OperatorList.h"
#include "platform/Modal.h"
#include "services/Operator.h"
#include "services/Rights.h"
#include "ui/qnCtrls.h"
#include <QListWidget>
#include <QtTest>

namespace {
// Texts of the list in row order, so whole lists can be compared.
QStringList Items(QListWidget *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->item(i)->text();
    return r;
}

// Fails unless exactly one item has this login id, then makes it current, which enables Properties
// and Delete.
void Select(TOperatorsFrm &f, const QString &loginId)
{
    const QList<QListWidgetItem *> found = f.ListView1->findItems(loginId, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    f.ListView1->setCurrentItem(found.first());
}

// An editor handler that fills what is given and presses OK; returns the dialog's result.
struct Fill {
    // A null string leaves that edit as it is, while an empty one clears it. With typePasswords
    // false both password edits are left untouched, which is how an edit keeps the stored
    // password.
    QString loginId, password1, password2, name;
    bool typePasswords = true;
    int operator()(QDialog *d) const
    {
        auto *e = qobject_cast<TOperatorEditorFrm *>(d);
        if (!loginId.isNull())
            e->edtUserId1->setText(loginId);
        if (typePasswords) {
            // As typed: the edits report the change.
            for (auto [edit, text] : {std::pair{e->edtPassword1, password1}, std::pair{e->edtPassword2, password2}}) {
                // Clearing goes through selection and Delete rather than setText, so even an empty
                // password counts as typed.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                // Committed as an input method does: key clicks take only ASCII.
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QApplication::sendEvent(edit, &commit);
            }
        }
        if (!name.isNull())
            e->edtName1->setText(name);
        e->OkBtn1->click();
        return e->result();
    }
};

// Loads every right in AllRights order; that order, not the order of checking, decides the order
// of the rights string.
void AddAllRights(TOperatorEditorFrm *e)
{
    for (const TRight &r : AllRights())
        e->AddRight(r.Caption, r.Code);
}

// Loads the operator from the database, so the check sees what was saved, not what the editor
// holds.
bool PasswordWorks(const QString &loginId, const QString &password)
{
    TOperator op;
    op.Load(loginId);
    return op.CheckPassword(password);
}
} // namespace

class TestOperators : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { TestDb::Fresh(true); }

    // Each checked code is wrapped in commas and the pieces are joined: code 2 gives ",2,", codes
    // 33, 4 and 2 give ",2,,4,,33,", and no codes give the empty string.
    void rightsString_data()
    {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << QList<int>{} << "";
        QTest::newRow("one") << QList<int>{2} << ",2,";
        // The list's order, not the order of checking.
        QTest::newRow("list order") << QList<int>{33, 4, 2} << ",2,,4,,33,";
        QTest::newRow("system rights") << QList<int>{10007, 100001, 10000} << ",10000,,100001,,10007,";
    }
    void rightsString()
    {
        QFETCH(QList<int>, checked);
        QFETCH(QString, written);
        TOperatorEditorFrm e;
        AddAllRights(&e);
        // Each item carries its right code in Qt::UserRole, so checking goes by code, not by
        // position.
        for (int i = 0; i < e.CheckListBox1->count(); ++i)
            if (checked.contains(e.CheckListBox1->item(i)->data(Qt::UserRole).toInt()))
                e.CheckListBox1->item(i)->setCheckState(Qt::Checked);
        QCOMPARE(e.Rights(), written);
        // Read back: exactly the same entries; an operator with none fails every right.
        e.SetRights(QString());
        e.SetRights(written);
        QCOMPARE(e.Rights(), written);
        TOperator op;
        op.LoginId = QStringLiteral("x");
        op.Rights = e.Rights();
        for (const TRight &r : AllRights())
            QCOMPARE(op.HasRight(r.Code), checked.contains(r.Code));
    }

    void rightsStringRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        // Code 3 is not code 33; items in any order come back in the list's order.
        QTest::newRow("33 is not 3") << ",33," << ",33,";
        QTest::newRow("any order") << ",33,,4,,2," << ",2,,4,,33,";
        // The rights list has no code 10001, only 100001, so ",10001," reads back empty; the
        // unknown code 999 is likewise dropped while 24 is kept.
        QTest::newRow("10001 is not 100001") << ",10001," << "";
        QTest::newRow("unknown codes dropped") << ",999,,24," << ",24,";
    }
    void rightsStringRead()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        TOperatorEditorFrm e;
        AddAllRights(&e);
        e.SetRights(stored);
        QCOMPARE(e.Rights(), read);
    }

    void listWithoutSaAndRightsInOrder()
    {
        TOperatorsFrm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("操作员及权限"));
        // The list shows the operators other than "sa"; with nothing selected, Properties and
        // Delete are disabled.
        QCOMPARE(Items(f.ListView1), (QStringList{"wangfang", "zhaolei", "liuyang"}));
        QVERIFY(!f.btnProp1->isEnabled());
        QVERIFY(!f.btnDelete1->isEnabled());
        // Properties with nothing selected does nothing.
        Modal::Script script;
        f.btnProp1Click();
        QVERIFY(script.shown.isEmpty());
        Select(f, QStringLiteral("zhaolei"));
        QVERIFY(f.btnProp1->isEnabled());
        QVERIFY(f.btnDelete1->isEnabled());

        // The caller's business rights, then the system rights appended on showing.
        for (const TRight &r : BusinessRights())
            f.EditorFrm->AddRight(r.Caption, r.Code);
        QCOMPARE(f.ShowModal(), int(QDialog::Rejected));
        QCOMPARE(script.shown.last().dialogClass, QStringLiteral("TOperatorsFrm"));
        QList<int> codes;
        for (int i = 0; i < f.EditorFrm->CheckListBox1->count(); ++i)
            codes << f.EditorFrm->CheckListBox1->item(i)->data(Qt::UserRole).toInt();
        // 35 business rights (items 0 to 34) plus nine system rights make 44; the system rights
        // keep their listed order, which is not numeric order.
        QCOMPARE(codes.size(), 44);
        QCOMPARE(codes.mid(35), (QList<int>{10000, 100001, 10002, 10003, 10004, 10008, 10006, 10005, 10007}));
        QCOMPARE(f.EditorFrm->CheckListBox1->item(34)->text(), QStringLiteral("清除数据"));
    }

    void closeChecks()
    {
        TOperatorEditorFrm e;
        Modal::Script script;
        // -1 marks that neither close path ran; it stays while a check fails.
        e.setResult(-1);
        e.OkBtn1->click();
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n必须填写登陆名.\t")});
        QCOMPARE(e.result(), -1);
        e.edtUserId1->setText(QStringLiteral("new"));
        e.edtName1->setText(QStringLiteral("名"));
        // The two password edits end up as "a" and "A", which count as different, so the mismatch
        // message appears.
        e.SetPasswd(QStringLiteral("a"));
        e.edtPassword2->setText(QStringLiteral("A"));
        e.OkBtn1->click();
        QCOMPARE(script.Messages().last(), QStringLiteral("\r\n两次输入的密码不一样,请重新输入.\t"));
        QCOMPARE(e.result(), -1);
        // A mismatch clears both password edits but keeps the name and the other fields.
        QVERIFY(e.edtPassword1->text().isEmpty() && e.edtPassword2->text().isEmpty());
        QCOMPARE(e.edtName1->text(), QStringLiteral("名"));
        // Both empty is an empty password.
        e.OkBtn1->click();
        QCOMPARE(e.result(), int(QDialog::Accepted));
    }

    void addWithExistingIdLoopsUntilCorrected()
    {
        // The first handler tries an existing login id. The failed save reopens the editor with
        // what was typed, which the second handler sees and corrects, checking item 0 (code 24),
        // so the saved rights are ",24,".
        TOperatorsFrm f;
        for (const TRight &r : BusinessRights())
            f.EditorFrm->AddRight(r.Caption, r.Code);
        Modal::Script script;
        QString nameShownAgain;
        script.dialogHandlers << Fill{QStringLiteral("zhaolei"), QStringLiteral("pw"), QStringLiteral("pw"), QStringLiteral("新人")}
                              << [&](QDialog *d) {
                                     auto *e = qobject_cast<TOperatorEditorFrm *>(d);
                                     nameShownAgain = e->EmpName();
                                     e->CheckListBox1->item(0)->setCheckState(Qt::Checked);
                                     return Fill{QStringLiteral("xinren"), QStringLiteral("pw"), QStringLiteral("pw")}(d);
                                 };
        f.Button2->click();
        // Said in Chinese, the engine's words below it, the statement not at all.
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY2(script.Messages().first().startsWith(QStringLiteral("\r\n登录名 zhaolei 已被其他操作员使用")),
                 qPrintable(script.Messages().first()));
        QVERIFY(!script.Messages().first().contains(QStringLiteral("insert into operator")));
        QCOMPARE(nameShownAgain, QStringLiteral("新人"));
        // The new operator is appended at the end of the list.
        QCOMPARE(Items(f.ListView1).last(), QStringLiteral("xinren"));
        TOperator op;
        op.Load(QStringLiteral("xinren"));
        QCOMPARE(op.Name, QStringLiteral("新人"));
        QCOMPARE(op.Rights, QStringLiteral(",24,"));
        QVERIFY(PasswordWorks(QStringLiteral("xinren"), QStringLiteral("pw")));
        // zhaolei is as it was.
        QVERIFY(PasswordWorks(QStringLiteral("zhaolei"), QStringLiteral("888888")));

        // The next add starts empty, with the login id editable again.
        bool fresh = false;
        script.dialogHandlers << [&](QDialog *d) {
            auto *e = qobject_cast<TOperatorEditorFrm *>(d);
            fresh = e->UserId().isEmpty() && e->edtUserId1->isEnabled() && e->Rights().isEmpty() && e->EmpName().isEmpty();
            return int(QDialog::Rejected);
        };
        f.Button2->click();
        QVERIFY(fresh);
        // The rejected add writes nothing: the list holds the three original operators plus
        // xinren.
        QCOMPARE(Items(f.ListView1).size(), 4);
    }

    void editingKeepsThePasswordUnlessRetyped()
    {
        TOperatorsFrm f;
        for (const TRight &r : BusinessRights())
            f.EditorFrm->AddRight(r.Caption, r.Code);
        Modal::Script script;
        f.ShowModal();
        Select(f, QStringLiteral("wangfang"));
        // seen collects the user id, whether the id edit is enabled ("0" while editing), the name,
        // the rights string, and whether the stored password appeared in the edit.
        QStringList seen;
        script.dialogHandlers << [&](QDialog *d) {
            auto *e = qobject_cast<TOperatorEditorFrm *>(d);
            seen << e->UserId() << QString::number(e->edtUserId1->isEnabled()) << e->EmpName() << e->Rights();
            // The stored password is never put into the edits.
            seen << QString::number(e->edtPassword1->text() == QStringLiteral("123456"));
            e->edtNote1->setText(QStringLiteral("改了备注"));
            e->CheckListBox1->item(34)->setCheckState(Qt::Checked); // 33, clear data
            // With nothing set and typePasswords false, this presses OK without touching the id,
            // name or passwords.
            return Fill{QString(), {}, {}, {}, false}(d);
        };
        f.btnProp1->click();
        QCOMPARE(seen.mid(0, 3), (QStringList{"wangfang", "0", "王芳"}));
        QVERIFY(seen[3].startsWith(QStringLiteral(",24,,23,")));
        QCOMPARE(seen[4], QStringLiteral("0"));
        TOperator op;
        op.Load(QStringLiteral("wangfang"));
        QCOMPARE(op.Note, QStringLiteral("改了备注"));
        QVERIFY(op.HasRight(33));
        // The note, right 33 and the old password 123456 all hold after an edit that typed no
        // password.
        QVERIFY(PasswordWorks(QStringLiteral("wangfang"), QStringLiteral("123456")));

        // A retyped password is stored; a later edit without typing keeps the new one.
        script.dialogHandlers << Fill{QString(), QStringLiteral("newpw1"), QStringLiteral("newpw1")}
                              << Fill{QString(), {}, {}, QStringLiteral("王芳芳"), false};
        f.btnProp1->click();
        QVERIFY(PasswordWorks(QStringLiteral("wangfang"), QStringLiteral("newpw1")));
        Select(f, QStringLiteral("wangfang"));
        f.btnProp1->click();
        QVERIFY(PasswordWorks(QStringLiteral("wangfang"), QStringLiteral("newpw1")));
        op.Load(QStringLiteral("wangfang"));
        QCOMPARE(op.Name, QStringLiteral("王芳芳"));

        // Retyped as empty: an empty password.
        script.dialogHandlers << Fill{QString(), {}, {}};
        f.btnProp1->click();
        QVERIFY(PasswordWorks(QStringLiteral("wangfang"), QString()));
        // Cancel writes nothing.
        const QStringList before = AdminFixture::Rows(QStringLiteral("operator"));
        script.dialogHandlers << [](QDialog *d) {
            qobject_cast<TOperatorEditorFrm *>(d)->edtName1->setText(QStringLiteral("x"));
            return int(QDialog::Rejected);
        };
        f.btnProp1->click();
        QCOMPARE(AdminFixture::Rows(QStringLiteral("operator")), before);
    }

    void deleteAsksFirst()
    {
        TOperatorsFrm f;
        Select(f, QStringLiteral("liuyang"));
        Modal::Script script;
        // Answers are used in order: Cancel for the first delete leaves all four rows ("sa"
        // included, which the list hides), and Ok for the second removes liuyang from the table
        // and the list.
        script.messageAnswers << QMessageBox::Cancel << QMessageBox::Ok;
        f.btnDelete1->click();
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r您确定要删除 liuyang 吗?\t\t")});
        QCOMPARE(AdminFixture::Count(QStringLiteral("operator")), 4);
        f.btnDelete1->click();
        QCOMPARE(AdminFixture::Count(QStringLiteral("operator")), 3);
        QCOMPARE(Items(f.ListView1), (QStringList{"wangfang", "zhaolei"}));
        // After the delete, either Delete is disabled or an item is still selected, so Delete
        // never acts with nothing selected.
        QVERIFY(!f.btnDelete1->isEnabled() || !f.ListView1->selectedItems().isEmpty());
    }
};

QTEST_MAIN(TestOperators)
#include "test_operators.moc"

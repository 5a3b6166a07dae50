// The login dialog on both engines: the drop-down of login ids, the last login id from
// cfg.ini, success, the silent retry on a wrong pair, and the super-user typed by hand.
#include "TestDb.h"
#include "app/Product.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "services/Configer.h"
#include "services/Login.h"
#include "services/Operator.h"
#include "ui/qnCtrls.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Collects the drop-down entries in list order.
QStringList Items(const TqnComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Fills the dialog and presses OK; true when it closed with OK.
bool TryLogin(TLoginFrm &dlg, const QString &loginId, const QString &password)
{
    // Resetting the result first means an Accepted left over from an earlier try cannot make a
    // failed try look like a success.
    dlg.setResult(QDialog::Rejected);
    dlg.edtLoginId1->setEditText(loginId);
    dlg.edtPassword1->setText(password);
    dlg.OkBtn1->click();
    return dlg.result() == QDialog::Accepted;
}

} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A login changes the database session, cfg.ini and CurrentOperator, so all three are reset
    // before every test.
    void init()
    {
        TestDb::Fresh(true);
        QFile::remove(ConfigFileName());
        CurrentOperator = TOperator();
    }
    // Removes the cfg.ini written by the last test.
    void cleanupTestCase() { QFile::remove(ConfigFileName()); }

    // The drop-down lists the three operators in no guaranteed order, hence the sort, and leaves
    // the super-user out. With no last login stored, the edit text still offers sa. Once the
    // dialog is shown, focus starts in the password box, which has the aqua background.
    void opening()
    {
        TLoginFrm dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("登陆"));
        QCOMPARE(dlg.Label3->text(), QStringLiteral("澜岳旅行社管理系统"));
        QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
        QStringList items = Items(dlg.edtLoginId1);
        items.sort();
        QCOMPARE(items, (QStringList{QStringLiteral("liuyang"), QStringLiteral("wangfang"), QStringLiteral("zhaolei")}));
        // No last login yet: the super-user is offered.
        QCOMPARE(dlg.edtLoginId1->currentText(), QStringLiteral("sa"));
        QCOMPARE(dlg.edtPassword1->echoMode(), QLineEdit::Password);

        dlg.show();
        // The window must be active before the focus widget can be checked.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), dlg.edtPassword1);
        QCOMPARE(dlg.edtPassword1->palette().color(QPalette::Base), CtrlColors::Aqua);
    }

    // A good pair fills CurrentOperator from the table, rights included, and stores the login id
    // so the next dialog starts with it.
    void success()
    {
        TLoginFrm dlg;
        QVERIFY(TryLogin(dlg, QStringLiteral("wangfang"), QStringLiteral("123456")));
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("wangfang"));
        QCOMPARE(CurrentOperator.Name, QStringLiteral("王芳"));
        QVERIFY(CurrentOperator.HasRight(24));
        QCOMPARE(TConfiger::ReadLastLoginId(), QStringLiteral("wangfang"));
        // cfg.ini holds the login id and nothing of the password.
        QFile cfg(ConfigFileName());
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        QVERIFY(!cfg.readAll().contains("123456"));

        // The next start offers it.
        TLoginFrm next;
        QCOMPARE(next.edtLoginId1->currentText(), QStringLiteral("wangfang"));
    }

    void failuresKeepTheDialogOpenSilently_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "wangfang" << "654321";
        QTest::newRow("empty password") << "wangfang" << "";
        QTest::newRow("unknown id") << "nobody" << "";
        QTest::newRow("unknown id, a real password") << "nobody" << "123456";
        QTest::newRow("empty id") << "" << "";
    }
    // Each wrong pair leaves the dialog open with no message box. It moves focus to the password
    // box with its text selected for retyping, and changes neither CurrentOperator nor cfg.ini.
    void failuresKeepTheDialogOpenSilently()
    {
        QFETCH(QString, loginId);
        QFETCH(QString, password);
        // A marker value shows that a failed try leaves the previous operator in place.
        CurrentOperator.LoginId = QStringLiteral("previous");
        Modal::Script script;
        TLoginFrm dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Focus starts on the login id, so the move to the password box must come from the dialog
        // itself.
        dlg.edtLoginId1->setFocus();
        QVERIFY(!TryLogin(dlg, loginId, password));
        QVERIFY(dlg.isVisible());
        QVERIFY(script.shown.isEmpty());
        QCOMPARE(QApplication::focusWidget(), dlg.edtPassword1);
        QCOMPARE(dlg.edtPassword1->selectedText(), password);
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("previous"));
        QVERIFY(!QFile::exists(ConfigFileName()));

        // A good pair afterwards still gets in.
        QVERIFY(TryLogin(dlg, QStringLiteral("zhaolei"), QStringLiteral("888888")));
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("zhaolei"));
    }

    // sa is not in the list but logs in when typed, here with an empty password, and receives
    // right 100001.
    void superUserTypedByHand()
    {
        TLoginFrm dlg;
        QVERIFY(!Items(dlg.edtLoginId1).contains(QStringLiteral("sa")));
        QVERIFY(TryLogin(dlg, QStringLiteral("sa"), QString()));
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("sa"));
        QVERIFY(CurrentOperator.HasRight(100001));
        QCOMPARE(TConfiger::ReadLastLoginId(), QStringLiteral("sa"));
    }

    void loginIdsIgnoreCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        QTest::newRow("SA") << QStringLiteral("SA") << QString() << QStringLiteral("sa");
        QTest::newRow("Sa") << QStringLiteral("Sa") << QString() << QStringLiteral("sa");
        QTest::newRow("ZhaoLei") << QStringLiteral("ZhaoLei") << QStringLiteral("888888") << QStringLiteral("zhaolei");
    }
    // Typed ids differ from the stored ones only in case. After the login, CurrentOperator and
    // cfg.ini must hold the id as the table spells it.
    void loginIdsIgnoreCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(QString, stored);
        TLoginFrm dlg;
        QVERIFY(TryLogin(dlg, typed, password));
        // The operator as the table holds it, rights included.
        QCOMPARE(CurrentOperator.LoginId, stored);
        QCOMPARE(TConfiger::ReadLastLoginId(), stored);
        if (stored == QLatin1String("sa"))
            QVERIFY(CurrentOperator.HasRight(100001));
        // The password still compares exactly.
        CurrentOperator = TOperator();
        QVERIFY(!TryLogin(dlg, typed, password + QStringLiteral("x")));
        QVERIFY(CurrentOperator.LoginId.isEmpty());
    }

    void loginIdsAreUniqueWithoutRegardToCase()
    {
        TOperatorSet operators;
        // No second super-user, and no twin of an operator that differs only in case.
        for (const QString &id : {QStringLiteral("SA"), QStringLiteral("WangFang")})
            QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                                     operators.Add(id, QStringLiteral("x"), QStringLiteral(",100001,"), {}, {}, {}));
        // Four rows after both attempts show that neither rejected insert left a row behind.
        QCOMPARE(DbRecordSet.Open(QStringLiteral("select LoginId from operator")), 4);
        DbRecordSet.Close();
        // The list of operators leaves out the super-user in any case.
        QVERIFY(!Items(TLoginFrm().edtLoginId1).contains(QStringLiteral("SA"), Qt::CaseInsensitive));
    }

    // Pressing Return in the password box must act as OK. Modal::Exec hands the dialog to the
    // handler and returns the result that handler gives.
    void enterInThePasswordBoxPressesOk()
    {
        Modal::Script script;
        script.dialogHandlers << [](QDialog *d) {
            auto *dlg = qobject_cast<TLoginFrm *>(d);
            dlg->edtLoginId1->setEditText(QStringLiteral("liuyang"));
            dlg->edtPassword1->setText(QStringLiteral("ly2026"));
            QTest::keyClick(dlg->edtPassword1, Qt::Key_Return);
            return dlg->result();
        };
        TLoginFrm dlg;
        QCOMPARE(Modal::Exec(&dlg), int(QDialog::Accepted));
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("liuyang"));
    }

    // Cancel, even with a good pair typed in, keeps the operator loaded before and writes no
    // cfg.ini.
    void cancelChangesNothing()
    {
        CurrentOperator.Load(QStringLiteral("zhaolei"));
        TLoginFrm dlg;
        dlg.edtLoginId1->setEditText(QStringLiteral("wangfang"));
        dlg.edtPassword1->setText(QStringLiteral("123456"));
        dlg.CancelBtn1->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("zhaolei"));
        QVERIFY(!QFile::exists(ConfigFileName()));
    }

    // The folder is removed before the checks because a failing QVERIFY would return early and
    // leave it behind for later tests.
    void unwritableConfigDoesNotLockOut()
    {
        // cfg.ini as a folder: it can be neither read nor written.
        QVERIFY(QDir().mkpath(ConfigFileName()));
        TLoginFrm dlg;
        const bool ok = TryLogin(dlg, QStringLiteral("wangfang"), QStringLiteral("123456"));
        QDir(ConfigFileName()).removeRecursively();
        QVERIFY(ok);
        QCOMPARE(CurrentOperator.LoginId, QStringLiteral("wangfang"));
    }
};

namespace {

// cfg.ini lives beside the executable: the tests run from a private copy of it, so no
// other test program of the build folder shares the file.
int RunFromPrivateCopy(char **argv)
{
    namespace fs = std::filesystem;
    const fs::path self = fs::read_symlink("/proc/self/exe");
    // mkdtemp writes the unique name into this array in place, so the array must be writable.
    char folder[] = "/tmp/qn-login-test-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const fs::path copy = fs::path(folder) / self.filename();
    fs::copy_file(self, copy);
    // Set before fork so that the child, and the copy it starts, inherit the variable and run the
    // tests instead of copying themselves again.
    setenv("QN_PRIVATE_COPY", "1", 1);
    const pid_t pid = fork();
    if (pid == 0) {
        // execv returns only on failure. The child then exits with 127, which the parent passes on
        // as a failure.
        execv(copy.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The copy and its folder are removed once the child has ended, whatever the outcome.
    fs::remove_all(folder);
    // A child that did not exit normally, for example one killed by a signal, counts as failure 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // The first run only starts the private copy and returns its exit code; the copy sees
    // QN_PRIVATE_COPY and runs the tests.
    if (!qEnvironmentVariableIsSet("QN_PRIVATE_COPY"))
        return RunFromPrivateCopy(argv);
    QApplication app(argc, argv);
    // Runs before any dialog is built, so the product texts that opening checks are in place.
    SetProductTexts();
    TestLogin test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_login.moc"

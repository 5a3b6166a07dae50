// Every command runs guarded: an error raised by a menu item, a launch action, a list
// or grid event or a dialog button reaches the application's handler right there and
// never unwinds into the code that fired the command (Qt's signal and event dispatch).
#include "../ui/GridFixture.h"
#include "TestDb.h"
#include "app/Product.h"
#include "app/Screens.h"
#include "app/main.h"
#include "data/DBConfig.h"
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "services/Operator.h"
#include "admin/PasswordChanger.h"
#include "ui/Application.h"
#include "ui/BasicUnit.h"
#include "ui/aDlg.h"
#include "ui/qnCtrls.h"
#include "ui/qnDBGrids.h"
#include "ui/qnListboxNav.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

// A screen that cannot be opened.
class TBrokenListFrm : public TBasicFrm {
    Q_OBJECT
public:
    // The constructor throws, so any attempt to open this screen fails.
    TBrokenListFrm() { throw Exception(QStringLiteral("线路列表打不开")); }
};

class TBrokenDlgFrm : public TADlgFrm {
    Q_OBJECT
public:
    // The OK handler throws a database error to check that dialog buttons are guarded.
    void OkBtn1Click() override { throw EDatabaseError(QStringLiteral("保存失败")); }
};

using namespace GridFixture;

namespace {

// Answers every box and file dialog with an error, as a failing dialog would.
class FailingModal : public Modal::Script {
public:
    // Fails whichever command shows a message box, carrying the box text in the error.
    Modal::Button Message(QWidget *, Modal::Icon, const QString &, const QString &text, Modal::Buttons,
                          Modal::Button) override
    {
        throw Exception(QStringLiteral("消息框失败: ") + text);
    }
    QString FileName(QWidget *, Modal::FileMode, const QString &, const QString &, const QString &) override
    {
        throw Exception(QStringLiteral("文件对话框失败"));
    }
};

// The cast holds because main builds a TApplication rather than a plain application object.
TApplication *App()
{
    return static_cast<TApplication *>(QCoreApplication::instance());
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
    QStringList m_errors;
    // The receiver passed to the handler shows at which object the error was caught.
    QList<QObject *> m_receivers;

    // Fires the command; exactly one error must reach the handler and none may escape.
    void Expect(const char *what, const std::function<void()> &fire)
    {
        // Errors already recorded are counted first, so only the error raised by this command is
        // checked.
        const qsizetype before = m_errors.size();
        try {
            fire();
        } catch (const std::exception &e) {
            // An exception reaching this point means it unwound out of Qt's dispatch, which fails
            // the test.
            QFAIL(qPrintable(QStringLiteral("%1: an error escaped the command: %2")
                                 .arg(QLatin1String(what), ExceptionMessage(e))));
        }
        QVERIFY2(m_errors.size() == before + 1, what);
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProductTexts();
        TestDb::Fresh(false);
    }
    void init()
    {
        m_errors.clear();
        m_receivers.clear();
        // The handler records each error's message and receiver for the checks after every
        // command.
        App()->SetErrorHandler([this](const std::exception &e, QObject *receiver) {
            m_errors << ExceptionMessage(e);
            m_receivers << receiver;
        });
        CurrentOperator.LoginId = QStringLiteral("sa");
    }
    void cleanup()
    {
        App()->SetErrorHandler({});
        // Screen and tool overrides set by a test are reset so they do not carry into the next
        // one.
        ShellScreens() = TShellScreens();
        CurrentOperator = TOperator();
    }

    void mainWindowCommands()
    {
        ShellScreens().XianluList = FormClassOf<TBrokenListFrm>();
        ShellScreens().About = [] { throw Exception(QStringLiteral("关于框失败")); };
        // One tool entry with Id 7 gives the Tools menu a last action that runs through RunTool.
        ShellScreens().Tools = [] { return QList<TToolItem>{{7, QStringLiteral("画图"), QString()}}; };
        ShellScreens().RunTool = [](int, QWidget *) { throw Exception(QStringLiteral("工具启动失败")); };
        TmainFrm main;
        main.show();
        // The fourth launch action opens the broken list screen, so its constructor error is
        // expected.
        Expect("launch action", [&] { main.ActionList1[3]->trigger(); });
        QCOMPARE(m_errors.last(), QStringLiteral("线路列表打不开"));
        Expect("navigation list click", [&] {
            main.ListBox1->setCurrentRow(3);
            Q_EMIT main.ListBox1->clicked(main.ListBox1->currentIndex());
        });
        // The error is caught at the navigation list, not at the main window.
        QCOMPARE(m_receivers.last(), main.ListBox1);
        Expect("main menu item", [&] { main.MenuItem(QStringLiteral("AboutItem1"))->trigger(); });
        QCOMPARE(m_receivers.last(), &main);
        Expect("user-defined tool", [&] { main.ToolsMenu1->actions().last()->trigger(); });
        QCOMPARE(m_errors.last(), QStringLiteral("工具启动失败"));
    }

    void silentAbortEndsTheCommandQuietly()
    {
        // This login lacks the rights for company info, so the command stops after its message
        // without reaching the error handler.
        CurrentOperator.LoginId = QStringLiteral("zhaolei");
        TmainFrm main;
        Modal::Script script;
        main.MenuItem(QStringLiteral("CompanyInfoItem1"))->trigger();
        QCOMPARE(script.Messages().size(), 1); // the rights message only
        QVERIFY(m_errors.isEmpty());
    }

    void dialogCommands()
    {
        TBrokenDlgFrm broken;
        Expect("dialog OK button", [&] { broken.OkBtn1->click(); });
        QCOMPARE(m_receivers.last(), &broken);

        // While this script is active, every message box and file dialog throws.
        FailingModal failing;
        TPasswordChangerFrm changer;
        changer.edtNewPassword1->setText(QStringLiteral("a"));
        changer.edtNewPassword2->setText(QStringLiteral("b"));
        // The two new passwords differ, so the changer shows a box, which throws here.
        Expect("password changer OK", [&] { changer.OkBtn1->click(); });

        TDBConfigFrm config;
        // The default database box is unchecked before the file button is clicked.
        config.jetDefaultCheckBox1->setChecked(false);
        Expect("connection dialog file button", [&] { config.jetFileButton1->click(); });
        QCOMPARE(m_errors.last(), QStringLiteral("文件对话框失败"));
    }

    void gridCommands()
    {
        TqnGridcx grid;
        FailingModal failing;
        // No data set: the grid's own message box fails.
        Expect("grid action", [&] { grid.ActionSort()->trigger(); });
        Expect("grid popup item", [&] { grid.PopupMenuQn()->actions().first()->trigger(); });
        QCOMPARE(m_receivers.last(), grid.PopupMenuQn());

        // A data set of three routes from the grid fixture.
        auto ds = Routes(ThreeRoutes());
        grid.SetDataSet(ds.get());
        // Double click calls OnDblClick, which throws as a failing edit screen would.
        grid.OnDblClick = [](QObject *) { throw Exception(QStringLiteral("编辑界面打不开")); };
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Handled at the grid's own event, not by the application's last net.
        Expect("grid double click", [&] {
            // The double click goes to the view's viewport near its top left, as a user's would.
            QTest::mouseDClick(grid.View()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        });
        QCOMPARE(m_errors.last(), QStringLiteral("编辑界面打不开"));
        QCOMPARE(m_receivers.last(), &grid);
    }
};

// A custom main replaces QTEST_MAIN so a TApplication, with its error handler, exists for all
// tests.
int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestCommands test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_commands.moc"

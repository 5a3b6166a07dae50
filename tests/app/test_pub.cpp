// The shared resources module: the error handler every escaping error reaches, the
// report it offers, and the 16-pixel pictures.
#include "TestDb.h"
#include "app/Product.h"
#include "app/Pub.h"
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "services/Operator.h"
#include "support/Bugger.h"
#include "ui/Application.h"
#include "ui/qnCtrls.h"
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Checks, through real clicks, how an error escaping a button command is handled while a TPubFrm
// exists. It covers a critical Yes/No box that quotes the error, a report dialog on Yes that names
// the sender and the form and control that had focus, aborts that add no box of their own, a plain
// Ok box once the module is gone, and the module's 16-pixel pictures. init builds a fresh TPubFrm
// and cleanup drops it, and the global PubFrm follows m_pub, as the last two tests check.
// Modal::Script records every box and dialog and answers them from its queues.
class TestPub : public QObject {
    Q_OBJECT
    std::unique_ptr<TPubFrm> m_pub;

    // A button whose command runs the code; clicking it goes through the event dispatch.
    void Click(const std::function<void()> &command)
    {
        // The button lives only for this call, so each click gets a fresh sender and no connection
        // outlives it.
        QPushButton button;
        button.setObjectName(QStringLiteral("SaveBtn1"));
        connect(&button, &QPushButton::clicked, this, command);
        // The press and release are delivered at once, so the command has run, or thrown and been
        // handled, before Click returns; the tests rely on Click returning even when the command
        // throws.
        QTest::mouseClick(&button, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProductTexts();
        TestDb::Fresh(false);
    }
    void init() { m_pub = std::make_unique<TPubFrm>(); }
    void cleanup() { m_pub.reset(); }

    void failedStatementShowsItsTextAndNoReturns()
    {
        Modal::Script script;
        // No declines the report, so the error box is the only thing recorded.
        script.messageAnswers << QMessageBox::No;
        bool after = false;
        Click([&] {
            // The table does not exist, so the statement throws and the assignment below is
            // skipped.
            Db.ExecSQL(QStringLiteral("update nosuchtable set a=1"));
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(script.shown.size(), 1);
        const Modal::Shown &box = script.shown[0];
        QCOMPARE(box.icon, Modal::Icon::Critical);
        QCOMPARE(box.buttons, Modal::Buttons(QMessageBox::Yes | QMessageBox::No));
        // The text opens with a blank line and a fixed sentence, then quotes the failing
        // statement, then offers to send it as a bug, and ends with the support contact line.
        QVERIFY(box.text.startsWith(QStringLiteral("\r\n非常抱歉,系统遇到如下异常:\r\n\r\n")));
        QVERIFY(box.text.contains(QStringLiteral("update nosuchtable set a=1\r\n\r\n您可以点击\"是\"将此问题作为Bug发送到我们的网站上!\r\n")));
        QVERIFY(box.text.endsWith(SupportContactLine()));
        // The program goes on: the next command runs normally.
        Click([&] { after = true; });
        // A second click still reaches its command, so the handled error left the event dispatch
        // working.
        QVERIFY(after);
    }

    void yesOpensTheReport()
    {
        Modal::Script script;
        script.messageAnswers << QMessageBox::Yes;
        QStringList lines;
        QString title;
        script.dialogHandlers << [&](QDialog *d) {
            auto *report = qobject_cast<TBuggerFrm *>(d);
            title = d->windowTitle();
            lines = report->Memo1->toPlainText().split(u'\n');
            return int(QDialog::Rejected);
        };
        Click([] { throw EConvertError(QStringLiteral("\"abc\" 不是有效的整数.")); });
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(script.shown[1].dialogClass, QStringLiteral("TBuggerFrm"));
        QCOMPARE(title, QStringLiteral("错误与缺陷报告"));
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines[8], QStringLiteral("ExceptionClass：   QPushButton"));
        QCOMPARE(lines[9], QStringLiteral("ExceptionDescribe：\"abc\" 不是有效的整数."));
    }

    void reportNamesTheFormAndControlOfTheError()
    {
        // The screen where the error arose, with its control focused.
        QWidget screen;
        screen.setObjectName(QStringLiteral("XianluEditFrm"));
        auto *edit = new QLineEdit(&screen);
        edit->setObjectName(QStringLiteral("TianShuEdit1"));
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        edit->setFocus();
        // The error box takes the activation and the focus while it is up, as a real box does.
        QWidget box;
        box.setObjectName(QStringLiteral("ErrorBox"));
        auto *boxButton = new QPushButton(&box);
        boxButton->setObjectName(QStringLiteral("YesButton"));
        // Message moves activation and focus to the box before the base records the call, so the
        // report can only name the screen and edit if they were taken before the box came up.
        struct BoxScript : Modal::Script {
            QWidget *box = nullptr;
            QWidget *button = nullptr;
            Modal::Button Message(QWidget *p, Modal::Icon i, const QString &t, const QString &x, Modal::Buttons b,
                                  Modal::Button d) override
            {
                box->show();
                QApplication::setActiveWindow(box);
                QTest::qWaitForWindowActive(box);
                button->setFocus();
                Modal::Script::Message(p, i, t, x, b, d);
                // Always Yes, so the handler goes on to open the report.
                return QMessageBox::Yes;
            }
        } script;
        script.box = &box;
        script.button = boxButton;
        QStringList lines;
        script.dialogHandlers << [&](QDialog *d) {
            lines = qobject_cast<TBuggerFrm *>(d)->Memo1->toPlainText().split(u'\n');
            return int(QDialog::Rejected);
        };
        Click([] { throw EConvertError(QStringLiteral("\"x\" 不是有效的整数.")); });
        QCOMPARE(lines.size(), 26);
        QCOMPARE(lines[6], PadReportLabel(QStringLiteral("ActiveForm：")) + QStringLiteral("XianluEditFrm"));
        QCOMPARE(lines[7], PadReportLabel(QStringLiteral("ActiveControl：")) + QStringLiteral("TianShuEdit1"));
    }

    void silentAbortNeverReachesTheHandler()
    {
        Modal::Script script;
        // A freshly reset operator lacks right 10000, so CheckRight shows its one message; neither
        // that click nor the bare Abort on the next one adds a box from the handler.
        CurrentOperator = TOperator();
        CurrentOperator.LoginId = QStringLiteral("zhaolei");
        Click([] { CurrentOperator.CheckRight(10000); });
        Click([] { Abort(); });
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n") + NoRightMessage(10000) + u'\t'});
    }

    void withoutTheModuleErrorsAreShownPlainly()
    {
        // Dropping the module first clears PubFrm, so the error is shown as its bare text in an Ok
        // box.
        m_pub.reset();
        QVERIFY(!PubFrm);
        Modal::Script script;
        Click([] { throw Exception(QStringLiteral("连接中断")); });
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("连接中断")});
        QCOMPARE(script.shown[0].buttons, Modal::Buttons(QMessageBox::Ok));
    }

    void pictureListOf29()
    {
        QCOMPARE(PubFrm, m_pub.get());
        QCOMPARE(m_pub->ImageList16.size(), 29);
        for (const QPixmap &p : m_pub->ImageList16)
            QCOMPARE(p.size(), QSize(16, 16));
        // The numbers the screens use carry a picture.
        for (int n : {6, 10, 12, 14, 18, 20, 21, 22, 23, 25, 26, 27, 28}) {
            const QImage image = m_pub->ImageList16[n].toImage();
            QVERIFY2(qAlpha(image.pixel(8, 8)) > 0 || qAlpha(image.pixel(3, 3)) > 0, qPrintable(QString::number(n)));
        }
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestPub test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pub.moc"

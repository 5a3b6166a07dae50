// The application's event dispatch: the silent abort ends a command without a word,
// every other error reaches the installed handler (or the plain error box), and an
// error inside the handler is shown plainly.
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "services/Operator.h"
#include "ui/Application.h"
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

namespace {

// An object whose event handler runs the given code.
class Thrower : public QObject {
public:
    // Runs for each QEvent::User the object receives; other event types go straight to
    // QObject::event.
    std::function<void()> action;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            action();
        // Reached only when action returns normally; an exception leaves event() before this line.
        return QObject::event(e);
    }
};

// sendEvent delivers synchronously, so the whole error path has run when Send returns; the tests
// expect false whenever action threw or aborted.
bool Send(Thrower &target)
{
    QEvent e(QEvent::User);
    return QCoreApplication::sendEvent(&target, &e);
}

TApplication *App()
{
    // main constructs a TApplication, so the cast matches the instance's real type.
    return static_cast<TApplication *>(QCoreApplication::instance());
}

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clears the handler after each test, because each installed lambda captures that test's
    // locals by reference.
    void cleanup() { App()->SetErrorHandler({}); }

    void silentAbortIsDropped()
    {
        // Its shown list records the message boxes the dispatch produces, so the test can check
        // that none appeared.
        Modal::Script script;
        int handled = 0;
        App()->SetErrorHandler([&](const std::exception &, QObject *) { ++handled; });
        Thrower t;
        bool after = false;
        t.action = [&] {
            // Abort() leaves the lambda at once, so after stays false, and the dispatch must
            // swallow it with no handler call and no box.
            Abort();
            after = true;
        };
        QVERIFY(!Send(t));
        QVERIFY(!after);
        QCOMPARE(handled, 0);
        QVERIFY(script.shown.isEmpty());
    }

    void errorsReachTheHandler_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // kind picks the thrown type: 0 EDatabaseError, 1 EConvertError, 2 std::runtime_error.
        // Each message must come back unchanged through ExceptionMessage, the CRLF in the first
        // included.
        QTest::newRow("system error") << 0 << QStringLiteral("no such table: xianlu\r\nselect * from xianlu");
        QTest::newRow("conversion error") << 1 << QStringLiteral("\"abc\" 不是有效的整数.");
        QTest::newRow("standard exception") << 2 << QStringLiteral("bad things");
    }
    void errorsReachTheHandler()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        Modal::Script script;
        QString seen;
        QObject *seenReceiver = nullptr;
        App()->SetErrorHandler([&](const std::exception &e, QObject *receiver) {
            seen = ExceptionMessage(e);
            seenReceiver = receiver;
        });
        Thrower t;
        t.action = [&] {
            if (kind == 0)
                throw EDatabaseError(message);
            if (kind == 1)
                throw EConvertError(message);
            throw std::runtime_error(message.toStdString());
        };
        QVERIFY(!Send(t));
        QCOMPARE(seen, message);
        // The handler also receives the object the failing event was sent to.
        QCOMPARE(seenReceiver, &t);
        QVERIFY(script.shown.isEmpty());
    }

    void withoutHandlerAPlainErrorBox()
    {
        Modal::Script script;
        Thrower t;
        t.action = [] { throw Exception(QStringLiteral("连接中断")); };
        Send(t);
        // Without a handler, exactly one critical box with the exception's text appears.
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown[0].icon, Modal::Icon::Critical);
        QCOMPARE(script.shown[0].text, QStringLiteral("连接中断"));
    }

    void errorInsideTheHandlerIsShownPlainly()
    {
        Modal::Script script;
        int calls = 0;
        App()->SetErrorHandler([&](const std::exception &, QObject *) {
            ++calls;
            // An error raised by an event while the handler runs (its report dialog, say).
            Thrower inner;
            inner.action = [] { throw Exception(QStringLiteral("inner")); };
            // This error arrives while the handler runs, so it is shown in a plain box instead of
            // entering the handler again; the handler is called once.
            Send(inner);
            throw Exception(QStringLiteral("handler failed"));
        });
        Thrower t;
        t.action = [] { throw Exception(QStringLiteral("first")); };
        Send(t);
        QCOMPARE(calls, 1);
        // The nested error's box comes before the box for the handler's own failure.
        QCOMPARE(script.Messages(), (QStringList{QStringLiteral("inner"), QStringLiteral("handler failed")}));

        // The handler is in charge again afterwards.
        Send(t);
        // The next error reaches the handler again, so the plain mode ended with the first
        // dispatch.
        QCOMPARE(calls, 2);
    }

    void missingRightInACommandShowsOnlyTheRightsMessage()
    {
        Modal::Script script;
        int handled = 0;
        App()->SetErrorHandler([&](const std::exception &, QObject *) { ++handled; });
        CurrentOperator = TOperator();
        CurrentOperator.LoginId = QStringLiteral("zhaolei");
        // Rights are comma-wrapped codes; code 2 is absent, so CheckRight(2) must fail.
        CurrentOperator.Rights = QStringLiteral(",24,,26,");
        bool saved = false;
        QPushButton save;
        connect(&save, &QPushButton::clicked, this, [&] {
            CurrentOperator.CheckRight(2);
            saved = true;
        });
        QTest::mouseClick(&save, Qt::LeftButton);
        // The failed check ends the slot before saved is set; the rights message is the only box
        // and the handler is not called.
        QVERIFY(!saved);
        QCOMPARE(handled, 0);
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(2).\t")});
        // Leaves a default TOperator behind for the tests that follow.
        CurrentOperator = TOperator();
    }
};

int main(int argc, char **argv)
{
    // The TApplication must exist before qExec runs the slots, since App() casts
    // QCoreApplication::instance().
    TApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"

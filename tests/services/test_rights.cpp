// Rights: the rights string test, the super-user, the missing-right message and the
// silent abort, and the table of the 44 rights.
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "services/Operator.h"
#include "services/Rights.h"
#include <QSet>
#include <QtTest>

// Rights are tested on TOperator objects set up in memory, with Modal::Script recording the
// messages.
class TestRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hasRight_data()
    {
        QTest::addColumn<QString>("loginId");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("held");
        const QString op = QStringLiteral("wangfang");
        // Codes are matched as whole comma-delimited items, so 3 is not found inside ",33," and 33
        // is not found inside ",3,".
        QTest::newRow("3 is not found in 33") << op << ",33," << 3 << false;
        QTest::newRow("33 is not found in 3") << op << ",3," << 33 << false;
        QTest::newRow("3 held") << op << ",3," << 3 << true;
        // A rights string joins the items, each in its own pair of commas, so ",2,,4,,33," holds
        // 2, 4 and 33.
        QTest::newRow("first of several") << op << ",2,,4,,33," << 2 << true;
        QTest::newRow("middle of several") << op << ",2,,4,,33," << 4 << true;
        QTest::newRow("last of several") << op << ",2,,4,,33," << 33 << true;
        QTest::newRow("not among several") << op << ",2,,4,,33," << 1 << false;
        QTest::newRow("empty string") << op << "" << 3 << false;
        // ",10001," is one digit short of 100001, so it does not grant that right.
        QTest::newRow("operator management is 100001") << op << ",10001," << 100001 << false;
        QTest::newRow("100001 held") << op << ",100001," << 100001 << true;
        QTest::newRow("prefix of a longer code") << op << ",10002," << 1000 << false;
        // The login id sa holds every right whatever its string, in any letter case; "sax" is not
        // sa.
        QTest::newRow("sa with an empty string") << "sa" << "" << 100001 << true;
        QTest::newRow("sa in any case") << "SA" << "" << 2 << true;
        QTest::newRow("only sa") << "sax" << "" << 2 << false;
        // With an empty login id, the rights string alone decides.
        QTest::newRow("no login id") << "" << ",2," << 2 << true;
    }
    void hasRight()
    {
        QFETCH(QString, loginId);
        QFETCH(QString, rights);
        QFETCH(int, code);
        QFETCH(bool, held);
        TOperator op;
        op.LoginId = loginId;
        op.Rights = rights;
        QCOMPARE(op.HasRight(code), held);
    }

    void checkRight()
    {
        TOperator op;
        op.LoginId = QStringLiteral("zhaolei");
        op.Rights = QStringLiteral(",24,,26,");
        Modal::Script script;
        QVERIFY(op.CheckRight(24, true));
        QVERIFY(script.shown.isEmpty());

        // A missing right with false shows one Information message that names the code, and
        // returns false.
        QVERIFY(!op.CheckRight(10002, false));
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(10002).\t")});
        QCOMPARE(script.shown[0].icon, Modal::Icon::Information);

        // With true, the same message is shown, and the call then ends with EAbort instead of
        // returning.
        QVERIFY_THROWS_EXCEPTION(EAbort, op.CheckRight(100001, true));
        QCOMPARE(script.Messages().size(), 2);
        QVERIFY(script.Messages()[1].contains(QStringLiteral("(100001).")));

        op.LoginId = QStringLiteral("sa");
        op.Rights.clear();
        // sa passes even with empty rights, and no further message is shown, so the count stays at
        // 2.
        QVERIFY(op.CheckRight(100001, true));
        QCOMPARE(script.Messages().size(), 2);
    }

    void rightsTable()
    {
        const QList<TRight> &all = AllRights();
        QCOMPARE(all.size(), 44);
        QSet<int> codes;
        for (const TRight &r : all) {
            QVERIFY(!r.Caption.isEmpty());
            codes.insert(r.Code);
        }
        // 44 entries with 44 distinct codes means no code repeats.
        QCOMPARE(codes.size(), 44);
        const QList<TRight> business = BusinessRights();
        QCOMPARE(business.size(), 35);
        QCOMPARE(business.first().Code, 24);
        QCOMPARE(business.first().Caption, QStringLiteral("游客咨询记录添加\\修改"));
        QCOMPARE(business.last().Code, 33);
        QCOMPARE(business.last().Caption, QStringLiteral("清除数据"));
        QCOMPARE(all[36].Code, 100001);
        QCOMPARE(all[36].Caption, QStringLiteral("操作员及权限管理"));
        QCOMPARE(all.last().Code, 10007);
        // Every code from 1 to 35 is a business right.
        for (int code = 1; code <= 35; ++code)
            QVERIFY2(std::any_of(business.begin(), business.end(), [code](const TRight &r) { return r.Code == code; }),
                     qPrintable(QString::number(code)));
        // RightItem gives the delimited form that the rights strings above are made of.
        QCOMPARE(RightItem(2), QStringLiteral(",2,"));
    }
};

QTEST_GUILESS_MAIN(TestRights)
#include "test_rights.moc"

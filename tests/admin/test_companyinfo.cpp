// The company information dialog: its controls in order, its properties, line breaks
// of the profile, and the read-only use in which it can only be cancelled.
#include "admin/CompanyInfo.h"
#include "ui/qnCtrls.h"
#include <QLabel>
#include <QtTest>

namespace {
QWidget *NextTabStop(QWidget *w)
{
    // A do-while loop, so w itself is never returned; widgets without Qt::TabFocus, such as
    // labels, are skipped.
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}
} // namespace

class TestCompanyInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsInTabOrder()
    {
        TCompanyInfoFrm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("公司信息"));
        // Each edit is paired with its expected width, in tab order from the company name; the
        // loop checks that every control is reached by tabbing from the previous one.
        const QList<QPair<QWidget *, int>> expected = {{f.EdtCompany1, 257}, {f.EdtLawMan1, 169}, {f.EdtTel1, 273},
                                                       {f.EdtFax1, 172},     {f.EdtAddress1, 337}, {f.edtZip1, 121}};
        QWidget *w = f.EdtCompany1;
        for (const auto &[control, width] : expected) {
            QCOMPARE(w, control);
            QCOMPARE(control->width(), width);
            w = NextTabStop(w);
        }
        // The profile memo follows the zip edit, and the OK button follows the memo.
        QCOMPARE(w, f.MemIntrol1);
        QCOMPARE(f.MemIntrol1->size(), QSize(449, 179));
        QCOMPARE(NextTabStop(f.MemIntrol1), f.OkBtn1);

        // The labels of the name, telephone and address focus their edits.
        QStringList linked;
        // Only labels with a buddy count, and both lists are sorted, so the order of the children
        // does not matter.
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->buddy())
                linked << l->text();
        linked.sort();
        QStringList want{QStringLiteral("企业名称"), QStringLiteral("联系电话"), QStringLiteral("地址")};
        want.sort();
        QCOMPARE(linked, want);
    }

    void properties()
    {
        TCompanyInfoFrm f;
        f.SetCompanyName(QStringLiteral("A"));
        f.SetLawman(QStringLiteral("B"));
        f.SetTel(QStringLiteral("C"));
        f.SetFax(QStringLiteral("D"));
        f.SetAddress(QStringLiteral("E"));
        f.SetZip(QStringLiteral("F"));
        QCOMPARE(f.EdtLawMan1->text(), QStringLiteral("B"));
        QCOMPARE((QStringList{f.CompanyName(), f.Lawman(), f.Tel(), f.Fax(), f.Address(), f.Zip()}),
                 (QStringList{"A", "B", "C", "D", "E", "F"}));
    }

    void profileLineBreaks_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::newRow("line feeds") << QStringLiteral("第一行\n第二行\n\n第四行");
        QTest::newRow("CR LF") << QStringLiteral("第一行\r\n第二行\r\n\r\n第四行");
        QTest::newRow("one line") << QStringLiteral("一行");
        QTest::newRow("empty") << QString();
    }
    void profileLineBreaks()
    {
        QFETCH(QString, profile);
        TCompanyInfoFrm f;
        f.SetProfile(profile);
        // blockCount is the number of newlines plus one: "line feeds" has three \n, so four
        // blocks; "CR LF" also gives four; the empty profile gives one. Profile must give back
        // exactly the text set, \r\n included.
        QCOMPARE(f.MemIntrol1->blockCount(), int(profile.count(u'\n')) + 1);
        QCOMPARE(f.Profile(), profile);
    }

    void readOnlyCanOnlyBeCancelled()
    {
        TCompanyInfoFrm f;
        // With OK disabled, a click neither closes the dialog nor changes the result, so Escape
        // (Rejected) is the only way out.
        f.OkBtn1->setEnabled(false);
        f.show();
        // Key clicks reach the focus widget of the active window, so the dialog is made active and
        // waited for before Escape is sent.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.setResult(-1);
        QTest::mouseClick(f.OkBtn1, Qt::LeftButton);
        QCOMPARE(f.result(), -1);
        QVERIFY(f.isVisible());
        f.EdtCompany1->setFocus();
        QTest::keyClick(f.EdtCompany1, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!f.isVisible());
    }
};

QTEST_MAIN(TestCompanyInfo)
#include "test_companyinfo.moc"

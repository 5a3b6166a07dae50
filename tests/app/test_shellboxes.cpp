// The about box and the tip-of-the-day dialog.
#include "TestDb.h"
#include "app/MainMenu.h"
#include "app/Product.h"
#include "app/Project.h"
#include "app/Tips.h"
#include "app/about.h"
#include "data/Database.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "services/KeyValue.h"
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Checks the about box and the tips dialog. The about box's labels are compared with the product
// globals and the database's data source, and its four clickable labels hand addresses to Shell,
// where a Shell::Script captures them. The tips dialog is shown from the menu command and through
// its two buttons and its check box. SetTipPicker sets a global choice function: one test picks
// deterministically with it, an empty value restores the default choice, and cleanupTestCase
// leaves it empty.
class TestShellBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SetProductTexts();
        TestDb::Fresh(false);
    }
    void cleanupTestCase()
    {
        SetTipPicker({});
    }

    void aboutBoxShowsTheProductAndOpensTheAddresses()
    {
        Shell::Script shell;
        TaboutFrm box;
        QCOMPARE(box.windowTitle(), QStringLiteral("关于..."));
        QCOMPARE(box.LblProductName1->text(), ProductTitle);
        QCOMPARE(box.LblVersion1->text(), ProductVersion + u' ' + ProductBuild);
        QCOMPARE(box.LblProductCode1->text(), ProductCode);
        QVERIFY(!box.lblExePath1->text().endsWith(u'/'));
        QCOMPARE(box.lblDatabase1->text(), Db.DataSource());
        QTest::mouseClick(box.lblExePath1, Qt::LeftButton);
        QTest::mouseClick(box.Label7, Qt::LeftButton);
        QTest::mouseClick(box.Label10, Qt::LeftButton);
        QTest::mouseClick(box.Label12, Qt::LeftButton);
        QList<QUrl> opened;
        for (const Shell::Request &r : shell.requests)
            opened << QUrl(r.target);
        // Each click adds one request, in click order: the program folder as a local file, a web
        // address, then two mail addresses whose decoded queries carry different subjects and
        // whose paths differ.
        QCOMPARE(opened.size(), 4);
        QCOMPARE(opened[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath()));
        QCOMPARE(opened[1].scheme(), QStringLiteral("https"));
        QCOMPARE(opened[2].scheme(), QStringLiteral("mailto"));
        QVERIFY(opened[2].query(QUrl::FullyDecoded).contains(QStringLiteral("关于技术问题")));
        QVERIFY(opened[3].query(QUrl::FullyDecoded).contains(QStringLiteral("关于销售")));
        QVERIFY(opened[2].path() != opened[3].path());
    }

    void menuCommandShowsOneOfTheSevenTips()
    {
        Modal::Script script;
        QString memo;
        int tips = 0;
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = qobject_cast<TTipsFrm *>(d);
            memo = f->Memo1->toPlainText();
            tips = int(f->Tips().size());
            return int(QDialog::Accepted);
        };
        // Given the tip count n the picker returns n-1, so with seven tips the last one is shown;
        // the memo puts two newlines before the tip text.
        SetTipPicker([](int n) { return n - 1; });
        ShowTips(nullptr, DailyTips());
        QCOMPARE(tips, 7);
        QCOMPARE(memo, QStringLiteral("\n\n在所有窗体上按F1键可打开相应的帮助"));
        QCOMPARE(script.shown.value(0).dialogClass, QStringLiteral("TTipsFrm"));
    }

    void withOneTipBothButtonsShowIt()
    {
        SetTipPicker({});
        TTipsFrm f;
        f.AddTip(QStringLiteral("唯一的一贴"));
        // Button1, Button2, then Button1 again: with a single tip both buttons land on it, and the
        // memo is cleared first so the text comes from that click.
        for (QPushButton *b : {f.Button1, f.Button2, f.Button1}) {
            f.Memo1->clear();
            b->click();
            QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("\n\n唯一的一贴"));
        }
        // Every tip can come up.
        TTipsFrm g;
        for (const QString &t : DailyTips())
            g.AddTip(t);
        QSet<QString> seen;
        // With the default picker the next button should bring up all seven tips; 400 clicks is
        // the cap, and the loop stops as soon as seven distinct texts are seen.
        for (int i = 0; i < 400 && seen.size() < 7; ++i) {
            g.Button2->click();
            seen << g.Memo1->toPlainText();
        }
        QCOMPARE(seen.size(), 7);
    }

    void checkBoxWritesAtOnce()
    {
        // Emptying the table and closing KeyValues makes the next read come from the database, so
        // the box starts unchecked.
        Db.ExecSQL(QStringLiteral("delete from keyvalue"));
        KeyValues.Close();
        TTipsFrm f;
        QVERIFY(!f.CheckBox1->isChecked());
        f.CheckBox1->click();
        QVERIFY(KeyValues.DailyTipPrompt());
        // Closing before each read shows that the click wrote to the table rather than only to
        // memory.
        KeyValues.Close();
        QVERIFY(KeyValues.DailyTipPrompt());
        f.CheckBox1->click();
        KeyValues.Close();
        QVERIFY(!KeyValues.DailyTipPrompt());
        // A new dialog shows the stored value.
        f.CheckBox1->click();
        TTipsFrm again;
        QVERIFY(again.CheckBox1->isChecked());
    }
};

QTEST_MAIN(TestShellBoxes)
#include "test_shellboxes.moc"

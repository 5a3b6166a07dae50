// The dialogs' client areas: the size each dialog is given is the area inside its
// frame, bands and buttons included, and the dialog keeps it when shown.
#include "TestDb.h"
#include "admin/CompanyInfo.h"
#include "app/Product.h"
#include "services/Login.h"
#include "admin/PasswordChanger.h"
#include "support/Bugger.h"
#include "ui/aDlg.h"
#include "ui/aInfoDlg.h"
#include <QWindow>
#include <QtTest>
#include <memory>

class TestDialogSizes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        SetProductTexts();
        TestDb::Fresh(true);
    }

    void clientAreas()
    {
        struct Case {
            const char *name;
            std::function<QDialog *()> make;
            QSize client;
        };
        const Case cases[] = {
            {"TADlgFrm", [] { return new TADlgFrm; }, {469, 270}},
            {"TAInfoDlgFrm", [] { return new TAInfoDlgFrm; }, {469, 265}},
            {"TLoginFrm", [] { return new TLoginFrm; }, {469, 270}},
            {"TPasswordChangerFrm", [] { return new TPasswordChangerFrm; }, {469, 270}},
            {"TBuggerFrm", [] { return new TBuggerFrm(nullptr, QStringLiteral("错误"), QStringLiteral("QPushButton")); },
             {516, 351}},
            {"TCompanyInfoFrm", [] { return new TCompanyInfoFrm; }, {602, 432}},
        };
        for (const Case &c : cases) {
            std::unique_ptr<QDialog> dlg(c.make());
            dlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
            QVERIFY2(dlg->size() == c.client,
                     qPrintable(QStringLiteral("%1: %2 x %3").arg(QLatin1String(c.name)).arg(dlg->width()).arg(dlg->height())));
            // The window system gets the same area, and the frame goes round it.
            QCOMPARE(dlg->windowHandle()->geometry().size(), c.client);
            QVERIFY(dlg->frameGeometry().width() >= c.client.width());
            // Every control fits inside it.
            for (const QWidget *w : dlg->findChildren<QWidget *>())
                if (w->isVisible() && w->parentWidget() == dlg.get())
                    QVERIFY2(dlg->rect().contains(w->geometry()), qPrintable(QLatin1String(c.name) + u' ' + w->objectName()));
            dlg->hide();
        }
    }
};

QTEST_MAIN(TestDialogSizes)
#include "test_dialogsizes.moc"

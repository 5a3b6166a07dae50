// Takes the screenshots of the help pages: opens each screen of the program over a
// database (the demo data) as the administrator and saves a picture of it as
// <folder>/<page>.png. Run by scripts/help-shots.sh on a virtual X server.
#include "admin/CompanyInfo.h"
#include "app/Desktop.h"
#include "app/MainMenu.h"
#include "app/Product.h"
#include "app/Pub.h"
#include "app/Tips.h"
#include "app/about.h"
#include "app/main.h"
#include "bizobjs/Customers.h"
#include "bizobjs/Yuangong.h"
#include "data/DBConfig.h"
#include "data/Database.h"
#include "platform/Modal.h"
#include "platform/SysUtils.h"
#include "screens/BaomingScreens.h"
#include "screens/BirthdayScreens.h"
#include "screens/ContactScreens.h"
#include "screens/CustomerScreens.h"
#include "screens/DirectoryScreens.h"
#include "screens/PartnerScreens.h"
#include "screens/TuanduiPick.h"
#include "screens/TuanduiScreens.h"
#include "screens/XianluScreens.h"
#include "screens/YuangongScreens.h"
#include "services/Login.h"
#include "services/Operator.h"
#include "admin/PasswordChanger.h"
#include "support/Bugger.h"
#include "ui/Application.h"
#include "ui/Sort.h"
#include "ui/qnDBGrids.h"
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {
// Five rounds of event processing and deferred deletes let layouts, repaints and windows closed
// with deleteLater finish before a grab. One round can queue more work for the next.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <class T>
T *Open()
{
    // Opens the MDI child of type T through ShowMdiChild and lets it settle before the caller goes
    // on.
    auto *s = ShowMdiChild<T>();
    Settle();
    return s;
}
} // namespace

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    // The database file and the output folder are required. Page names after them limit which
    // pictures are taken.
    if (argc < 3) {
        std::fprintf(stderr, "usage: qnlxgl-helpshots <database file> <folder> [page ...]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QStringList only;
    for (int i = 3; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    QDir().mkpath(out);
    SetProductTexts();
    // Builds a Jet OLE DB connection string around the given file. If the connection fails, the
    // tool exits with 1 before any window is made.
    if (!Db.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(QString::fromLocal8Bit(argv[1]))))
        return 1;
    TPubFrm pub;
    // No message box waits for an answer: each takes its default button.
    Modal::Script answers;
    CurrentOperator.Load(QStringLiteral("sa"));
    TmainFrm main;
    main.resize(1024, 700);
    main.show();
    // The second resize comes after the state change, so every main-window picture is 1024 by 700.
    main.setWindowState(Qt::WindowNoState);
    main.resize(1024, 700);
    main.lblCndate1->setText(GreetingText(CurrentOperator.LoginId, Today()));
    // The desktop is made once. Each picture ends by making it the active subwindow again.
    auto *desktop = new TDesktopFrm;
    Settle();

    // Counts pictures that could not be saved. Any failure makes the exit code 1, but the
    // remaining pictures are still taken.
    int failures = 0;
    // One picture: set the screen up, grab the window it returns, put things back.
    auto shot = [&](const QString &name, const std::function<QWidget *()> &setup) {
        // When pages are named, every other page is skipped before its setup runs, so unwanted
        // screens are never opened.
        if (!only.isEmpty() && !only.contains(name))
            return;
        QWidget *w = setup();
        Settle();
        w->activateWindow();
        Settle();
        if (!w->grab().save(out + u'/' + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "qnlxgl-helpshots: %s not written\n", qPrintable(name));
            ++failures;
        }
        // The main window is kept. A dialog made for the picture is deleted here.
        if (w != &main)
            delete w;
        // Closing every child but the desktop, then reactivating the desktop, starts each picture
        // from the same state.
        main.CloseAllButDesktop();
        Settle();
        main.MdiArea1->setActiveSubWindow(desktop->SubWindow());
        Settle();
    };
    auto dialog = [](QDialog *d) {
        // Shown without exec so the picture can be taken while the dialog is open, and the run
        // goes on without anyone closing it.
        d->show();
        return d;
    };
    // Wraps a step that opens screens inside the main window, so the picture is of the whole main
    // window.
    auto onMain = [&](const std::function<void()> &open) {
        return [&main, open] {
            open();
            return static_cast<QWidget *>(&main);
        };
    };

    shot(QStringLiteral("main"), onMain([] { Open<TXianluListFrm>(); }));
    shot(QStringLiteral("Desktop"), onMain([] {}));
    shot(QStringLiteral("DesktopHangYe"), onMain([desktop] { desktop->imgBtnHY1Click(); }));
    desktop->imgBtnQT1Click();
    shot(QStringLiteral("Login"), [&] { return dialog(new TLoginFrm(&main)); });
    shot(QStringLiteral("DBConfig"), [&] { return dialog(new TDBConfigFrm(&main)); });
    shot(QStringLiteral("PasswordChanger"), [&] { return dialog(new TPasswordChangerFrm(&main)); });
    shot(QStringLiteral("CompanyInfo"), [&] { return dialog(new TCompanyInfoFrm(&main)); });
    shot(QStringLiteral("Sort"), [&] { return dialog(new TSortFrm(&main)); });
    // The error dialog is given a sample SQL error text and a screen name to display.
    shot(QStringLiteral("Bugger"), [&] {
        return dialog(new TBuggerFrm(&main, QStringLiteral("no such column: XinMing2\r\nselect * from gerenkehu where XinMing2=1"),
                                     QStringLiteral("TGerenKeHuListFrm")));
    });
    shot(QStringLiteral("about"), [&] { return dialog(new TaboutFrm(&main)); });
    // All daily tips are loaded and the first button is pressed once before the dialog is shown.
    shot(QStringLiteral("Tips"), [&] {
        auto *t = new TTipsFrm(&main);
        for (const QString &tip : DailyTips())
            t->AddTip(tip);
        t->Button1->click();
        return dialog(t);
    });
    shot(QStringLiteral("Xianlu"), onMain([] {
        auto *list = Open<TXianluListFrm>();
        list->EditAction1->trigger();
    }));
    shot(QStringLiteral("Tuandui"), onMain([] { Open<TTuanduiListFrm>(); }));
    shot(QStringLiteral("TuanduiPick"), [&] { return dialog(new TTuanduiPickFrm(&main)); });
    shot(QStringLiteral("Baoming"), onMain([] { Open<TBaomingListFrm>(); }));
    shot(QStringLiteral("GerenKeHu"), onMain([] {
        auto *list = Open<TGerenKeHuListFrm>();
        list->EditAction1->trigger();
    }));
    shot(QStringLiteral("GerenKeHuBirthdayHint"), onMain([] {
        // Filters on the current month so the birthday reminder lists that month's birthdays.
        TGeRenKeHuWhere where;
        where.ShengRiMonthFld()->SetAsInteger(Today().month());
        ShowGerenKeHuBirthdays(where);
    }));
    shot(QStringLiteral("DanWeiKeHu"), onMain([] { Open<TDanWeiKeHuListFrm>(); }));
    shot(QStringLiteral("LvXingShe"), onMain([] {
        auto *list = Open<TLvXingSheListFrm>();
        list->EditAction1->trigger();
    }));
    shot(QStringLiteral("JiaMeng"), onMain([] { Open<TJiaMengListFrm>(); }));
    shot(QStringLiteral("YoukeZixun"), onMain([] { Open<TYoukeZixunAddFrm>(); }));
    shot(QStringLiteral("Tousu"), onMain([] { Open<TTousuListFrm>(); }));
    shot(QStringLiteral("Yuangong"), onMain([] {
        auto *list = Open<TYuangongListFrm>();
        list->EditAction1->trigger();
    }));
    shot(QStringLiteral("YuangongBirthdayHint"), onMain([] {
        TYuangongWhere where;
        where.ShengRiYueFld()->SetAsInteger(Today().month());
        ShowYuangongBirthdays(where);
    }));
    shot(QStringLiteral("Timetables"), onMain([] {
        auto *list = Open<THuoCheListFrm>();
        list->EditAction1->trigger();
    }));
    // Returns 0 only when every picture that was asked for was written.
    return failures ? 1 : 0;
}

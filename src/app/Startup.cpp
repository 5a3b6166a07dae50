#include "app/Startup.h"
#include "app/Product.h"
#include "app/Pub.h"
#include "app/Splash.h"
#include "app/main.h"
#include "data/DBConfig.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "services/Company.h"
#include "ui/Application.h"
#include "ui/DbWork.h"

TStartup::TStartup() = default;
TStartup::TStartup(TStartup &&) noexcept = default;
TStartup::~TStartup() = default;

namespace {
// Brings the connected database to this program's schema version before anything reads
// it: an older one is upgraded off the window thread with its progress shown; a newer or a
// foreign one is refused untouched. A refusal or failure is shown and closes the session.
bool BringUpToDate()
{
    try {
        const Migrations::State state = Migrations::Check(Db);
        if (state.need == Migrations::Need::Nothing)
            return true;
        if (state.need != Migrations::Need::Upgrade)
            throw EDatabaseError(Migrations::RefusalMessage(state));
        RunDbWork(nullptr, QStringLiteral("正在升级数据库,请稍候..."), Db.ConnectionString(),
                  [](TDatabase &db, const DbWorkProgress &progress) { Migrations::Upgrade(db, progress); });
        return true;
    } catch (const Exception &e) {
        ShowInfo(e.Message());
    }
    Db.SetConnected(false);
    return false;
}

// Offers the connection dialog until the session is connected or the user cancels it.
// The dialog's settings object serves every attempt, so each one uses the settings
// the last OK saved.
bool ConnectDatabase(TApplication &app)
{
    TDBConfigFrm dialog;
    for (;;) {
        if (Db.Connect(dialog.GetConnectionString()) && BringUpToDate())
            return true;
        if (Modal::Exec(&dialog) != QDialog::Accepted)
            return false;
        app.processEvents();
    }
}
} // namespace

TStartup RunStartup(TApplication &app)
{
    TStartup s;
    SetProductTexts();
    Modal::SetAppTitle(ProductTitle);
    // No application display name: the window system's plugin would append it to every
    // title bar, and each caption is the system's own text as it stands.
    app.processEvents();
    try {
        LoadProductBuild();
        auto splash = std::make_unique<TSplashFrm>();
        splash->ShowOnScreen();
        splash->ShowHint(QStringLiteral("正在连接数据库,请稍候..."));

        if (!ConnectDatabase(app) || !Db.Connected()) {
            s.End = TStartupEnd::NoConnection;
            return s;
        }
        splash->ShowHint(QStringLiteral("数据库连接成功,请稍候..."));
        s.Pub = std::make_unique<TPubFrm>();
        s.Main = std::make_unique<TmainFrm>();
        CurrentCompany.Load();
        splash.reset();

        if (s.Main->Login()) {
            s.Main->show();
            s.End = TStartupEnd::Running;
        } else {
            s.Main->close();
            s.End = TStartupEnd::LoginCancelled;
        }
    } catch (const EAbort &) {
        s.End = TStartupEnd::Failed;
    } catch (const std::exception &e) {
        TApplication::ShowPlainError(ExceptionMessage(e));
        s.End = TStartupEnd::Failed;
    }
    if (s.End == TStartupEnd::Failed)
        Db.SetConnected(false);
    return s;
}

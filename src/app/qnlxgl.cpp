// qnlxgl: the travel agency management system.
//
// With QN_STARTUP_TIME set, the program prints on standard error how long it took from
// its start to showing the login dialog.
#include "app/Startup.h"
#include "app/UserData.h"
#include "app/main.h"
#include "platform/AppPaths.h"
#include "services/Login.h"
#include "ui/Application.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace {
class StartupTimer : public QObject {
public:
    StartupTimer(QElapsedTimer clock, QObject *parent) : QObject(parent), m_clock(clock) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TLoginFrm *>(watched)) {
            std::fprintf(stderr, "qnlxgl: login dialog shown after %lld ms\n",
                         static_cast<long long>(m_clock.elapsed()));
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
};

// The program's own icon in every size drawn at build time; none in a bare folder.
QIcon ProgramIcon()
{
    QIcon icon;
    const QDir theme(AppPaths::IconThemeDir());
    for (const QString &size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = theme.filePath(size + QStringLiteral("/apps/" QN_APP_ID ".png"));
        if (QFileInfo::exists(file))
            icon.addFile(file);
    }
    return icon;
}
} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    TApplication app(argc, argv);
    // Qt's own dialogs (file choosers, message box buttons, print set-up) speak Chinese
    // as the rest of the program does.
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QLatin1String(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    if (qEnvironmentVariableIsSet("QN_STARTUP_TIME"))
        app.installEventFilter(new StartupTimer(clock, &app));
    // The loop ends when the main window has run its closing sequence, not when the
    // last visible window goes (the splash and the dialogs of the start-up do).
    app.setQuitOnLastWindowClosed(false);
    // Lets the desktop match the windows with the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QN_APP_ID));
    app.setWindowIcon(ProgramIcon());
    PrepareUserData();
    TStartup startup = RunStartup(app);
    if (startup.End != TStartupEnd::Running)
        return startup.End == TStartupEnd::Failed ? 1 : 0;
    QObject::connect(startup.Main.get(), &TmainFrm::Closed, &app, &QCoreApplication::quit);
    return app.exec();
}

// qnlxgl: the travel agency management system.
//
//   qnlxgl [-h|--help] [--version]   (and Qt's own options, -platform and the like)
//
// With QN_STARTUP_TIME set, the program prints on standard error how long it took from
// its start to showing the login dialog.
#include "app/Startup.h"
#include "app/UserData.h"
#include "app/main.h"
#include "data/Migrations.h"
#include "platform/AppPaths.h"
#include "platform/CommandLine.h"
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

void Usage(std::FILE *out)
{
    std::fputs(CommandLine::Text("用法: qnlxgl [选项]\n"
                                 "澜岳旅行社管理系统: 线路、团队、报名、客户、同行、咨询、投诉、员工、时刻表和服务名录。\n"
                                 "程序打开 cfg.ini 所选的数据库(安装的程序在 ~/.config/qnlxgl/),\n"
                                 "必要时先把数据库升级到本程序的结构,然后显示登录对话框。\n\n"
                                 "  -h, --help     显示本说明后退出\n"
                                 "      --version  显示版本后退出\n\n"
                                 "也接受 Qt 的选项(-platform 等)。数据库由 qnlxgl-db 建立。详见 man qnlxgl。\n",
                                 "Usage: qnlxgl [OPTION]\n"
                                 "The travel agency management system: routes, tour groups, sign-ups, customers,\n"
                                 "partners, consultations, complaints, employees, timetables and directories.\n"
                                 "It opens the database cfg.ini selects (~/.config/qnlxgl/ when installed),\n"
                                 "brings it up to the program's schema when needed, then shows the login.\n\n"
                                 "  -h, --help     print this help and exit\n"
                                 "      --version  print the version and exit\n\n"
                                 "Qt's own options (-platform and so on) are accepted too. qnlxgl-db makes the\n"
                                 "databases. See man qnlxgl.\n"),
               out);
}

// --help and --version are answered before the window system is reached, so they work
// without a display. -1: go on starting.
int AnswerCommandLine(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help") {
            Usage(stdout);
            return 0;
        }
        if (a == "--version") {
            std::fputs(qPrintable(CommandLine::VersionText("qnlxgl", Migrations::ProgramVersion())), stdout);
            return 0;
        }
    }
    return -1;
}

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
    if (const int answered = AnswerCommandLine(argc, argv); answered >= 0)
        return answered;
    TApplication app(argc, argv);
    // What Qt did not take as its own is no option of the program.
    if (app.arguments().size() > 1) {
        std::fprintf(stderr, "qnlxgl: %s '%s'\n", CommandLine::Text("未知的选项", "unknown option"),
                     qPrintable(app.arguments().at(1)));
        Usage(stderr);
        return 2;
    }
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

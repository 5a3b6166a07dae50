// What the X server gets: the title bars of the login dialog and the main window hold
// exactly their captions, and the splash is on the screen, hint line included, while a
// slow database server keeps the start-up waiting. The program runs on a virtual X
// server of its own (Xvfb), not on the offscreen platform of the other tests.
#include "TestDb.h"
#include "app/Product.h"
#include "app/Pub.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/main.h"
#include "data/Database.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "services/Configer.h"
#include "services/Login.h"
#include "ui/Application.h"
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TApplication &App()
{
    return *static_cast<TApplication *>(QCoreApplication::instance());
}

// The name the X server holds for a window, as a window manager reads it.
QString WindowName(QWidget *w)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), QString::number(w->winId())});
    if (!p.waitForFinished(10000))
        return QStringLiteral("<xdotool did not answer>");
    QString name = QString::fromUtf8(p.readAllStandardOutput());
    if (name.endsWith(u'\n'))
        name.chop(1);
    return name;
}

void WaitExposed(QWidget *w)
{
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(100);
}

void WriteConnStr(const QString &cs)
{
    TIniFile ini(ConfigFileName());
    ini.WriteInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 0);
    ini.WriteBytes(QStringLiteral("db"), QStringLiteral("ConnStr"), ScrambleText(cs));
}

// A database server that takes connections and never answers them: each is held for a
// while and then dropped.
class SilentServer {
public:
    explicit SilentServer(int holdMs)
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        listen(m_socket, 4);
        socklen_t len = sizeof addr;
        getsockname(m_socket, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this, holdMs] {
            for (int i = 0; i < 2 && !m_stop; ++i) {
                const int c = accept(m_socket, nullptr, nullptr);
                if (c < 0)
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                close(c);
            }
        });
    }
    ~SilentServer()
    {
        m_stop = true;
        shutdown(m_socket, SHUT_RDWR);
        close(m_socket);
        m_thread.join();
    }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Share of the pixels of two equally sized pictures that differ visibly.
double Mismatch(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 60)
                ++differ;
        }
    return double(differ) / (a.width() * a.height());
}

} // namespace

class TestScreen : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() { QFile::remove(ConfigFileName()); }
    void cleanupTestCase() { QFile::remove(ConfigFileName()); }

    void titleBarsHoldTheCaptions()
    {
        TestDb::Fresh(false);
        const QString cs = TestDb::ConnectionString();
        Db.SetConnected(false);
        WriteConnStr(cs);
        Modal::Script script;
        QString loginTitle;
        script.dialogHandlers << [&](QDialog *d) {
            d->show();
            WaitExposed(d);
            loginTitle = WindowName(d);
            static_cast<TLoginFrm *>(d)->OkBtn1Click();
            return d->result();
        };
        TStartup s = RunStartup(App());
        QCOMPARE(s.End, TStartupEnd::Running);
        QCOMPARE(loginTitle, QStringLiteral("登陆"));
        WaitExposed(s.Main.get());
        // The desktop opens maximized after the login, so the frame names it as an MDI frame does.
        QCOMPARE(WindowName(s.Main.get()), QStringLiteral("澜岳旅行社管理系统 - 网络版 1.01.130119 -  - [桌面]"));
        s.Main->close();
    }

    void splashIsOnTheScreenWhileConnecting()
    {
        SilentServer server(1500);
        WriteConnStr(QStringLiteral("Provider=SQLOLEDB.1;User ID=agency;Password=x;Initial Catalog=agency;"
                                    "Data Source=127.0.0.1,%1")
                         .arg(server.Port()));
        // The screen as it is while the start-up waits for the server.
        const QString shot = m_dir.filePath(QStringLiteral("connecting.png"));
        std::thread camera([shot] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            const QByteArray command = "import -window root " + QFile::encodeName(shot);
            if (std::system(command.constData()) != 0)
                std::fprintf(stderr, "import failed\n");
        });
        Modal::Script script; // the failure's message, then the dialog, which is cancelled
        QElapsedTimer clock;
        clock.start();
        TStartup s = RunStartup(App());
        camera.join();
        QCOMPARE(s.End, TStartupEnd::NoConnection);
        QVERIFY2(clock.elapsed() > 1000, "the server was not slow: the picture proves nothing");

        // What the splash looks like with the hint of that moment.
        TSplashFrm expected;
        expected.ShowHint(QStringLiteral("正在连接数据库,请稍候..."));
        const QImage want = expected.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage screen(shot);
        QVERIFY2(!screen.isNull(), "no screenshot");
        const QImage got = screen.copy(QRect(expected.pos(), expected.size())).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(Mismatch(got, want) < 0.01, qPrintable(QStringLiteral("%1% of the splash differs from its picture")
                                                             .arg(Mismatch(got, want) * 100, 0, 'f', 1)));
        // And the hint is there: the picture is not a plain face.
        QVERIFY(Mismatch(want, QImage(want.size(), QImage::Format_RGB32)) > 0.0);
    }
};

// Starts Xvfb on a free display, runs the tests on it and stops it.
int main(int argc, char *argv[])
{
    int fds[2];
    if (pipe(fds) != 0)
        return 2;
    const pid_t xvfb = fork();
    if (xvfb == 0) {
        // The display number comes back on the server's standard output.
        close(fds[0]);
        dup2(fds[1], 1);
        execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server writes the number and its line end in two writes, and dies when the
    // second meets a closed pipe: read up to the line end before closing.
    char buf[16] = {};
    ssize_t n = 0;
    while (n < ssize_t(sizeof buf) - 1 && !std::memchr(buf, '\n', size_t(n))) {
        const ssize_t got = read(fds[0], buf + n, sizeof buf - 1 - size_t(n));
        if (got <= 0)
            break;
        n += got;
    }
    close(fds[0]);
    if (n <= 0 || !std::memchr(buf, '\n', size_t(n))) {
        std::fprintf(stderr, "Xvfb did not start (package xvfb)\n");
        return 2;
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray(buf).trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int rc;
    {
        TApplication app(argc, argv);
        app.setQuitOnLastWindowClosed(false);
        TestScreen test;
        rc = QTest::qExec(&test, argc, argv);
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return rc;
}

#include "test_screen.moc"

/*
 * A fixed 386×271 frameless window centred on the primary screen. The picture fills the top, and a
 * silver hint line at y 207 lies over it. ShowOnScreen and ShowHint paint at once because the
 * start-up blocks the event loop while it connects.
 */
#include "app/Splash.h"
#include "platform/AppPaths.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>

TSplashFrm::TSplashFrm(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashFrm"));
    setFixedSize(386, 271);
    setStyleSheet(QStringLiteral("#SplashFrm { border: 1px solid #808080; }"));
    setAttribute(Qt::WA_StyledBackground);
    QFont font = this->font();
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(13);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1 = new QLabel(QStringLiteral("正在创建数据连接..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // With a translucent background the label shows the picture beneath it, so repainting the
    // label alone would not redraw its text cleanly.
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    QPalette silver = Label1->palette();
    silver.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    Label1->setPalette(silver);
    Label1->move(5, 207);
    // Placed at x 5 and 376 wide, which leaves 5 px on each side of the 386-pixel window.
    Label1->resize(376, 20);
    // Must run after both labels exist and after the fixed size is set, because it reads width()
    // and raises Label1.
    FormCreate();

    // Moves the window so its centre meets the screen's centre. Without a primary screen the
    // window stays where it was placed.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashFrm::FormCreate()
{
    const QString path = AppPaths::Resource(QStringLiteral("splash.jpg"));
    // With no picture the window shows only its background, border and hint.
    if (!QFileInfo::exists(path))
        return;
    const QPixmap picture(path);
    Image1->setPixmap(picture);
    Image1->setGeometry(0, 0, width(), picture.height());
    // Keeps the hint above the picture label so the hint text is not hidden behind the picture.
    Label1->raise();
}

void TSplashFrm::ShowOnScreen()
{
    show();
    raise();
    QElapsedTimer waited;
    waited.start();
    // Handles only non-input events, in 5 ms steps. After 2000 ms it stops waiting and paints
    // anyway, even if the window is still not exposed.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
    QGuiApplication::sync();
}

void TSplashFrm::ShowHint(const QString &text)
{
    // An empty text turns "请稍候..." into "请稍候....". Repeated calls add one dot each.
    Label1->setText(text.isEmpty() ? Label1->text() + u'.' : text);
    // The hint's background is the window's own: the window paints, not only the label.
    repaint();
    QGuiApplication::sync();
}

/*
 * Builds the desktop form: a canvas with three gradient bands, two title pictures, the exit and
 * web-site buttons, two pages of picture buttons and a hint label, with the reminder strip below
 * the canvas. Buttons come from DesktopButtons() and are kept in m_buttons by code. Clicks from
 * buttons and from the items of the two menus all go to ButtonClick. Hovering shows a button's hot
 * picture and hint, and leaving restores its normal picture and the welcome text. LayoutCanvas
 * places everything from the canvas size and runs again on every resize, while m_wide, read once
 * at construction, decides whether the top and bottom bands take room.
 */
#include "app/Desktop.h"
#include "platform/AppPaths.h"
#include "app/DesktopDefs.h"
#include "app/Project.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "screens/HintFraU.h"
#include "services/Configer.h"
#include "services/Operator.h"
#include "ui/Guard.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Width source set by SetDesktopScreenWidth; while empty, ScreenWidth asks the primary screen.
std::function<int()> g_screenWidth;
// Folder set by SetDesktopPictureDir; empty means DesktopPictureDir falls back to the resource
// folder "a".
QString g_pictureDir;

// Only the constructor reads this, to decide m_wide; 1024 is used when Qt reports no primary
// screen.
int ScreenWidth()
{
    if (g_screenWidth)
        return g_screenWidth();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

// The bands are plain gradients stretched across the desktop.
QPixmap Band(const QColor &top, const QColor &bottom, int height)
{
    // Eight pixels wide is enough because each band button has scaled contents and is stretched to
    // the canvas width by LayoutCanvas.
    QImage image(8, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    p.end();
    return QPixmap::fromImage(image);
}

// Pixel heights that LayoutCanvas uses to split the canvas: with a wide 700-pixel canvas the top
// band is 0–100, the page-button band 100–150, the pages 150–582 and the bottom band 582–700.
constexpr int kTopBand = 100, kPageBand = 50, kBottomBand = 118;
} // namespace

// Takes effect only for desktops built afterwards, since m_wide is read once in the constructor;
// an empty function restores the real screen.
void SetDesktopScreenWidth(std::function<int()> width)
{
    g_screenWidth = std::move(width);
}

QString DesktopPictureDir()
{
    return g_pictureDir.isEmpty() ? AppPaths::Resource(QStringLiteral("a")) : g_pictureDir;
}

void SetDesktopPictureDir(const QString &dir)
{
    // An empty dir restores the default folder.
    g_pictureDir = dir;
}

TDesktopFrm::TDesktopFrm()
{
    setObjectName(QStringLiteral("DesktopFrm"));
    setWindowTitle(QStringLiteral("桌面"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The canvas takes all the stretch, and HintFra1 is added under it later at a fixed height.
    Canvas = new QWidget(this);
    Canvas->setObjectName(QStringLiteral("Canvas"));
    // The filter reruns LayoutCanvas whenever the canvas alone changes size, for example when the
    // reminder strip is shown or hidden.
    Canvas->installEventFilter(this);
    column->addWidget(Canvas, 1);

    // Normal and hot pictures are the same image, so a band looks the same under the mouse; hover
    // is switched off for bands further down anyway.
    auto band = [this](const char *name, const QPixmap &picture) {
        auto *b = new TDesktopImgBtn(Canvas);
        b->setObjectName(QString::fromLatin1(name));
        b->setScaledContents(true);
        b->NormalPicture = b->HotPicture = picture;
        b->ShowPicture(false);
        return b;
    };
    Image6 = band("Image6", Band(QColor(0xe6, 0xf5, 0xf7), QColor(0xe6, 0xf5, 0xf7), kTopBand));
    Image1 = band("Image1", Band(QColor(0x4d, 0xa7, 0xb3), QColor(0x00, 0x6f, 0x7c), kPageBand));
    imgBtm1 = band("imgBtm1", Band(QColor(0xe3, 0xf2, 0xf4), QColor(0xc5, 0xe4, 0xe8), kBottomBand));
    imgSystemTitle1 = new TDesktopImgBtn(Canvas);
    imgSystemTitle1->setObjectName(QStringLiteral("imgSystemTitle1"));
    imgTitle2 = new TDesktopImgBtn(Canvas);
    imgTitle2->setObjectName(QStringLiteral("imgTitle2"));
    // Same 105×100 size that DesktopPictureDefs gives titles 901 and 902.
    imgTitle2->resize(105, 100);

    pnlQianTai1 = new TDesktopPanel(Canvas);
    pnlQianTai1->setObjectName(QStringLiteral("pnlQianTai1"));
    // Filtered so that entering the front-desk page moves the focus to Edit1.
    pnlQianTai1->installEventFilter(this);
    pnlHangYe1 = new TDesktopPanel(Canvas);
    pnlHangYe1->setObjectName(QStringLiteral("pnlHangYe1"));

    lblHint1 = new QLabel(Canvas);
    lblHint1->setObjectName(QStringLiteral("lblHint1"));
    QPalette teal = lblHint1->palette();
    teal.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    lblHint1->setPalette(teal);
    lblHint1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Edit1 = new QLineEdit(Canvas);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Zero-sized, so it is not seen but can still take the focus that eventFilter gives it.
    Edit1->setGeometry(0, 0, 0, 0);

    // m_buttons must be filled before anything below calls Button(); each button's parent follows
    // its page in MakeButton.
    for (const TDesktopButtonDef &def : DesktopButtons())
        m_buttons.insert(QString::fromLatin1(def.Code), MakeButton(def));

    // The two menus merge into the main window's menu bar while the desktop is current.
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->hide();
    BizMenu1 = new QMenu(this);
    RefMenu1 = new QMenu(this);
    QMenu *menus[] = {BizMenu1, RefMenu1};
    // Reads exactly the first two entries of DesktopMenus(), pairing them in order with BizMenu1
    // and RefMenu1.
    for (int i = 0; i < 2; ++i) {
        const TDesktopMenuDef &def = DesktopMenus()[i];
        menus[i]->setObjectName(QString::fromLatin1(def.Name));
        menus[i]->setTitle(QString::fromUtf8(def.Caption));
        for (const auto &[caption, code] : def.Items) {
            // A null caption marks a separator and has no code.
            if (!caption) {
                menus[i]->addSeparator();
                continue;
            }
            QAction *item = menus[i]->addAction(QString::fromUtf8(caption));
            const QString c = QString::fromLatin1(code);
            // For example, code "101" gives the action name "mi101".
            item->setObjectName(QStringLiteral("mi") + c);
            // The item runs the same ButtonClick as the button with that code, so its right check
            // and navigation entry match.
            connect(item, &QAction::triggered, this, Guard(this, [this, c] { ButtonClick(c); }));
        }
        MainMenu1->addMenu(menus[i]);
    }

    // Creation: hints through the pages, the screen-width rule, the reminder strip, one
    // activation, the pictures, the greeting hints, the front-desk page.
    pnlQianTai1->OnHint = pnlHangYe1->OnHint = [this](const QString &text) { ShowHintText(text); };
    // Strictly greater: an 800-pixel screen counts as narrow.
    m_wide = ScreenWidth() > 800;
    // On a narrow screen the bands, titles, exit and web buttons are hidden, while Image1 and the
    // page buttons stay visible.
    for (QWidget *w : {static_cast<QWidget *>(Image6), static_cast<QWidget *>(imgSystemTitle1),
                       static_cast<QWidget *>(Button(QStringLiteral("001"))), static_cast<QWidget *>(imgBtm1),
                       static_cast<QWidget *>(lblHint1), static_cast<QWidget *>(Button(QStringLiteral("002"))),
                       static_cast<QWidget *>(imgTitle2)})
        w->setVisible(m_wide);
    HintFra1 = new THintFra(this);
    HintFra1->setFixedHeight(60);
    column->addWidget(HintFra1);
    // Called once here so the strip's visibility is right from the start; HintFra1 must already
    // exist.
    Activated();

    // Three-digit codes compare as strings in numeric order, so this pass loads 301–312, 001, 002,
    // 003 and 005, and 101–110 load after the hints are set.
    for (const TDesktopButtonDef &def : DesktopButtons())
        if (QLatin1String(def.Code) < QLatin1String("101") || QLatin1String(def.Code) > QLatin1String("110"))
            LoadButtonPictures(QString::fromLatin1(def.Code));
    // In the shown table only 101–110 have a hint; the desktop-level hints are set below.
    for (const TDesktopButtonDef &def : DesktopButtons())
        if (def.Hint)
            Button(QString::fromLatin1(def.Code))->HintText = QString::fromUtf8(def.Hint);
    for (const TDesktopButtonDef &def : DesktopButtons())
        if (QLatin1String(def.Code) >= QLatin1String("101") && QLatin1String(def.Code) <= QLatin1String("110"))
            LoadButtonPictures(QString::fromLatin1(def.Code));
    // The "\r\n" pairs are removed by ShowHintText, leaving the title, a blank line and the
    // description.
    Button(QStringLiteral("001"))->HintText = QStringLiteral("退出\r\n\r\n关闭并返回上一个界面");
    Button(QStringLiteral("002"))->HintText = QStringLiteral("%1, 您好!\r\n\r\n欢迎您访问官方网站%2")
                                                  .arg(CurrentOperator.LoginId, WebSiteUrl());
    // These pictures ignore the mouse, because the MouseEnter and MouseLeave handlers return early
    // when HoverEnabled is false.
    for (TDesktopImgBtn *b : {Image6, Image1, imgBtm1, imgSystemTitle1, imgTitle2})
        b->HoverEnabled = false;
    LoadTitle(imgSystemTitle1, QStringLiteral("900"));
    // Falls back to 330×100, the size DesktopPictureDefs gives picture 900, when the title could
    // not be loaded.
    imgSystemTitle1->resize(imgSystemTitle1->NormalPicture.isNull() ? QSize(330, 100)
                                                                     : imgSystemTitle1->NormalPicture.size());
    ShowHintText(WelcomeText());
    Button(QStringLiteral("003"))->ShowPicture(true);
    // ShowPage(true) marks button 003 as current, disables its hover and loads title 901.
    imgBtnQT1Click();
    // The first layout is run by hand; later ones follow resize events.
    LayoutCanvas();
}

TDesktopImgBtn *TDesktopFrm::MakeButton(const TDesktopButtonDef &def)
{
    // Desktop-level buttons sit on the canvas, so their def geometry is only a start that
    // LayoutCanvas overrides.
    QWidget *parent = def.Page == TDesktopPage::QianTai  ? static_cast<QWidget *>(pnlQianTai1)
                      : def.Page == TDesktopPage::HangYe ? static_cast<QWidget *>(pnlHangYe1)
                                                         : Canvas;
    auto *b = new TDesktopImgBtn(parent);
    b->setObjectName(QString::fromLatin1(def.Name));
    b->setGeometry(def.Geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setAccessibleName(QString::fromUtf8(def.Caption));
    const QString code = QString::fromLatin1(def.Code);
    // Null for canvas buttons, whose hints go straight to ShowHintText.
    auto *panel = qobject_cast<TDesktopPanel *>(parent);
    connect(b, &TqnImgBtn::Click, this, Guard(this, [this, code] { ButtonClick(code); }));
    connect(b, &TqnImgBtn::MouseEnter, this, Guard(this, [this, b, panel] {
                // False for the current page button and for the bands, so neither the picture nor
                // the hint changes.
                if (!b->HoverEnabled)
                    return;
                b->ShowPicture(true);
                if (panel && panel->OnHint)
                    panel->OnHint(b->HintText);
                else
                    ShowHintText(b->HintText);
            }));
    connect(b, &TqnImgBtn::MouseLeave, this, Guard(this, [this, b] {
                if (!b->HoverEnabled)
                    return;
                b->ShowPicture(false);
                // Leaving always restores the welcome text, not the hint shown before.
                ShowHintText(WelcomeText());
            }));
    return b;
}

TDesktopImgBtn *TDesktopFrm::Button(const QString &code) const
{
    // Returns null for an unknown code; LayoutCanvas, ShowPage and the constructor use 001, 002,
    // 003 and 005 without checking, so the table must keep them.
    return m_buttons.value(code);
}

QList<QMenu *> TDesktopFrm::Menus() const
{
    return {BizMenu1, RefMenu1};
}

QString TDesktopFrm::WelcomeText() const
{
    // Reads LoginId when called, so the text follows the current operator.
    return QStringLiteral("%1: 您好! 欢迎您使用本系统.").arg(CurrentOperator.LoginId);
}

void TDesktopFrm::LoadPicture(TDesktopImgBtn *button, const QString &name)
{
    // The name has no extension added; "900", for example, is read as the file "900" in the
    // picture folder.
    const QString path = DesktopPictureDir() + u'/' + name;
    QImageReader reader(path);
    QImage image;
    // Checked before reading so that a missing file gives a "not found" message with a
    // native-style path instead of the reader's error.
    if (!QFileInfo::exists(path))
        throw Exception(QStringLiteral("找不到文件 \"%1\"").arg(QDir::toNativeSeparators(path)));
    if (!reader.read(&image))
        throw Exception(reader.errorString());
    // Both states get the same image, so a title does not change under the mouse; failures leave
    // the button unchanged and throw to the caller.
    button->NormalPicture = button->HotPicture = QPixmap::fromImage(image);
    button->ShowPicture(false);
}

void TDesktopFrm::LoadButtonPictures(const QString &code)
{
    TDesktopImgBtn *b = Button(code);
    // Reads code + "B" into the hot picture and code + "A" into the normal one, for example "101B"
    // and "101A".
    const QString dir = DesktopPictureDir() + u'/';
    try {
        QImage hot, normal;
        // The B file is tried first, so if it is missing, A is never read.
        for (auto [suffix, image] : {std::pair{u'B', &hot}, std::pair{u'A', &normal}}) {
            const QString path = dir + code + suffix;
            if (!QFileInfo::exists(path))
                throw Exception(QStringLiteral("找不到文件 \"%1\"").arg(path));
            QImageReader reader(path);
            if (!reader.read(image))
                throw Exception(reader.errorString());
        }
        // Both files are read before either picture is assigned, so a failure on either one leaves
        // the button's pictures as they were and only shows a message prefixed with the code.
        b->HotPicture = QPixmap::fromImage(hot);
        b->NormalPicture = QPixmap::fromImage(normal);
        b->ShowPicture(false);
    } catch (const Exception &e) {
        Modal::Message(this, Modal::Icon::NoIcon, Modal::AppTitle(), code + u':' + e.Message());
    }
}

void TDesktopFrm::ShowHintText(const QString &text)
{
    // adjustSize fits the label to the new text; its vertical place is set by LayoutCanvas from
    // its height at that time.
    lblHint1->setText(QString(text).remove(u'\r'));
    lblHint1->adjustSize();
}

void TDesktopFrm::ShowPage(bool qianTai)
{
    TDesktopImgBtn *on = Button(qianTai ? QStringLiteral("003") : QStringLiteral("005"));
    TDesktopImgBtn *off = Button(qianTai ? QStringLiteral("005") : QStringLiteral("003"));
    TDesktopPanel *shown = qianTai ? pnlQianTai1 : pnlHangYe1;
    (qianTai ? pnlHangYe1 : pnlQianTai1)->hide();
    // The page being left gets its hover back and its normal picture.
    off->HoverEnabled = true;
    off->ShowPicture(false);
    shown->show();
    shown->raise();
    // The pressed page button keeps its hot picture as the mark of the current page.
    on->HoverEnabled = false;
    on->ShowPicture(true);
    LoadTitle(imgTitle2, qianTai ? QStringLiteral("901") : QStringLiteral("902"));
}

void TDesktopFrm::LoadTitle(TDesktopImgBtn *button, const QString &name)
{
    try {
        LoadPicture(button, name);
    } catch (const Exception &e) {
        Modal::Message(this, Modal::Icon::NoIcon, Modal::AppTitle(), name + u':' + e.Message());
    }
}

void TDesktopFrm::imgBtnQT1Click()
{
    ShowPage(true);
}

void TDesktopFrm::imgBtnHY1Click()
{
    ShowPage(false);
}

void TDesktopFrm::ButtonClick(const QString &code)
{
    // Exit closes the window that holds the MDI area, and does nothing when MainMdiArea returns
    // null.
    if (code == QLatin1String("001")) {
        if (QMdiArea *area = MainMdiArea())
            area->window()->close();
        return;
    }
    if (code == QLatin1String("002"))
        return TProject::VisitWebSite();
    if (code == QLatin1String("003"))
        return imgBtnQT1Click();
    if (code == QLatin1String("005"))
        return imgBtnHY1Click();
    // Codes 001–005 are handled above, so this covers the page buttons and menu items; an unknown
    // code does nothing.
    const TDesktopButtonDef *def = DesktopButton(code);
    if (!def)
        return;
    // Right 0 skips the check; 105, for example, checks right 34 before its screen opens.
    if (def->Right)
        CurrentOperator.CheckRight(def->Right);
    // A null Target, or one that returns null, opens nothing.
    const TFormClass *cls = def->Target ? def->Target() : nullptr;
    if (!cls)
        return;
    TBasicFrm *form = ShowMdiChild(cls);
    // Only entries with Register set are added; 103 and 104 open without a navigation entry.
    if (def->Register)
        AddToNavList(form);
}

void TDesktopFrm::Activated()
{
    TBasicFrm::Activated();
    // The hints are refreshed on each activation, and the strip hides when there are none, which
    // resizes the canvas through the filter.
    HintFra1->RefreshHints();
    HintFra1->setVisible(HintFra1->HasHints());
}

void TDesktopFrm::resizeEvent(QResizeEvent *event)
{
    TBasicFrm::resizeEvent(event);
    // LayoutCanvas recomputes every position from the current sizes, so also running it from the
    // canvas filter gives the same result.
    LayoutCanvas();
}

bool TDesktopFrm::eventFilter(QObject *watched, QEvent *event)
{
    // The canvas can change size without the form doing so, when HintFra1 is shown or hidden.
    if (watched == Canvas && event->type() == QEvent::Resize)
        LayoutCanvas();
    if (watched == pnlQianTai1 && event->type() == QEvent::Enter)
        Edit1->setFocus();
    // Events are always passed on, never swallowed.
    return TBasicFrm::eventFilter(watched, event);
}

void TDesktopFrm::LayoutCanvas()
{
    const int w = Canvas->width(), h = Canvas->height();
    const int bandTop = m_wide ? kTopBand : 0;
    // A wide 1000×700 canvas puts the exit button at x 889, the page buttons at y 100, the pages
    // at 150–582 and the web button at (800, 593); when narrow, the pages start at y 50 and reach
    // the bottom.
    const int pagesBottom = m_wide ? h - kBottomBand : h;
    // Positioned even when hidden on a narrow screen.
    Image6->setGeometry(0, 0, w, kTopBand);
    imgSystemTitle1->move(0, 0);
    // imgTitle2 follows the system title, whose width is either its picture's or 330.
    imgTitle2->move(imgSystemTitle1->width(), 0);
    TDesktopImgBtn *exit = Button(QStringLiteral("001"));
    exit->move(w - exit->width() - 50, 0);
    Image1->setGeometry(0, bandTop, w, kPageBand);
    for (const char *code : {"003", "005"}) {
        TDesktopImgBtn *b = Button(QString::fromLatin1(code));
        // Keeps the x from the table (56 and 184) and only sets the y; raise keeps the buttons
        // above Image1.
        b->move(b->x(), bandTop);
        b->raise();
    }
    // qMax stops a negative height: a wide canvas 200 high gives 82 − 100 − 50 = −68, so the pages
    // get height 0.
    const QRect pages(0, bandTop + kPageBand, w, qMax(0, pagesBottom - bandTop - kPageBand));
    pnlQianTai1->setGeometry(pages);
    pnlHangYe1->setGeometry(pages);
    imgBtm1->setGeometry(0, pagesBottom, w, kBottomBand);
    // Centred on the bottom band: y = pagesBottom + 59 − half the label's height.
    lblHint1->move(65, pagesBottom + kBottomBand / 2 - lblHint1->height() / 2);
    TDesktopImgBtn *log = Button(QStringLiteral("002"));
    // 50 pixels in from the right and bottom edges, over the bottom band.
    log->move(w - log->width() - 50, h - log->height() - 50);
    log->raise();
    // Raised last so the hint stays above the bottom band and the web button.
    lblHint1->raise();
}

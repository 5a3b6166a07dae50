/*
 * Helpers that the preview and designer windows use while they build themselves: MakeToolBar makes
 * the bar, Command makes a pictured action, DropDown puts a menu button on the bar, and FitScreen
 * sizes the window. Command adds its action to the owner widget rather than to a bar.
 */
#include "reports/ReportWindow.h"
#include "ui/Guard.h"
#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace ReportWindow {

QToolBar *MakeToolBar(QWidget *owner)
{
    auto *bar = new QToolBar(owner);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

QAction *Command(QWidget *owner, const char *name, const QString &text, const TGlyph &glyph, const QKeySequence &key,
                 std::function<void()> run)
{
    auto *a = new QAction(QIcon(GlyphPicture(16, glyph)), text, owner);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    // The owner is the connection context, so the connection ends with the owner; adding the
    // action to the owner keeps its shortcut active anywhere in that window.
    QObject::connect(a, &QAction::triggered, owner, Guard(owner, std::move(run)));
    owner->addAction(a);
    return a;
}

QMenu *DropDown(QToolBar *bar, const char *name, const QString &text, const TGlyph &glyph, QToolButton **button)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setIcon(GlyphPicture(16, glyph));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup opens the menu on any click, so the button has no separate action of its own;
    // the menu is the button's child and is deleted with it.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setFocusPolicy(Qt::NoFocus); // as the toolbar's own buttons
    auto *menu = new QMenu(b);
    b->setMenu(menu);
    bar->addWidget(b);
    if (button)
        *button = b;
    return menu;
}

void FitScreen(QWidget *window, int maxWidth, int widthPercent, QSize fallback)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize avail = screen->availableSize();
        // With 1920×1040 available, widthPercent 80 and maxWidth 1400, the width is min(1400,
        // 1536) = 1400 and the height is 1040 × 9 / 10 = 936.
        window->resize(std::min(maxWidth, avail.width() * widthPercent / 100), avail.height() * 9 / 10);
    } else {
        window->resize(fallback);
    }
}

} // namespace ReportWindow

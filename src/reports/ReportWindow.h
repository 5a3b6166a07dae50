#pragma once
// What the preview and the designer windows share: a toolbar of picture-and-caption
// commands, drop-down buttons on it, and a size that fits the screen.
#include "app/Pictures.h"
#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QSize>
#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace ReportWindow {

// The colours of the command pictures.
inline const QColor Blue{0x1f, 0x6f, 0xb2}, Green{0x2e, 0x7d, 0x32}, Grey{0x60, 0x7d, 0x8b}, Red{0xc6, 0x28, 0x28},
    Orange{0xef, 0x6c, 0x00};

QToolBar *MakeToolBar(QWidget *owner);
// A command of owner, run guarded; its shortcut, when it has one, works in the whole window.
QAction *Command(QWidget *owner, const char *name, const QString &text, const TGlyph &glyph, const QKeySequence &key,
                 std::function<void()> run);
// A button on the toolbar that drops down a menu; the caller fills the menu.
QMenu *DropDown(QToolBar *bar, const char *name, const QString &text, const TGlyph &glyph, QToolButton **button);
// At most maxWidth wide (and at most widthPercent of the screen), nine tenths of the
// screen high; fallback without a screen.
void FitScreen(QWidget *window, int maxWidth, int widthPercent, QSize fallback);

} // namespace ReportWindow

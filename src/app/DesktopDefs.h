#pragma once
// The desktop as data: its picture buttons (code, name, place, hint, what they open)
// and the pictures the build draws for them into the folder "a" beside the executable.
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

struct TFormClass;

enum class TDesktopPage { Desktop, QianTai, HangYe };

struct TDesktopButtonDef {
    const char *Code;     // picture files Code + "A" (normal) and Code + "B" (mouse over)
    const char *Name;     // objectName
    TDesktopPage Page;
    QRect Geometry;       // in its page (desktop-level buttons are placed on resize)
    const char *Hint;     // "title\r\n\r\ndescription"; null: none
    const char *Caption;  // drawn on the picture
    const char *Glyph;    // one character drawn large on the tile
    QColor Colour;
    int Right = 0;        // checked (aborting) before opening; 0: none
    bool Register = false; // AddToNavList after opening
    const TFormClass *(*Target)() = nullptr; // the screen opened
};

// In loading order: 301 to 312, 001, 002, 003, 005, then 101 to 110.
const QList<TDesktopButtonDef> &DesktopButtons();
const TDesktopButtonDef *DesktopButton(const QString &code);

// The desktop's two merged menus; an item names the button whose command it runs.
struct TDesktopMenuDef {
    const char *Name;
    const char *Caption;
    QList<QPair<const char *, const char *>> Items; // (caption, button code); null caption: separator
};
const QList<TDesktopMenuDef> &DesktopMenus();

// One picture file of the folder "a".
struct TDesktopPictureDef {
    QString FileName;
    QSize Size;
    QString Caption;
    QString Glyph;
    QColor Colour;
    bool Hot = false;   // the lighter mouse-over variant
    bool Title = false; // a title picture (900, 901, 902): text on the band colour
    // What the picture stands on: its corners take this colour (white: the pages).
    QColor Background = Qt::white;
};
QList<TDesktopPictureDef> DesktopPictureDefs();
// Draws one picture as the build writes it.
QImage DrawDesktopPicture(const TDesktopPictureDef &def);

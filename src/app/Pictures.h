#pragma once
// The program's small pictures, drawn once at start-up: a rounded coloured tile with one
// white glyph. A picture list is addressed by number, as the screens refer to them.
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

using TImageList = QList<QPixmap>;

struct TGlyph {
    const char *Text; // UTF-8; empty for a blank picture
    QColor Colour;
};

QPixmap GlyphPicture(int size, const TGlyph &glyph);
TImageList GlyphPictures(int size, const QList<TGlyph> &glyphs);

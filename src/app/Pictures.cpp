/*
 * Draws each picture as a rounded tile in the glyph's colour with the text centred in white, and
 * builds lists whose index is the glyph's position in the input.
 */
#include "app/Pictures.h"
#include <QFont>
#include <QPainter>

QPixmap GlyphPicture(int size, const TGlyph &glyph)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    const QString text = QString::fromUtf8(glyph.Text);
    // A blank glyph still yields a transparent picture of full size, so the numbering of a list
    // stays intact.
    if (text.isEmpty())
        return picture;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Example at 32 px: margin 2, tile 28×28, corner radius about 5.3, font 18 px bold. At 16 px:
    // margin 0.5 and font 12 px, not bold.
    const qreal margin = size >= 32 ? 2 : 0.5;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    p.setPen(Qt::NoPen);
    p.setBrush(glyph.Colour);
    p.drawRoundedRect(tile, size / 6.0, size / 6.0);
    // Families are tried in order until one that can draw the CJK glyph is found.
    QFont font({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimSun")});
    font.setPixelSize(size >= 32 ? size * 9 / 16 : size * 3 / 4);
    font.setBold(size >= 32);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(tile, Qt::AlignCenter, text);
    return picture;
}

TImageList GlyphPictures(int size, const QList<TGlyph> &glyphs)
{
    TImageList list;
    for (const TGlyph &g : glyphs)
        list << GlyphPicture(size, g);
    return list;
}

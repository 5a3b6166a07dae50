// Draws the desktop's pictures into a folder (the build's "a" beside the executable):
// a rounded tile with a glyph and the Chinese caption per button, a lighter variant for
// the mouse-over picture, and the three title pictures. JPEG files without extension.
#include "app/DesktopDefs.h"
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qnlxgl-pictures <folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "qnlxgl-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const TDesktopPictureDef &def : DesktopPictureDefs()) {
        const QString path = dir + u'/' + def.FileName;
        if (!DrawDesktopPicture(def).save(path, "JPG", 92)) {
            std::fprintf(stderr, "qnlxgl-pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

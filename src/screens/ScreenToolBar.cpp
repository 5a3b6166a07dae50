/*
 * Adds one named command to a screen toolbar, owned by the given object. It sets the icon only
 * when the shared image list exists and holds that index.
 */
#include "screens/ScreenToolBar.h"
#include "app/Pub.h"
#include <QAction>
#include <QToolBar>

QAction *AddScreenCommand(QToolBar *bar, QObject *owner, const char *name, const char *caption, int image)
{
    auto *a = new QAction(QString::fromUtf8(caption), owner);
    a->setObjectName(QLatin1String(name));
    if (PubFrm && image < PubFrm->ImageList16.size())
        a->setIcon(PubFrm->ImageList16[image]);
    bar->addAction(a);
    if (QWidget *b = bar->widgetForAction(a)) {
        b->setObjectName(QLatin1String(name) + QStringLiteral("Button"));
        b->setFixedSize(43, 35);
    }
    return a;
}

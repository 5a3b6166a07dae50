/*
 * Turns the label's mouse events into Click, MouseEnter and MouseLeave signals and shows whichever
 * of its two pictures the host asks for.
 */
#include "ui/UI.h"
#include <QMouseEvent>

TqnImgBtn::TqnImgBtn(QWidget *parent) : QLabel(parent) {}

void TqnImgBtn::ShowPicture(bool hot)
{
    setPixmap(hot ? HotPicture : NormalPicture);
}

void TqnImgBtn::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the button and released outside it emits no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    QLabel::mouseReleaseEvent(event);
}

void TqnImgBtn::enterEvent(QEnterEvent *event)
{
    Q_EMIT MouseEnter();
    QLabel::enterEvent(event);
}

void TqnImgBtn::leaveEvent(QEvent *event)
{
    Q_EMIT MouseLeave();
    QLabel::leaveEvent(event);
}

#pragma once
// The image buttons of the desktop: two pictures the hosting form swaps as the mouse
// comes and goes; the button itself only reports the mouse.
#include <QLabel>
#include <QPixmap>

class TqnImgBtn : public QLabel {
    Q_OBJECT
public:
    explicit TqnImgBtn(QWidget *parent = nullptr);

    QPixmap HotPicture;
    QPixmap NormalPicture;
    bool HoverEnabled = true;

    // Shows the hot or the normal picture.
    void ShowPicture(bool hot);

Q_SIGNALS:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

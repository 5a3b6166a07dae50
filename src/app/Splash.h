#pragma once
// The splash window shown while the start-up connects to the database: the picture
// splash.jpg from the executable's folder (when there is one) and a hint line.
#include <QWidget>

class QLabel;

class TSplashFrm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashFrm(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;

    // Shows the window and waits (at most two seconds) until the window system has
    // exposed it, then paints it: the start-up runs no message loop while it connects,
    // so a picture not drawn now would stay blank until the connection is over.
    void ShowOnScreen();
    // A text replaces the hint; an empty text appends one progress dot. The window is
    // repainted at once and the picture handed to the window system.
    void ShowHint(const QString &text);

private:
    void FormCreate();
};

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

    // A text replaces the hint; an empty text appends one progress dot. The label is
    // repainted at once: the start-up runs no message loop meanwhile.
    void ShowHint(const QString &text);

private:
    void FormCreate();
};

#pragma once
// The desktop: the screen every login opens. Two pages of picture buttons that open the
// business screens, a hint line describing the button under the mouse, an exit button,
// a button to the maker's web site and the birthday reminder strip along the bottom.
#include "ui/BasicUnit.h"
#include "ui/UI.h"
#include <QMap>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class THintFra;
struct TDesktopButtonDef;

// The screen width the desktop lays itself out for; tests set one (an empty function
// restores the real screen's).
void SetDesktopScreenWidth(std::function<int()> width);
// The folder of the desktop's pictures: "a" beside the executable unless a test sets one.
QString DesktopPictureDir();
void SetDesktopPictureDir(const QString &dir);

// Every picture of the desktop.
class TDesktopImgBtn : public TqnImgBtn {
    Q_OBJECT
public:
    using TqnImgBtn::TqnImgBtn;
    QString HintText;
};

// A page of buttons; its buttons report their hints through OnHint.
class TDesktopPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void(const QString &)> OnHint;
};

class TDesktopFrm : public TBasicFrm {
    Q_OBJECT
public:
    TDesktopFrm();

    QWidget *Canvas;
    TDesktopImgBtn *Image6;    // top band
    TDesktopImgBtn *Image1;    // second band
    TDesktopImgBtn *imgBtm1;   // bottom band
    TDesktopImgBtn *imgSystemTitle1;
    TDesktopImgBtn *imgTitle2;
    TDesktopPanel *pnlQianTai1;
    TDesktopPanel *pnlHangYe1;
    QLabel *lblHint1;
    QLineEdit *Edit1;
    THintFra *HintFra1;
    QMenuBar *MainMenu1;
    QMenu *BizMenu1;
    QMenu *RefMenu1;

    // The picture button of a code ("101"); null when there is none.
    TDesktopImgBtn *Button(const QString &code) const;
    // Runs the command of a button: the right, the screen, its navigation entry.
    void ButtonClick(const QString &code);
    void ShowHintText(const QString &text);
    // The two page buttons.
    void imgBtnQT1Click();
    void imgBtnHY1Click();
    // Whether the bands, titles, exit and web buttons are shown (screen wider than 800).
    bool Wide() const { return m_wide; }
    QList<QMenu *> Menus() const;

protected:
    void Activated() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDesktopImgBtn *MakeButton(const TDesktopButtonDef &def);
    void LoadButtonPictures(const QString &code);
    void LoadPicture(TDesktopImgBtn *button, const QString &name);
    // A single picture; a failure is shown with the picture's name.
    void LoadTitle(TDesktopImgBtn *button, const QString &name);
    void ShowPage(bool qianTai);
    void LayoutCanvas();
    QString WelcomeText() const;
    QMap<QString, TDesktopImgBtn *> m_buttons;
    bool m_wide = true;
};

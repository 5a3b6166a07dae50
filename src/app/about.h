#pragma once
// The about box: the product's name, version and code, where it is installed, which
// database it uses, and the maker's addresses.
#include "ui/a.h"

class QLabel;

// The mail address of a new message with a subject.
QUrl MailUrl(const QString &address, const QString &subject);

class TaboutFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TaboutFrm(QWidget *parent = nullptr);

    QLabel *Image2;
    QLabel *LblProductName1;
    QLabel *LblVersion1;
    QLabel *LblProductCode1;
    QLabel *lblExePath1;
    QLabel *lblDatabase1;
    QLabel *Label7;
    QLabel *Label10;
    QLabel *Label12;
    QPushButton *OkBtn1;
    QPushButton *Button1;

    void FormCreate();
    void lblExePath1Click();
    void Label7Click();
    void Label10Click();
    void Label12Click();
    void Button1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The help menu's about command: the box, shown modally.
void ShowAboutBox(QWidget *owner);

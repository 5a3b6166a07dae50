#pragma once
// The modal information window base: Close and Help at the bottom right; Esc closes.
#include "ui/a.h"

class TAInfoDlgFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TAInfoDlgFrm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QWidget *Client;
    QFrame *BgBevel1;
    QPushButton *CloseBtn1;
    QPushButton *HelpBtn1;

public Q_SLOTS:
    virtual void CloseBtn1Click();
    virtual void HelpBtn1Click();
};

#pragma once
// The modal dialog base: OK, Cancel and Help at the bottom right; Esc presses Cancel.
#include "ui/a.h"

class QGridLayout;
class QLabel;

class TADlgFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TADlgFrm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The area above the button band where a dialog puts its controls.
    QWidget *Client;
    QFrame *BgBevel1;
    QPushButton *OkBtn1;
    QPushButton *CancelBtn1;
    QPushButton *HelpBtn1;

public Q_SLOTS:
    // Dialogs that validate override OkBtn1Click and close only when the input is good.
    virtual void OkBtn1Click();
    virtual void CancelBtn1Click();
    virtual void HelpBtn1Click();
};

// One "caption: control" row of a dialog's grid: the label in column 0, the control in
// column 1 at the given width (-1: the layout's). With buddy, the label's accelerator
// focuses the control. Returns the label.
QLabel *AddFieldRow(QGridLayout *grid, const QString &caption, QWidget *control, int width = -1, bool buddy = false);

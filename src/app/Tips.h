#pragma once
// The tip-of-the-day dialog: a random tip of the list its caller fills, and the check
// box that stores whether the tips are offered at start.
#include "ui/a.h"
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

// Picks the tip shown; tests replace it (an empty function restores the random pick).
void SetTipPicker(std::function<int(int count)> picker);

class TTipsFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TTipsFrm(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QPlainTextEdit *Memo1;
    QPushButton *Button1;
    QPushButton *Button2;
    QCheckBox *CheckBox1;
    QPushButton *CloseBtn1;
    QPushButton *HelpBtn1;

    void AddTip(const QString &text);
    const QStringList &Tips() const { return m_tips; }
    // Shows one tip of the list at random, on the memo's third line.
    void ShowRandomTip();
    void CheckBox1Click();
    void CloseBtn1Click();
    void HelpBtn1Click();

private:
    QStringList m_tips;
};

// The help menu's command: the dialog with these tips, one shown, modal.
void ShowTips(QWidget *owner, const QStringList &tips);

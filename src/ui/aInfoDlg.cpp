/*
 * Builds the information window: Close and Help in TaFrm's button band, centred on the main
 * window, with Close as the Esc button and no OK button for Ctrl+Enter.
 */
#include "ui/Guard.h"
#include "ui/aInfoDlg.h"

TAInfoDlgFrm::TAInfoDlgFrm(QWidget *parent, Qt::WindowFlags flags)
    : TaFrm(parent, flags)
{
    const ButtonBand band = BuildButtonBand({{QStringLiteral("CloseBtn1"), QStringLiteral("关闭")},
                                             {QStringLiteral("HelpBtn1"), QStringLiteral("帮助")}},
                                            QStringLiteral("CloseBtn1"));
    Client = band.Client;
    BgBevel1 = band.Bevel;
    CloseBtn1 = band.Buttons[0];
    HelpBtn1 = band.Buttons[1];
    connect(CloseBtn1, &QPushButton::clicked, this, Guard(this, [this] { CloseBtn1Click(); }));
    connect(HelpBtn1, &QPushButton::clicked, this, Guard(this, [this] { HelpBtn1Click(); }));
    SetFixedFrame(true);
    SetPosition(TPosition::poMainFormCenter);
    resize(469, 265);
}

void TAInfoDlgFrm::CloseBtn1Click()
{
    // Closing reports Rejected, as there is nothing to accept.
    done(QDialog::Rejected);
}

void TAInfoDlgFrm::HelpBtn1Click()
{
    ShowHelp();
}

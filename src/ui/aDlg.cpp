/*
 * Builds the standard modal dialog on TaFrm's button band and routes its three buttons to
 * overridable slots; AddFieldRow fills a two-column grid one labelled row at a time.
 */
#include "ui/Guard.h"
#include "ui/aDlg.h"
#include <QGridLayout>
#include <QLabel>

TADlgFrm::TADlgFrm(QWidget *parent, Qt::WindowFlags flags) : TaFrm(parent, flags)
{
    const ButtonBand band = BuildButtonBand({{QStringLiteral("OkBtn1"), QStringLiteral("确定(&O)")},
                                             {QStringLiteral("CancelBtn1"), QStringLiteral("取消")},
                                             {QStringLiteral("HelpBtn1"), QStringLiteral("帮助")}},
                                            QStringLiteral("CancelBtn1"));
    Client = band.Client;
    BgBevel1 = band.Bevel;
    // These indexes follow the order of the list passed to BuildButtonBand just above, so the two
    // must change together.
    OkBtn1 = band.Buttons[0];
    CancelBtn1 = band.Buttons[1];
    HelpBtn1 = band.Buttons[2];
    connect(OkBtn1, &QPushButton::clicked, this, Guard(this, [this] { OkBtn1Click(); }));
    connect(CancelBtn1, &QPushButton::clicked, this, Guard(this, [this] { CancelBtn1Click(); }));
    connect(HelpBtn1, &QPushButton::clicked, this, Guard(this, [this] { HelpBtn1Click(); }));
    // Fixed frame and owner-centred placement are defaults; a subclass's constructor runs after
    // this one and can change them.
    SetFixedFrame(true);
    SetPosition(TPosition::poOwnerFormCenter);
    resize(469, 270);
}

void TADlgFrm::OkBtn1Click()
{
    done(QDialog::Accepted);
}

void TADlgFrm::CancelBtn1Click()
{
    done(QDialog::Rejected);
}

void TADlgFrm::HelpBtn1Click()
{
    ShowHelp();
}

QLabel *AddFieldRow(QGridLayout *grid, const QString &caption, QWidget *control, int width, bool buddy)
{
    // Rows are counted on the layout itself, so other widgets in the grid do not matter.
    const int row = grid->property("qnNextRow").toInt();
    grid->setProperty("qnNextRow", row + 1);
    auto *label = new QLabel(caption);
    if (buddy)
        label->setBuddy(control);
    if (width > 0)
        control->setFixedWidth(width);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(control, row, 1, Qt::AlignLeft);
    return label;
}

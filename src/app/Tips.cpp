/*
 * The tip-of-the-day dialog keeps its tips in a list and shows one chosen at random. Both the
 * previous and the next button pick a new random tip rather than stepping through the list. The
 * check box starts from the stored KeyValues setting and writes back only when clicked. ShowTips
 * fills a dialog, shows a first tip, then runs the dialog modally.
 */
#include "app/Tips.h"
#include "app/Pictures.h"
#include "platform/Modal.h"
#include "services/KeyValue.h"
#include "ui/Guard.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {
// When set, it replaces the random choice and receives the tip count. Its result is clamped, so a
// picker returning 10 with 7 tips shows index 6.
std::function<int(int)> g_picker;
}

// Applies to every dialog made afterwards. Passing an empty function restores the random choice.
void SetTipPicker(std::function<int(int)> picker)
{
    g_picker = std::move(picker);
}

TTipsFrm::TTipsFrm(QWidget *parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("TipsFrm"));
    setWindowTitle(QStringLiteral("每日一贴"));
    SetPosition(TPosition::poMainFormCenter);
    SetFixedFrame(true);
    resize(477, 301);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 10);
    auto *head = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(GlyphPicture(32, {"贴", QColor(0xf9, 0xa8, 0x25)}));
    Label1 = new QLabel(QStringLiteral("您知道吗？"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    Label1->setFont(bold);
    head->addWidget(Image1);
    head->addWidget(Label1, 1);
    outer->addLayout(head);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setMinimumSize(423, 146);
    outer->addWidget(Memo1, 1);

    auto *tipButtons = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("启动时显示每日一贴"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("前一贴"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("后一贴"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    tipButtons->addWidget(CheckBox1);
    tipButtons->addStretch(1);
    tipButtons->addWidget(Button1);
    tipButtons->addWidget(Button2);
    outer->addLayout(tipButtons);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    auto *bottom = new QHBoxLayout;
    CloseBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    CloseBtn1->setObjectName(QStringLiteral("CloseBtn1"));
    HelpBtn1 = new QPushButton(QStringLiteral("帮助"), this);
    HelpBtn1->setObjectName(QStringLiteral("HelpBtn1"));
    bottom->addStretch(1);
    bottom->addWidget(CloseBtn1);
    bottom->addWidget(HelpBtn1);
    outer->addLayout(bottom);
    for (QPushButton *b : {Button1, Button2, CloseBtn1, HelpBtn1}) {
        b->setFixedSize(75, 25);
        // Turned off so none of these buttons becomes the default button when it takes focus.
        b->setAutoDefault(false);
    }

    connect(Button1, &QPushButton::clicked, this, Guard(this, [this] { ShowRandomTip(); }));
    connect(Button2, &QPushButton::clicked, this, Guard(this, [this] { ShowRandomTip(); }));
    connect(CloseBtn1, &QPushButton::clicked, this, Guard(this, [this] { CloseBtn1Click(); }));
    connect(HelpBtn1, &QPushButton::clicked, this, Guard(this, [this] { HelpBtn1Click(); }));
    CheckBox1->setChecked(KeyValues.DailyTipPrompt());
    // Only a click by the user stores the box's state.
    connect(CheckBox1, &QCheckBox::clicked, this, Guard(this, [this] { CheckBox1Click(); }));
}

void TTipsFrm::AddTip(const QString &text)
{
    m_tips << text;
}

void TTipsFrm::ShowRandomTip()
{
    // With no tips the text box keeps whatever it showed.
    if (m_tips.isEmpty())
        return;
    const int n = int(m_tips.size());
    // n is at least 1 here, so bounded(n) gives a value from 0 to n - 1.
    const int i = g_picker ? g_picker(n) : int(QRandomGenerator::global()->bounded(n));
    // The two leading line breaks put the tip a little below the top of the box.
    Memo1->setPlainText(QStringLiteral("\n\n") + m_tips.value(qBound(0, i, n - 1)));
}

void TTipsFrm::CheckBox1Click()
{
    KeyValues.SetDailyTipPrompt(CheckBox1->isChecked());
}

void TTipsFrm::CloseBtn1Click()
{
    // Closes the modal dialog with the Accepted result.
    accept();
}

void TTipsFrm::HelpBtn1Click()
{
    ShowHelp();
}

void ShowTips(QWidget *owner, const QStringList &tips)
{
    TTipsFrm dialog(owner);
    for (const QString &tip : tips)
        dialog.AddTip(tip);
    // This goes through the same handler as a user's click, so the dialog opens with a tip already
    // shown. It must follow the AddTip calls, because with no tips nothing is shown.
    dialog.Button1->click();
    Modal::Exec(&dialog);
}

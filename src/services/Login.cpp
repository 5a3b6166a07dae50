/*
 * Builds the login dialog in code and checks the entered login when OK is pressed. The constructor
 * lays out a banner, a rule and a grid holding the login id combo and the password edit. It fills
 * the combo from TOperatorSet and preselects the last login id from cfg.ini. OkBtn1Click loads the
 * operator for the typed id and checks the password. On a match it stores the hash when the stored
 * password is not yet one, makes the operator current and records the id, and only then lets the
 * base class close the dialog.
 */
#include "services/Login.h"
#include "app/Product.h"
#include "platform/Exceptions.h"
#include "services/Configer.h"
#include "services/Operator.h"
#include "ui/qnCtrls.h"
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TLoginFrm::TLoginFrm(QWidget *parent)
    : TADlgFrm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("登陆"));
    SetPosition(TPosition::poScreenCenter);

    auto *layout = new QVBoxLayout(Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The white banner: a picture, the product title, a picture.
    auto *banner = new QWidget(Client);
    banner->setObjectName(QStringLiteral("Panel1"));
    banner->setFixedHeight(60);
    banner->setAutoFillBackground(true);
    QPalette white = banner->palette();
    white.setColor(QPalette::Window, Qt::white);
    banner->setPalette(white);
    auto *bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(12, 0, 12, 0);
    auto *image1 = new QLabel(banner);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    Label3 = new QLabel(banner);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    Label3->setFont(bold);
    Label3->setText(ProductTitle);
    auto *image2 = new QLabel(banner);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    bannerRow->addWidget(image1);
    bannerRow->addWidget(Label3, 1);
    bannerRow->addWidget(image2);
    layout->addWidget(banner);

    auto *rule = new QFrame(Client);
    rule->setObjectName(QStringLiteral("Bevel1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);

    auto *body = new QWidget(Client);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(40, 12, 40, 8);
    grid->setColumnStretch(2, 1);
    auto *prompt = new QLabel(QStringLiteral("请输入您的用户名和密码:"), body);
    prompt->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(prompt, 0, 0, 1, 3);
    // Row 0 holds the prompt, so field rows start at 1; the property is read back after the fields
    // to put the stretch below the last of them.
    grid->setProperty("qnNextRow", 1);
    edtLoginId1 = new TqnComboBox(body);
    edtLoginId1->setObjectName(QStringLiteral("edtLoginId1"));
    edtPassword1 = new TqnEdit(body);
    edtPassword1->setObjectName(QStringLiteral("edtPassword1"));
    edtPassword1->TabOnEnter = false;
    MaskPassword(edtPassword1);
    AddFieldRow(grid, QStringLiteral("用户名(&U)"), edtLoginId1, 200, true);
    AddFieldRow(grid, QStringLiteral("密码(&P)"), edtPassword1, 200, true);
    grid->setRowMinimumHeight(0, 32);
    grid->setRowStretch(grid->property("qnNextRow").toInt(), 1);
    layout->addWidget(body, 1);

    // The password comes first in the tab order: it has the focus when the dialog opens.
    setTabOrder(edtPassword1, edtLoginId1);
    setTabOrder(edtLoginId1, OkBtn1);
    setTabOrder(OkBtn1, CancelBtn1);
    setTabOrder(CancelBtn1, HelpBtn1);
    edtPassword1->setFocus();
    // The usual login, with the id preselected and the password typed, thus ends with Enter.
    connect(edtPassword1, &QLineEdit::returnPressed, OkBtn1, &QPushButton::click);

    {
        // The set lives only in this block, so its query result is released once the ids are read.
        TOperatorSet operators;
        const QString ids = operators.JoinValues(operators.UserIdField(), QStringLiteral("\r\n"));
        // Splitting an empty string would still give one empty item, so an empty join adds nothing
        // to the combo.
        if (!ids.isEmpty())
            edtLoginId1->addItems(ids.split(QStringLiteral("\r\n")));
    }
    const QString last = TConfiger::ReadLastLoginId();
    // When no login is recorded, sa is preselected, an account that TOperatorSet leaves out of the
    // list.
    edtLoginId1->setEditText(last.isEmpty() ? QStringLiteral("sa") : last);
    resize(469, 270);
}

void TLoginFrm::OkBtn1Click()
{
    TOperator candidate;
    // An unknown id leaves LoginId empty, and CheckPassword then fails whatever password was
    // typed.
    candidate.Load(edtLoginId1->currentText());
    if (!candidate.CheckPassword(edtPassword1->text())) {
        edtPassword1->setFocus();
        // Selecting the password lets the user type over it at once.
        edtPassword1->selectAll();
        return;
    }
    try {
        candidate.UpgradePassword(edtPassword1->text());
    } catch (const Exception &) {
        // The plain-text password stays until a login can store its hash.
    }
    // CurrentOperator is loaded from the database by the stored LoginId, so it picks up the hash
    // just written.
    CurrentOperator.Load(candidate.LoginId);
    try {
        TConfiger::WriteLastLoginId(candidate.LoginId);
    } catch (const Exception &) {
        // A folder the program may not write to must not lock the operator out; the
        // next start merely offers another login id.
    }
    // The base handler runs only here, so every failure path above keeps the dialog open.
    TADlgFrm::OkBtn1Click();
}

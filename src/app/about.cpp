#include "app/about.h"
#include "app/Pictures.h"
#include "app/Product.h"
#include "app/Project.h"
#include "data/Database.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "services/Company.h"
#include "services/Configer.h"
#include "ui/Guard.h"
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QUrlQuery>
#include <QVBoxLayout>

// The subject goes in as a query item, so QUrl percent-encodes characters such as the Chinese
// subjects when the link is turned into text.
QUrl MailUrl(const QString &address, const QString &subject)
{
    QUrl url(QStringLiteral("mailto:") + address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    url.setQuery(query);
    return url;
}

TaboutFrm::TaboutFrm(QWidget *parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("aboutFrm"));
    setWindowTitle(QStringLiteral("关于..."));
    SetPosition(TPosition::poMainFormCenter);
    SetFixedFrame(true);
    resize(444, 281);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 10);
    auto *top = new QHBoxLayout;
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(GlyphPicture(96, {"澜", QColor(0x00, 0x7c, 0x89)}));
    Image2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Image2->setFixedWidth(110);
    top->addWidget(Image2);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    // Each call appends a row after the last one, with a fixed caption in column 0 and an empty
    // value label in column 1 that the mouse can select. It returns that label for FormCreate to
    // fill.
    auto row = [&](const char *caption, const char *name) {
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        auto *value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, r, 1);
        return value;
    };
    LblProductName1 = row("产品名称:", "LblProductName1");
    LblVersion1 = row("产品版本:", "LblVersion1");
    LblProductCode1 = row("产品代码:", "LblProductCode1");
    lblExePath1 = row("安装路径:", "lblExePath1");
    lblDatabase1 = row("数据地址:", "lblDatabase1");
    Label7 = row("官方网站:", "Label7");
    Label10 = row("技术支持:", "Label10");
    Label12 = row("购买咨询:", "Label12");
    // The four link labels drop the selectable flag that row set, so a press starts no text
    // selection and the release reaches the event filter. The path label keeps its normal colour,
    // while the three address labels below turn blue and underlined.
    for (QLabel *link : {lblExePath1, Label7, Label10, Label12}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setTextInteractionFlags(Qt::NoTextInteraction);
        link->installEventFilter(this);
    }
    for (QLabel *link : {Label7, Label10, Label12}) {
        QPalette blue = link->palette();
        blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xcc));
        link->setPalette(blue);
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
    }
    // Paths and data sources can be long, so these two labels wrap instead of widening the value
    // column.
    lblDatabase1->setWordWrap(true);
    lblExePath1->setWordWrap(true);
    grid->setColumnStretch(1, 1);
    top->addLayout(grid, 1);
    outer->addLayout(top, 1);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    outer->addWidget(bevel);
    auto *notice = new QLabel(QStringLiteral("Warning: this program is protected by copyright law. Unauthorised "
                                             "copying or distribution of it, or of any part of it, is prohibited."),
                              this);
    notice->setObjectName(QStringLiteral("Label13"));
    notice->setWordWrap(true);
    auto *noticeCn = new QLabel(QStringLiteral("警告: 本软件受著作权法保护。未经许可, 不得复制、传播本软件或其任何部分。"), this);
    noticeCn->setObjectName(QStringLiteral("Label14"));
    noticeCn->setWordWrap(true);
    outer->addWidget(notice);
    outer->addWidget(noticeCn);

    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("用户信息"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    OkBtn1 = new QPushButton(QStringLiteral("确定"), this);
    OkBtn1->setObjectName(QStringLiteral("OkBtn1"));
    OkBtn1->setDefault(true);
    for (QPushButton *b : {Button1, OkBtn1})
        b->setFixedSize(75, 25);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(OkBtn1);
    outer->addLayout(buttons);
    connect(OkBtn1, &QPushButton::clicked, this, Guard(this, [this] { accept(); }));
    connect(Button1, &QPushButton::clicked, this, Guard(this, [this] { Button1Click(); }));
    // Runs last because it writes into the labels created above.
    FormCreate();
}

void TaboutFrm::FormCreate()
{
    LblProductName1->setText(ProductTitle);
    LblVersion1->setText(QStringLiteral("%1 %2").arg(ProductVersion, ProductBuild));
    LblProductCode1->setText(ProductCode);
    lblExePath1->setText(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    // Shows the data source the global Db reports when the box is built.
    lblDatabase1->setText(Db.DataSource());
    Label7->setText(WebSiteUrl());
    Label10->setText(SupportMail());
    Label12->setText(SalesMail());
}

void TaboutFrm::lblExePath1Click()
{
    // Opens the folder itself through a file URL, not the native-separator text shown in the
    // label.
    Shell::OpenUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath()));
}

void TaboutFrm::Label7Click()
{
    Shell::OpenUrl(QUrl(WebSiteUrl()));
}

void TaboutFrm::Label10Click()
{
    Shell::OpenUrl(MailUrl(SupportMail(), QStringLiteral("关于技术问题")));
}

void TaboutFrm::Label12Click()
{
    Shell::OpenUrl(MailUrl(SalesMail(), QStringLiteral("关于销售")));
}

void TaboutFrm::Button1Click()
{
    CurrentCompany.Edit(true);
}

bool TaboutFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a release of the left button counts as a click; presses and other buttons go on to the
    // base filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Maps the watched label to its click method; any other watched object gives null and
        // falls through to the base filter.
        void (TaboutFrm::*click)() = watched == lblExePath1 ? &TaboutFrm::lblExePath1Click
                                     : watched == Label7    ? &TaboutFrm::Label7Click
                                     : watched == Label10   ? &TaboutFrm::Label10Click
                                     : watched == Label12   ? &TaboutFrm::Label12Click
                                                            : nullptr;
        if (click) {
            Guarded(this, [this, click] { (this->*click)(); });
            // Consumes the release so that the label gets no further handling of it.
            return true;
        }
    }
    return TaFrm::eventFilter(watched, event);
}

void ShowAboutBox(QWidget *owner)
{
    // The box lives on the stack for the modal run and is destroyed when ShowAboutBox returns.
    TaboutFrm box(owner);
    Modal::Exec(&box);
}

/*
 * Builds and sends the error report. BugReportLines gathers the product, system, company, scene
 * and error into fixed lines with GBK-padded labels, and the dialog shows them in an editable
 * memo. OkBtn1Click posts the memo's text through SendReport. The OS line comes from
 * QueryOsVersion and is named through the Windows version table. The scene's default argument is
 * evaluated at the call, before the dialog exists.
 */
#include "support/Bugger.h"
#include "app/Product.h"
#include "data/Http.h"
#include "platform/GbkText.h"
#include "platform/SysUtils.h"
#include "platform/qnLib.h"
#include "services/Company.h"
#include "services/Configer.h"
#include "ui/qnCtrls.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace {
struct TVersionName {
    int PlatformId;
    int Major; // -1: any
    int Minor; // -1: any
    const char *Name;
};

// The first row that matches names the version.
const TVersionName kVersionNames[] = {
    {0, -1, -1, "Windows 3.1"},
    {1, 4, 0, "Windows 95"},
    {1, 4, 10, "Windows 98"},
    {1, 4, 90, "Windows ME"},
    {1, 4, -1, "Windows 9x Series"},
    {1, -1, -1, "Unknown Win32 flatform"},
    {2, 3, 51, "Windows NT 3.51"},
    {2, 3, -1, "Unknown WinNT 3 flatform"},
    {2, 4, 0, "Windows NT 4.0"},
    {2, 4, -1, "Unknown WinNT 4 flatform"},
    {2, 5, 0, "Windows 2000"},
    {2, 5, 1, "Windows XP"},
    {2, 5, -1, "Windows Server 2003"},
    {2, 6, 0, "Windows LongHorn"},
    {2, 6, -1, "Windows .Net Server"},
    {2, -1, -1, "Unknown WinNT flatform"},
};

constexpr int kLabelBytes = 19;
// The rule lines of the report, 41 characters each: equals signs around the facts and hyphens
// under each heading.
const QString kEquals(41, u'=');
const QString kHyphens(41, u'-');
} // namespace

QString PadReportLabel(const QString &label)
{
    // "ProductName：" is 11 ASCII bytes plus two for the full-width colon, 13 in all, so six blanks
    // follow; "ExceptionDescribe：" is exactly 19 bytes and gets none.
    const qsizetype bytes = ToGbk(label).size();
    return bytes >= kLabelBytes ? label : label + QString(kLabelBytes - bytes, u' ');
}

// Platform 2 with version 5.2 has no row of its own and falls to the wildcard row {2, 5, -1},
// "Windows Server 2003"; platform 3 matches no row and gives an empty name.
QString WindowsVersionName(int platformId, int major, int minor)
{
    for (const TVersionName &row : kVersionNames)
        if (row.PlatformId == platformId && (row.Major < 0 || row.Major == major) &&
            (row.Minor < 0 || row.Minor == minor))
            return QString::fromLatin1(row.Name);
    return {};
}

QString WindowsVersionText(const std::optional<TOsVersion> &v)
{
    if (!v)
        return QStringLiteral("Unknown");
    return QStringLiteral("%1 Version %2.%3 Build %4.%5")
        .arg(WindowsVersionName(v->PlatformId, v->Major, v->Minor))
        .arg(v->Major)
        .arg(v->Minor)
        .arg(v->Build)
        .arg(v->ServicePack);
}

std::optional<TOsVersion> QueryOsVersion()
{
    // "6.1.0-18-amd64": major, minor and the third number as the build.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    // A kernel text of "6.1.0-18-amd64" gives 6, 1 and build 0; "5.15" leaves group 3 empty, and
    // toInt of an empty text also gives build 0.
    const QRegularExpressionMatch m = numbers.match(QSysInfo::kernelVersion());
    if (!m.hasMatch())
        return std::nullopt;
    TOsVersion v;
    v.PlatformId = 3;
    v.Major = m.captured(1).toInt();
    v.Minor = m.captured(2).toInt();
    v.Build = m.captured(3).toInt();
    v.ServicePack = QSysInfo::prettyProductName();
    return v;
}

TErrorScene CurrentErrorScene()
{
    // The names are objectName values, empty for widgets never given one; a null window or focus
    // widget gives an empty text as well.
    const QWidget *form = QApplication::activeWindow();
    const QWidget *control = QApplication::focusWidget();
    return {form ? form->objectName() : QString(), control ? control->objectName() : QString()};
}

QStringList BugReportLines(const QString &message, const QString &senderClass, const TErrorScene &scene)
{
    const auto line = [](const char *label, const QString &value) {
        return PadReportLabel(QString::fromUtf8(label)) + value;
    };
    // Exactly 26 entries; the empty QString entries become blank lines when the dialog joins the
    // entries with line feeds.
    return {
        QStringLiteral("运行期异常："),
        kEquals,
        line("ProductName：", ProductTitle),
        line("ProductVersion：", ProductVersion + u' ' + ProductBuild),
        line("OS：", WindowsVersionText(QueryOsVersion())),
        line("CompanyName：", CurrentCompany.CompanyName),
        line("ActiveForm：", scene.ActiveForm),
        line("ActiveControl：", scene.ActiveControl),
        line("ExceptionClass：", senderClass),
        line("ExceptionDescribe：", message),
        line("ExceptionTime：", FullDateTimeToStr(Now())),
        kEquals,
        QString(),
        QStringLiteral("请您选择描述以下问题："),
        kHyphens,
        QStringLiteral("1.出现以异常时,您曾做过哪些操作?"),
        QStringLiteral("2.您认为是什么原因导致此异常的发生?"),
        QStringLiteral("3.此异常是否经常发生,是否有规律性?"),
        QStringLiteral("4.以及其他您需要描述的问题："),
        QString(),
        QStringLiteral("请留下联系方式,以便我们能及时与您联系并请教："),
        kHyphens,
        QStringLiteral("电话："),
        QStringLiteral("电子邮件："),
        QStringLiteral("QQ："),
        QStringLiteral("MSN："),
    };
}

bool SendReport(const QString &text, QString &reply)
{
    THttper http;
    // Params lists the field with no value; SetValue then fills it with the report text.
    http.Params << QStringLiteral("Data=");
    http.ValueEncoding = THttper::Encoding::Gbk;
    http.SetValue(QStringLiteral("Data"), text);
    return http.Post(reply, FeedbackUrl());
}

QString SupportContactLine()
{
    // The site by its host name keeps the line short enough for the box.
    QString shown = WebSiteUrl();
    // A URL with a host is shown as host plus path with one trailing slash dropped, so a bare site
    // address loses its final "/". Text without a scheme parses with no host and is shown as
    // given.
    const QUrl site(shown);
    if (!site.host().isEmpty()) {
        shown = site.host() + site.path();
        if (shown.endsWith(u'/'))
            shown.chop(1);
    }
    return QStringLiteral("技术支持: %1  %2").arg(SupportMail(), shown);
}

QString SupportContactSentence()
{
    return QStringLiteral("或发送电子邮件至 %1 与我们联系.").arg(SupportMail());
}

TBuggerFrm::TBuggerFrm(QWidget *parent, const QString &message, const QString &senderClass,
                       const TErrorScene &scene)
    : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("BuggerFrm"));
    setWindowTitle(QStringLiteral("错误与缺陷报告"));
    SetPosition(TPosition::poOwnerFormCenter);

    auto *column = new QVBoxLayout(Client);
    column->setContentsMargins(32, 12, 32, 4);
    auto *welcome = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("欢迎"), Client);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    bold.setPixelSize(17);
    Label2->setFont(bold);
    Label1 = new QLabel(QStringLiteral("使用在线报告工具！"), Client);
    Label1->setObjectName(QStringLiteral("Label1"));
    welcome->addWidget(Label2);
    welcome->addWidget(Label1, 1, Qt::AlignBottom);
    column->addLayout(welcome);
    Label3 = new QLabel(QStringLiteral("请将以下信息反馈给我们，以便能帮助我们解决此问题："), Client);
    Label3->setObjectName(QStringLiteral("Label3"));
    column->addWidget(Label3);
    Memo1 = new TqnMemo(Client);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // A fixed size with an always-on vertical bar, so the long report scrolls instead of growing
    // the dialog.
    Memo1->setFixedSize(449, 191);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The labels are padded by GBK bytes: they line up in a font whose Chinese characters
    // are twice as wide as the Latin ones.
    QFont mono = Memo1->font();
    // The families are tried in order, and the TypeWriter hint picks a fixed-pitch font when none
    // of them is installed.
    mono.setFamilies({QStringLiteral("NSimSun"), QStringLiteral("WenQuanYi Micro Hei Mono"),
                      QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("monospace")});
    mono.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(mono);
    Memo1->setPlainText(BugReportLines(message, senderClass, scene).join(u'\n'));
    column->addWidget(Memo1);
    Label5 = new QLabel(QStringLiteral("请务必确定您已连上互联网."), Client);
    Label5->setObjectName(QStringLiteral("Label5"));
    column->addWidget(Label5);
    Label4 = new QLabel(QStringLiteral("谢谢您的支持！我们将做得更好！"), Client);
    Label4->setObjectName(QStringLiteral("Label4"));
    column->addWidget(Label4);
    resize(516, 351);
}

void TBuggerFrm::OkBtn1Click()
{
    QString reply;
    // The wait cursor covers only the blocking post and is taken down before any message box
    // opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The text sent is whatever the user left in the memo, answers included, with its line feeds
    // turned into CR LF pairs.
    const bool sent = SendReport(Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n")), reply);
    QApplication::restoreOverrideCursor();
    if (sent) {
        ShowInfo(QStringLiteral("报告成功！我们会尽快处理并与您联系，谢谢！"));
        // Only this branch closes the dialog; after a failure it stays open with the text kept, so
        // the user can send again.
        TADlgFrm::OkBtn1Click();
    } else if (!reply.isEmpty()) {
        ShowInfo(reply);
    } else {
        ShowInfo(QStringLiteral("对不起,发送失败,请检查网络后重试,") + SupportContactSentence());
    }
}

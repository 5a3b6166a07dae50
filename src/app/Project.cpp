#include "app/Project.h"
#include "platform/AppPaths.h"
#include "app/Product.h"
#include "app/Screens.h"
#include "platform/Shell.h"
#include "services/Company.h"
#include "services/Configer.h"
#include "services/Operator.h"
#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {
std::function<void(const QUrl &)> g_opener;

void OpenBesideExecutable(const QString &fileName)
{
    ShellOpen(QUrl::fromLocalFile(AppPaths::Resource(fileName)));
}
} // namespace

void ShellOpen(const QUrl &url)
{
    if (g_opener)
        g_opener(url);
    else
        Shell::OpenUrl(url);
}

void SetShellOpener(std::function<void(const QUrl &)> opener)
{
    g_opener = std::move(opener);
}

bool StartProgram(const QStringList &candidates)
{
    for (const QString &program : candidates) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return Shell::StartDetached(path);
    }
    return false;
}

QUrl SupportMailUrl()
{
    QUrl url(QStringLiteral("mailto:") + SupportMail());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), ProductTitle + QStringLiteral(" 技术支持"));
    url.setQuery(query);
    return url;
}

void TProject::ShowReadme()
{
    OpenBesideExecutable(QStringLiteral("readme.txt"));
}

void TProject::ShowWhatsNew()
{
    OpenBesideExecutable(QStringLiteral("whatsnew.txt"));
}

void TProject::VisitWebSite()
{
    ShellOpen(QUrl(WebSiteUrl()));
}

void TProject::MailSupport()
{
    ShellOpen(SupportMailUrl());
}

void TProject::ShowAbout()
{
    if (ShellScreens().About)
        ShellScreens().About();
}

void TProject::ShowCompanyInfo()
{
    CurrentOperator.CheckRight(10000);
    CurrentCompany.Edit(false);
}

/*
 * Opens readme files, the web site and a support mail through Shell, and starts helper programs
 * found on the PATH. The TProject operations are the bodies of menu items in the file and help
 * menus.
 */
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
void OpenBesideExecutable(const QString &fileName)
{
    Shell::OpenUrl(QUrl::fromLocalFile(AppPaths::Resource(fileName)));
}
} // namespace

// Only the first program found is started. If it fails to start, the result is false and the later
// candidates are not tried.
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
    // The subject is added through QUrlQuery, so its Chinese text and spaces are encoded inside
    // the mailto address.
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
    Shell::OpenUrl(QUrl(WebSiteUrl()));
}

void TProject::MailSupport()
{
    Shell::OpenUrl(SupportMailUrl());
}

void TProject::ShowAbout()
{
    // The row is empty while the about box is not part of the program, and then this does nothing.
    if (ShellScreens().About)
        ShellScreens().About();
}

void TProject::ShowCompanyInfo()
{
    // The menu row carries Right 0, so this call is the only right check made before the company
    // editor opens.
    CurrentOperator.CheckRight(10000);
    CurrentCompany.Edit(false);
}

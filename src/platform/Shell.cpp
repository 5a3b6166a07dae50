/*
 * Sends desktop requests through a handler that can be swapped. By default they go to
 * QDesktopServices and QProcess. While a Script exists they go to that script, which records each
 * request and returns its fixed result. Each Script puts back the handler it replaced, so scripts
 * must be destroyed in the reverse order of their creation.
 */
#include "platform/Shell.h"
#include <QDesktopServices>
#include <QProcess>

namespace Shell {
namespace {

class DesktopHandler : public Handler {
public:
    bool OpenUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    bool StartDetached(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

DesktopHandler g_desktop;
Handler *g_handler = &g_desktop;

} // namespace

bool OpenUrl(const QUrl &url)
{
    return g_handler->OpenUrl(url);
}

bool StartDetached(const QString &program, const QStringList &arguments)
{
    return g_handler->StartDetached(program, arguments);
}

Script::Script() : m_previous(g_handler) { g_handler = this; }
Script::~Script() { g_handler = m_previous; }

bool Script::OpenUrl(const QUrl &url)
{
    requests.append({QStringLiteral("open"), url.toString(), {}});
    return result;
}

bool Script::StartDetached(const QString &program, const QStringList &arguments)
{
    requests.append({QStringLiteral("start"), program, arguments});
    return result;
}

} // namespace Shell

/*
 * Resolves every location from the executable's folder on each call, with nothing cached. ShareDir
 * tests whether the share folder exists relative to it. PerUser adds the test for a cfg.ini beside
 * the executable. The other functions choose the share folder, the per-user folders or the
 * executable's folder from those two answers. Creating or removing a cfg.ini beside the executable
 * therefore changes every answer at once.
 */
#include "platform/AppPaths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef QN_SHARE_FROM_BIN
#define QN_SHARE_FROM_BIN "../share/qnlxgl"
#endif

namespace AppPaths {
namespace {
const QString kName = QStringLiteral("qnlxgl");

QString ExeDir()
{
    return QCoreApplication::applicationDirPath();
}

// <prefix>/share/qnlxgl seen from <prefix>/bin; empty when the executable is not installed.
QString ShareDir()
{
    const QString dir = QDir::cleanPath(ExeDir() + QStringLiteral("/" QN_SHARE_FROM_BIN));
    return QFileInfo(dir).isDir() ? dir : QString();
}

// A folder of the user's own, private to them when it is new.
QString UserDir(QStandardPaths::StandardLocation base)
{
    const QString dir = QStandardPaths::writableLocation(base) + u'/' + kName;
    // An existing folder keeps its permissions; only a new one is made owner-only. If mkpath fails
    // the path is still returned, so callers meet the failure when they write.
    if (!QFileInfo(dir).isDir() && QDir().mkpath(dir))
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}
} // namespace

bool PerUser()
{
    return !QFileInfo::exists(ExeDir() + QStringLiteral("/cfg.ini")) && !ShareDir().isEmpty();
}

QString ResourceDir()
{
    const QString share = ShareDir();
    return share.isEmpty() ? ExeDir() : share;
}

QString Resource(const QString &name)
{
    return ResourceDir() + u'/' + name;
}

QString IconThemeDir()
{
    const QString share = ShareDir();
    return share.isEmpty() ? ExeDir() + QStringLiteral("/icons/hicolor") : QDir::cleanPath(share + QStringLiteral("/../icons/hicolor"));
}

QString ConfigDir()
{
    return PerUser() ? UserDir(QStandardPaths::GenericConfigLocation) : ExeDir();
}

QString DataDir()
{
    return PerUser() ? UserDir(QStandardPaths::GenericDataLocation) : ExeDir();
}

QString ConfigFile()
{
    return ConfigDir() + QStringLiteral("/cfg.ini");
}

QString DefaultDatabase(const QString &program)
{
    if (PerUser())
        return DataDir() + u'/' + kName + QStringLiteral(".mdb");
    // For example, in portable mode DefaultDatabase("qnlxgl") called from qnlxgl-db gives <exe
    // dir>/qnlxgl.mdb. With no name, the running file's name without its last suffix is used, so
    // qnlxgl-db gives qnlxgl-db.mdb.
    const QString base = program.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : program;
    return ExeDir() + u'/' + base + QStringLiteral(".mdb");
}

QString ShippedDatabase()
{
    return Resource(QStringLiteral("db/empty.mdb"));
}

} // namespace AppPaths

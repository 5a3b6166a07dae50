/*
 * Prepares a per-user installation's first start. When the user's config file is missing, or is
 * present and selects the default database, it copies the shipped empty database into place if
 * that file is absent. When there is no config file, it also writes the two settings that select
 * that database. Any Exception from these steps is caught and printed to standard error, so the
 * start goes on.
 */
#include "app/UserData.h"
#include "platform/AppPaths.h"
#include "platform/Exceptions.h"
#include "services/Configer.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
const QString kDb = QStringLiteral("db");

bool SelectsDefaultDatabase(const TIniFile &ini)
{
    // True only when providerIdx is 1 and defaultCon is true; a missing providerIdx reads as 0, a
    // missing defaultCon as true.
    return ini.ReadInteger(kDb, QStringLiteral("providerIdx"), 0) == 1 &&
           ini.ReadBool(kDb, QStringLiteral("defaultCon"), true);
}

// Copied under a temporary name and renamed, so an interrupted copy never looks like a database.
void CopyShippedDatabase(const QString &target)
{
    const QString source = AppPaths::ShippedDatabase();
    if (!QFileInfo::exists(source))
        throw Exception(QStringLiteral("缺少安装的空数据库 %1").arg(source));
    const QString part = target + QStringLiteral(".part");
    // Removes a partial file left by an earlier interrupted copy, since QFile::copy does not
    // overwrite an existing file.
    QFile::remove(part);
    if (!QFile::copy(source, part))
        throw Exception(QStringLiteral("无法复制 %1 到 %2").arg(source, part));
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw Exception(QStringLiteral("无法创建 %1").arg(target));
    }
}
} // namespace

void PrepareUserData()
{
    if (!AppPaths::PerUser())
        return;
    try {
        std::unique_ptr<TIniFile> ini = OpenConfigFile();
        const bool hasConfig = QFileInfo::exists(ini->FileName());
        if (hasConfig && !SelectsDefaultDatabase(*ini))
            return;
        const QString database = AppPaths::DefaultDatabase();
        if (!QFileInfo::exists(database))
            CopyShippedDatabase(database);
        if (!hasConfig) {
            ini->WriteInteger(kDb, QStringLiteral("providerIdx"), 1);
            ini->WriteBool(kDb, QStringLiteral("defaultCon"), true);
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "qnlxgl: %s\n", e.what());
    }
}

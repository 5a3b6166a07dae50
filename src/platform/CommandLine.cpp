/*
 * Chooses the language of the command-line texts from the locale variables, and builds the
 * --version lines from QN_VERSION and the given schema version.
 */
#include "platform/CommandLine.h"
#include <QByteArray>
#include <cstdlib>


namespace CommandLine {

bool Chinese()
{
    // The first of these that is set and non-empty decides, even when it is not Chinese: LC_ALL=C
    // with LANG=zh_CN.UTF-8 gives English.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return QByteArray(value).startsWith("zh");
    }
    return false;
}

QString VersionText(const char *program, int schemaVersion)
{
    return QStringLiteral("%1 %2\n%3 %4\n")
        .arg(QLatin1String(program), QLatin1String(QN_VERSION),
             QString::fromUtf8(Text("数据库结构版本", "database schema version")))
        .arg(schemaVersion);
}

} // namespace CommandLine

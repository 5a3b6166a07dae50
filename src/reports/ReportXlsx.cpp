#include "platform/Exceptions.h"
#include "reports/ReportEngine.h"

namespace ReportExport {
void ToXlsx(const TPreparedReport &, const QString &path)
{
    throw Exception(QStringLiteral("无法写入文件 \"%1\"").arg(path));
}
} // namespace ReportExport

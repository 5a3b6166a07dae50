/*
 * Returns false when the path is not a regular file; otherwise it loads the template.
 */
#include "reports/ReportObject.h"
#include <QFileInfo>

bool TReportObject::LoadFromFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    Template = TReportTemplate::LoadFromFile(fileName);
    return true;
}

#include "reports/ProjRep.h"
#include "platform/Exceptions.h"

// Placeholder until the report engine lands.
void TProjRep::Print(const QList<TDataSet *> &, int)
{
    throw Exception(QStringLiteral("打印功能尚未安装."));
}

bool TProjRep::PrintRecord(const KindDef &, int)
{
    throw Exception(QStringLiteral("打印功能尚未安装."));
}

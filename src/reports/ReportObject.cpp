#include "reports/ReportObject.h"
#include "platform/Exceptions.h"
#include <QFile>
#include <QSaveFile>

void TReportObject::Clear() { m_bytes.clear(); }

bool TReportObject::IsEmpty() const { return m_bytes.isEmpty(); }

void TReportObject::LoadFromBytes(const QByteArray &bytes) { m_bytes = bytes; }

QByteArray TReportObject::SaveToBytes() const { return m_bytes; }

bool TReportObject::LoadFromFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    LoadFromBytes(f.readAll());
    return true;
}

void TReportObject::SaveToFile(const QString &fileName) const
{
    // Written aside and renamed, so a failed write never leaves half a template behind.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(SaveToBytes()) < 0 || !f.commit())
        throw Exception(QStringLiteral("无法写入文件 %1: %2").arg(fileName, f.errorString()));
}

#pragma once
// The report object of TRep: the template loaded into it and the Id of the row it came
// from (Tag, 0 until the first load).
#include "reports/ReportTemplate.h"
#include <QByteArray>
#include <QString>

class TReportObject {
public:
    int Tag = 0;
    TReportTemplate Template;

    void Clear() { Template = TReportTemplate(); }
    bool IsEmpty() const { return Template.IsEmpty(); }
    // Replaces the template by the one in the bytes; malformed bytes raise and leave
    // the template as it was.
    void LoadFromBytes(const QByteArray &bytes) { Template = TReportTemplate::FromBytes(bytes); }
    QByteArray SaveToBytes() const { return Template.ToBytes(); }
    // False (no exception) when there is no such file; a malformed one raises.
    bool LoadFromFile(const QString &fileName);
    // Raises when the file cannot be written.
    void SaveToFile(const QString &fileName) const { Template.SaveToFile(fileName); }
};

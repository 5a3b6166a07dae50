#pragma once
// The report object of TRep: the template loaded into it and the Id of the row it came
// from (Tag, 0 until the first load).
#include <QByteArray>
#include <QString>

class TReportObject {
public:
    int Tag = 0;

    void Clear();
    bool IsEmpty() const;
    // Replaces the template by the one in the bytes; malformed bytes raise and leave
    // the object empty.
    void LoadFromBytes(const QByteArray &bytes);
    QByteArray SaveToBytes() const;
    // False (no exception) when the file cannot be read.
    bool LoadFromFile(const QString &fileName);
    // Raises when the file cannot be written.
    void SaveToFile(const QString &fileName) const;

private:
    QByteArray m_bytes;
};

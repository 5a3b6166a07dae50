#pragma once
// A Windows-style ini file: "[Section]" lines and "Key=Value" lines. Every read
// opens the file anew and every write rewrites it at once, so two objects on the
// same file never disagree and nothing waits in memory. Section and key names
// match without regard to case, as on Windows. Text is GBK unless told otherwise.
#include <QByteArray>
#include <QList>
#include <QString>

class TIniFile {
public:
    enum class Encoding { Gbk, Utf8 };
    explicit TIniFile(QString fileName, Encoding encoding = Encoding::Gbk);

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // The value's bytes as stored (for values that are not text of the file's encoding).
    QByteArray ReadBytes(const QString &section, const QString &key, const QByteArray &def,
                         bool *found = nullptr) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // "1" is true and "0" false; anything else gives def.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    // Writes raise Exception when the file cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteBytes(const QString &section, const QString &key, const QByteArray &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);

private:
    QList<QByteArray> Load() const;
    void Store(const QList<QByteArray> &lines);
    QByteArray Encode(const QString &text) const;
    QString Decode(const QByteArray &bytes) const;
    QString m_fileName;
    Encoding m_encoding;
};

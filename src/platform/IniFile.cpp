#include "platform/IniFile.h"
#include "platform/Exceptions.h"
#include "platform/GbkText.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

// The file is handled as bytes: a value may hold bytes that are no valid text of the
// file's encoding (scrambled values), and they must come back exactly as written.
namespace {
bool IsSection(const QByteArray &line)
{
    QByteArray t = line.trimmed();
    return t.startsWith('[') && t.indexOf(']') > 0;
}

QByteArray SectionOf(const QByteArray &line)
{
    QByteArray t = line.trimmed();
    return t.mid(1, t.indexOf(']') - 1).trimmed();
}

// Splits "Key=Value"; comment lines and lines without '=' give false.
bool SplitKey(const QByteArray &line, QByteArray &key, QByteArray &value)
{
    QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return false;
    int eq = int(t.indexOf('='));
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return true;
}

bool SameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The range [begin, end) of the lines inside a section, or begin = -1.
void FindSection(const QList<QByteArray> &lines, const QByteArray &section, int &begin, int &end)
{
    begin = end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (!IsSection(lines[i]))
            continue;
        if (begin >= 0) {
            end = i;
            return;
        }
        if (SameName(SectionOf(lines[i]), section))
            begin = i + 1;
    }
    if (begin >= 0)
        end = int(lines.size());
}

int FindKey(const QList<QByteArray> &lines, int begin, int end, const QByteArray &key)
{
    QByteArray k, v;
    for (int i = begin; i < end; ++i)
        if (SplitKey(lines[i], k, v) && SameName(k, key))
            return i;
    return -1;
}
} // namespace

TIniFile::TIniFile(QString fileName, Encoding encoding)
    : m_fileName(std::move(fileName)), m_encoding(encoding) {}

QByteArray TIniFile::Encode(const QString &text) const
{
    return m_encoding == Encoding::Gbk ? ToGbk(text) : text.toUtf8();
}

QString TIniFile::Decode(const QByteArray &bytes) const
{
    return m_encoding == Encoding::Gbk ? FromGbk(bytes) : QString::fromUtf8(bytes);
}

QList<QByteArray> TIniFile::Load() const
{
    // Anything but a regular file (a FIFO would block the read, a folder has no lines)
    // counts as missing.
    if (!QFileInfo(m_fileName).isFile())
        return {};
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void TIniFile::Store(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    // The file holds connection passwords: a new one is readable by its owner only
    // (the replacement below keeps the mode of the file it replaces).
    if (!QFileInfo::exists(m_fileName)) {
        const int fd = ::open(QFile::encodeName(m_fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    QSaveFile f(m_fileName);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Exception(QStringLiteral("无法写入文件 %1").arg(m_fileName));
}

QByteArray TIniFile::ReadBytes(const QString &section, const QString &key, const QByteArray &def,
                               bool *found) const
{
    if (found)
        *found = false;
    QList<QByteArray> lines = Load();
    int b, e;
    FindSection(lines, Encode(section), b, e);
    if (b < 0)
        return def;
    int i = FindKey(lines, b, e, Encode(key));
    if (i < 0)
        return def;
    QByteArray k, v;
    SplitKey(lines[i], k, v);
    if (found)
        *found = true;
    return v;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    bool found;
    QByteArray v = ReadBytes(section, key, QByteArray(), &found);
    return found ? Decode(v) : def;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    QString s = ReadString(section, key, QString());
    bool ok = false;
    int v = s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? s.mid(2).toInt(&ok, 16) : s.toInt(&ok);
    return ok ? v : def;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    QString s = ReadString(section, key, QString());
    if (s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("0"))
        return false;
    return def;
}

bool TIniFile::SectionExists(const QString &section) const
{
    int b, e;
    FindSection(Load(), Encode(section), b, e);
    return b >= 0;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    QList<QByteArray> lines = Load();
    int b, e;
    FindSection(lines, Encode(section), b, e);
    return b >= 0 && FindKey(lines, b, e, Encode(key)) >= 0;
}

void TIniFile::WriteBytes(const QString &section, const QString &key, const QByteArray &value)
{
    QList<QByteArray> lines = Load();
    // A value cannot hold a line break in this format; blanks at either end or a leading
    // quote would be lost on reading, so such a value is written between double quotes.
    QByteArray v = value;
    v.replace('\r', ' ').replace('\n', ' ');
    if (!v.isEmpty() && (v.front() == ' ' || v.back() == ' ' || v.front() == '\t' || v.back() == '\t' ||
                         v.front() == '"' || v.front() == '\''))
        v = '"' + v + '"';
    const QByteArray sec = Encode(section), k = Encode(key);
    const QByteArray entry = k + '=' + v;
    int b, e;
    FindSection(lines, sec, b, e);
    if (b < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines << QByteArray();
        lines << '[' + sec + ']' << entry;
    } else {
        int i = FindKey(lines, b, e, k);
        if (i >= 0) {
            lines[i] = entry;
        } else {
            int at = e;
            while (at > b && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    Store(lines);
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    WriteBytes(section, key, Encode(value));
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    QList<QByteArray> lines = Load();
    int b, e;
    FindSection(lines, Encode(section), b, e);
    if (b < 0)
        return;
    int i = FindKey(lines, b, e, Encode(key));
    if (i < 0)
        return;
    lines.removeAt(i);
    Store(lines);
}

void TIniFile::EraseSection(const QString &section)
{
    QList<QByteArray> lines = Load();
    int b, e;
    FindSection(lines, Encode(section), b, e);
    if (b < 0)
        return;
    int from = b - 1;
    lines.erase(lines.begin() + from, lines.begin() + e);
    // Drop the blank line that separated the section from the one before it.
    if (from > 0 && lines[from - 1].trimmed().isEmpty() && (from == lines.size() || IsSection(lines[from])))
        lines.removeAt(from - 1);
    Store(lines);
}

/*
 * Holds the parts of backup and restore that do not depend on the engine, and the entry points
 * that pick an engine by its name. Every failure goes through Fail, which joins a sentence, a
 * reason from Reason or ErrnoReason, and the engine's own text into an EDatabaseError. TPartFile
 * writes a backup beside its target under an exclusive flock, so that RemoveStalePartFiles, run
 * from its constructor, skips the partial files of backups still running. Commit then renames the
 * partial file over the target. The lock wait is a process-wide atomic that SetLockWait writes and
 * LockWaitMs reads.
 */
#include "data/Backup.h"
#include "data/BackupDetail.h"
#include "data/Database.h"
#include "data/Migrations.h"
#include "dbtool/DbTool.h"
#include "platform/Exceptions.h"
#include "platform/Job.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The default is 20000 ms, or 20 seconds. The value is atomic because the worker thread reads it
// while another thread may write it.
std::atomic<int> g_lockWaitMs{20000};
}

namespace BackupDetail {

int LockWaitMs()
{
    return g_lockWaitMs;
}

void Fail(const QString &sentence, const QString &detail)
{
    // The suffix saying the data is unchanged is always added, so every error message carries it.
    QString message = sentence + QStringLiteral(",数据未作任何改动.");
    // Trimmed detail that is only blank lines adds nothing. Otherwise it goes on the next line
    // after a CRLF.
    const QString below = detail.trimmed();
    if (!below.isEmpty())
        message += QStringLiteral("\r\n") + below;
    throw EDatabaseError(message);
}

void FailNotBackup(const QString &fileName, const QString &reason, const QString &detail)
{
    Fail(QStringLiteral("文件 %1 不是本系统的数据备份(%2)").arg(fileName, reason), detail);
}

QString Reason(const QString &engineText)
{
    // The first pattern found names the reason; engines and tools write these in English.
    static const struct {
        const char *pattern;
        const char *reason;
    } reasons[] = {
        {"Permission denied", "没有权限"},
        {"Operation not permitted", "没有权限"},
        {"Read-only file system", "文件系统是只读的"},
        {"attempt to write a readonly database", "文件是只读的"},
        {"No such file or directory", "文件或文件夹不存在"},
        {"No space left on device", "磁盘空间不足"},
        {"database or disk is full", "磁盘空间不足"},
        {"Disk quota exceeded", "磁盘空间不足"},
        {"disk I/O error", "磁盘读写错误"},
        {"database is locked", "数据库正被其他工作站使用"},
        {"lock timeout", "数据库正被其他工作站使用"},
        {"could not obtain lock", "数据库正被其他工作站使用"},
        {"unsupported version", "备份文件是较新版本的 PostgreSQL 客户端程序制作的"},
        {"server version mismatch", "本机的 PostgreSQL 客户端程序版本低于数据库服务器"},
        {"could not read from input file", "文件不完整"},
        {"unexpected end of file", "文件不完整"},
        {"input file is too short", "文件不完整"},
        {"does not appear to be a valid archive", "不是 PostgreSQL 的备份文件"},
        {"appears to be a text format dump", "不是 PostgreSQL 的备份文件"},
        {"file is not a database", "不是数据库文件"},
        {"malformed", "文件已损坏"},
        {"corrupt", "文件已损坏"},
        {"password authentication failed", "数据库服务器拒绝了登录"},
        {"Connection refused", "无法连接到数据库服务器"},
        {"could not connect", "无法连接到数据库服务器"},
        {"UNIQUE constraint failed", "有重复的记录"},
        {"duplicate key", "有重复的记录"},
        {"NOT NULL constraint failed", "有缺少必填内容的记录"},
        {"violates not-null constraint", "有缺少必填内容的记录"},
        {"datatype mismatch", "有类型不符的数据"},
        {"invalid input syntax", "有类型不符的数据"},
        {"out of memory", "内存不足"},
    };
    // Matching is case-insensitive, and table order decides ties. For example, "SQLITE_IOERR: disk
    // I/O error" returns 磁盘读写错误.
    for (const auto &r : reasons)
        if (engineText.contains(QLatin1String(r.pattern), Qt::CaseInsensitive))
            return QString::fromUtf8(r.reason);
    // An empty result makes WithReason leave the sentence bare.
    return {};
}

// Covers only the errno values a user can act on. Any other value falls back to the system's
// strerror text in the local encoding.
QString ErrnoReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("没有权限");
    case EROFS: return QStringLiteral("文件系统是只读的");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("文件夹不存在");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘空间不足");
    case EISDIR: return QStringLiteral("这是一个文件夹");
    case ENAMETOOLONG: return QStringLiteral("文件名太长");
    case EIO: return QStringLiteral("磁盘读写错误");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString WithReason(const QString &sentence, const QString &engineText)
{
    const QString reason = Reason(engineText);
    // For example, the sentence 备份没有完成 with an engine text containing "No space left on device"
    // becomes 备份没有完成(磁盘空间不足).
    return reason.isEmpty() ? sentence : sentence + u'(' + reason + u')';
}

namespace {
constexpr char kSqliteHeader[] = "SQLite format 3"; // with its terminating zero: 16 bytes
constexpr unsigned char kJournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

QByteArray Head(const QString &path, int bytes)
{
    QFile f(path);
    // An unreadable file and an empty file both give an empty array, so the caller decides between
    // them with the file size.
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

// What the partial files of this program begin with: an SQLite file, a pg_dump archive
// or an SQLite journal; a file made and not written yet is empty.
bool OursByContent(const QFileInfo &info, bool journal)
{
    // A head shorter than 16 bytes can still match the journal tests, but never the exact 16-byte
    // SQLite comparison.
    const QByteArray head = Head(info.filePath(), 16);
    if (head.isEmpty())
        return info.size() == 0 && info.fileName().contains(QLatin1String(".bak.part"));
    if (journal)
        return head.startsWith(QByteArray(reinterpret_cast<const char *>(kJournalMagic), 8)) ||
               head == QByteArray(head.size(), '\0');
    // Compares all 16 bytes, so the header's terminating zero must be present too.
    return head == QByteArray(kSqliteHeader, 16) || head.startsWith("PGDMP");
}

// Whether a running backup holds the partial file.
bool Held(const QString &path)
{
    // If the file cannot be opened, for example because it is already gone, it counts as not held.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Any failure to lock other than EWOULDBLOCK counts as not held. When the lock succeeds,
    // closing the descriptor releases it again.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void Remove(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}
} // namespace

void RemoveStalePartFiles(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(
        {QStringLiteral("*.part"), QStringLiteral("*.part-journal")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &info : files) {
        // Only files owned by the effective user are considered, so another user's partial files
        // are never removed.
        if (info.ownerId() != ::geteuid())
            continue;
        const bool journal = info.fileName().endsWith(QLatin1String("-journal"));
        // A journal is judged by its partial file: "x.db.bak.part-journal" minus 8 characters
        // gives "x.db.bak.part".
        const QString part = journal ? info.filePath().chopped(8) : info.filePath();
        if (OursByContent(info, journal) && !Held(part))
            Remove(info.filePath());
    }
}

// m_path is built from m_target in the initializer list. This depends on m_target being declared
// before m_path.
TPartFile::TPartFile(const QString &target, const QString &failure)
    : m_target(QFileInfo(target).absoluteFilePath()), m_failure(failure), m_path(m_target + QStringLiteral(".part"))
{
    const QString folder = QFileInfo(m_target).absolutePath();
    if (QFileInfo(folder).isDir())
        RemoveStalePartFiles(folder);
    // This target's own partial file is this program's whatever it holds.
    if (!Held(m_path)) {
        // No running backup holds this target's partial file, so the file and its journal are
        // removed whatever their content.
        Remove(m_path);
        Remove(m_path + QStringLiteral("-journal"));
    }
    // Made with the owner's rights only, so it is never readable by others, even while written.
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Fail never returns, so EEXIST raises the busy message and never reaches the generic errno
    // message below it.
    if (m_fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            Fail(m_failure + QStringLiteral("(另一个备份正在写入这个文件)"));
        Fail(m_failure + u'(' + ErrnoReason(error) + u')', QString::fromLocal8Bit(std::strerror(error)));
    }
    ::flock(m_fd, LOCK_EX | LOCK_NB);
}

TPartFile::~TPartFile()
{
    // After Commit the partial name no longer exists. Skipping the unlink keeps a later backup's
    // new partial file with the same name.
    if (!m_committed) {
        Remove(m_path);
        Remove(m_path + QStringLiteral("-journal"));
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

// A failure at either step raises before m_committed is set, so the destructor then removes the
// partial file and the target keeps its old content.
void TPartFile::Commit()
{
    auto fail = [this](int error) {
        Fail(m_failure + u'(' + ErrnoReason(error) + u')', QString::fromLocal8Bit(std::strerror(error)));
    };
    // The data reaches the disk before the name does: a power cut never leaves a target
    // that holds less than a whole backup.
    if (::fsync(m_fd) != 0)
        fail(errno);
    // rename() replaces the target in one step: readers see the old file or the new one.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(errno);
    // The rename has taken place. What follows only makes the directory entry durable, and its
    // failure is ignored.
    m_committed = true;
    const int dir = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool SameFile(const QString &a, const QString &b)
{
    // A path that does not exist has an empty canonical path, so two missing paths are never
    // reported as the same file.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void CheckRestoreStart(TDatabase &db, const QString &fileName)
{
    // The open transaction is checked first, so a missing file does not hide it.
    if (db.InTransaction())
        Fail(QStringLiteral("有未完成的事务,不能恢复数据"));
    if (!QFileInfo(fileName).isFile())
        Fail(QStringLiteral("备份文件 %1 不存在").arg(fileName));
}

QString SqliteConnectionString(const QString &path)
{
    // Double quotes inside the path are doubled, so a"b becomes a""b within the quoted Data
    // Source.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1\"").arg(QString(path).replace(u'"', QLatin1String("\"\"")));
}

void BuildSchema(TDatabase &db, int version, TJob &job)
{
    job.Progress(QStringLiteral("正在建立数据表..."), 0, 0);
    // Any framework Exception from the schema loader becomes a Fail, and its message goes below
    // the sentence.
    try {
        DbTool::LoadSchema(db, version);
    } catch (const Exception &e) {
        Fail(QStringLiteral("恢复没有进行:无法建立数据表"), e.Message());
    }
}

int ProgramVersion()
{
    return Migrations::ProgramVersion();
}

QString VersionTable()
{
    return QString::fromLatin1(Migrations::VersionTable);
}

void Upgrade(TDatabase &db, int version, TJob &job)
{
    // Cancellation is checked even when no upgrade is needed.
    job.CheckCancelled();
    // A version equal to or above the program's version skips the migration.
    if (version >= ProgramVersion())
        return;
    try {
        Migrations::Upgrade(db, [&job](const QString &text, int done, int total) { job.Progress(text, done, total); });
    } catch (const Exception &e) {
        Fail(QStringLiteral("恢复没有进行:备份的数据无法升级到本程序的版本"), e.Message());
    }
}

void FailTooNew(const QString &fileName, int version)
{
    Fail(QStringLiteral("备份 %1 是新版本的程序制作的(数据库版本 %2,本程序只能处理到版本 %3),请安装新版本的程序后再恢复")
             .arg(fileName)
             .arg(version)
             .arg(ProgramVersion()));
}

} // namespace BackupDetail

namespace DbBackup {

void BackupTo(TDatabase &db, const QString &fileName, TJob &job)
{
    // Any engine name other than PostgreSQL takes the SQLite path.
    if (db.EngineName() == QLatin1String("PostgreSQL"))
        BackupDetail::PgBackupTo(db, fileName, job);
    else
        BackupDetail::SqliteBackupTo(db, fileName, job);
}

void SetLockWait(int milliseconds)
{
    g_lockWaitMs = milliseconds;
}

void RestoreFrom(TDatabase &db, const QString &fileName, TJob &job)
{
    if (db.EngineName() == QLatin1String("PostgreSQL"))
        BackupDetail::PgRestoreFrom(db, fileName, job);
    else
        BackupDetail::SqliteRestoreFrom(db, fileName, job);
}

} // namespace DbBackup

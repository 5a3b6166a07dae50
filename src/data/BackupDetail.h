#pragma once
// The parts the engines' backup and restore share: partial files, messages, the schema a
// restore builds.
#include <QString>
#include <QList>
#include <QStringList>

class TDatabase;
class TJob;

namespace BackupDetail {

// Raises the error of a backup or restore that did not happen: the sentence, then that
// the data is unchanged, then the engine's or tool's text (when there is one) below.
[[noreturn]] void Fail(const QString &sentence, const QString &detail = {});
// The same for a file that is no backup this program can restore.
[[noreturn]] void FailNotBackup(const QString &fileName, const QString &reason, const QString &detail = {});
// Why an engine or a tool failed, in the user's words, read from its message (empty when
// the message says nothing the user can act on).
QString Reason(const QString &engineText);
QString ErrnoReason(int error);
// The sentence with the reason in brackets after it, when there is one.
QString WithReason(const QString &sentence, const QString &engineText);

// A file being written: made beside its target under the target's name and ".part",
// readable by its owner only from the moment it exists, locked while it is written; it
// takes the target's place in one step (Commit) or disappears. Partial files of this
// program that nobody writes any more are removed from the folder first.
class TPartFile {
public:
    // Raises (Fail) when the file cannot be made: the failure's sentence ("备份没有完成:
    // 无法写入文件 ...") with the reason after it.
    TPartFile(const QString &target, const QString &failure);
    ~TPartFile();
    TPartFile(const TPartFile &) = delete;
    TPartFile &operator=(const TPartFile &) = delete;
    QString Path() const { return m_path; }
    QString Target() const { return m_target; }
    // Makes the written file durable and puts it in the target's place.
    void Commit();

private:
    QString m_target;
    QString m_failure;
    QString m_path;
    int m_fd = -1;
    bool m_committed = false;
};
// Removes the partial files of this program in the folder that no running backup holds.
void RemoveStalePartFiles(const QString &folder);

// How long a copy waits for the locks other stations hold before it gives up.
int LockWaitMs();

// Whether two paths name the same existing file.
bool SameFile(const QString &a, const QString &b);
// What every restore checks first: no transaction is open on the session and the file
// exists.
void CheckRestoreStart(TDatabase &db, const QString &fileName);

// The connection string of an SQLite file.
QString SqliteConnectionString(const QString &path);

// The schema a restore builds: this program's tables at the given version in the empty
// database (or schema) of the session; a failure raises (Fail).
void BuildSchema(TDatabase &db, int version, TJob &job);
int ProgramVersion();
// The table holding a database's schema version (no such table: the first version).
QString VersionTable();
// Brings a restored database of an older version forward to this program's version; a
// failure raises (Fail).
void Upgrade(TDatabase &db, int version, TJob &job);
// The refusal of a backup made by a newer program.
[[noreturn]] void FailTooNew(const QString &fileName, int version);

// A client program of PostgreSQL (pg_dump, pg_restore) and its major version.
struct TClientTool {
    QString name;
    QString path;
    int major = 0;
};
// The first of the programs found that can work with a server of that version (its own
// version or newer); when there is none the failure says what to install.
TClientTool ChooseTool(const QString &name, const QList<TClientTool> &found, int serverMajor, const QString &action);

void SqliteBackupTo(TDatabase &db, const QString &fileName, TJob &job);
void SqliteRestoreFrom(TDatabase &db, const QString &fileName, TJob &job);
void PgBackupTo(TDatabase &db, const QString &fileName, TJob &job);
void PgRestoreFrom(TDatabase &db, const QString &fileName, TJob &job);

} // namespace BackupDetail

#pragma once
// Backup and restore of the whole database, on either engine.
//
// A backup is the engine's own kind of file: a copy of the SQLite database file, or a
// pg_dump archive in its custom format. It is written beside its target under a partial
// name ("<file>.part"), readable by its owner only from the start, and takes the target's
// place in one step once complete; a failed or cancelled backup leaves an earlier file as
// it was. Partial files a killed backup left behind are removed at the next backup.
//
// A restore takes rows and nothing else. It builds a fresh database (on PostgreSQL a
// schema of its own) from this program's schema at the backup's version, copies into it
// the rows of that version's tables and columns (a backup whose tables or columns do not
// fit is refused), checks the result, brings it forward to this program's version, and
// only then replaces the rows of the live database in one step. Triggers, views, indexes,
// functions, settings and statements of the backup never reach the database.
//
// Both run where they are called, on the session given: the window calls them on a
// worker thread with a session of its own. Failures raise EDatabaseError with a Chinese
// sentence that says what happened and that the data is unchanged, the engine's or the
// tool's own text on the lines below; a cancel raises ECancelled, the data unchanged.
#include <QString>

class TDatabase;
class TJob;

namespace DbBackup {

void BackupTo(TDatabase &db, const QString &fileName, TJob &job);
void RestoreFrom(TDatabase &db, const QString &fileName, TJob &job);

// How long a PostgreSQL restore (and pg_dump) waits for the locks other stations hold
// before it gives up, the data unchanged; tests shorten it.
void SetLockWait(int milliseconds);

} // namespace DbBackup

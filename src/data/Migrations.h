#pragma once
// Schema versions: the number a database's tables are at, and the ordered steps that
// bring an older database forward.
//
// The version is the one row of the table dbversion (column Version), on both engines, so
// it travels inside every backup as an ordinary row and comes back with a restore. Version
// 1 is the schema of db/schema-*.sql; a database of this system without the table (made
// before versions were kept) is at version 1. Every later version is one step in the list
// in Migrations.cpp. A step and the new version number are written in one transaction, so
// a database is always at exactly one version, never between two.
//
// On PostgreSQL each step's transaction first takes a transaction-scoped advisory lock:
// when several stations connect at once, one upgrades and the others wait (their
// progress says so) and then find the database up to date. On SQLite the write lock of
// "begin immediate" does the same.
#include <QList>
#include <QString>
#include <functional>

class TDatabase;

struct TMigrationStep {
    int Version = 0;     // the version the step brings the database to
    QString Title;       // what it does, in the user's words ("建立查询索引")
    QString Sqlite;      // its script on each engine, run as it stands (no translation)
    QString Postgres;
    // Work a script cannot say; runs after the script, inside the same transaction.
    std::function<void(TDatabase &db)> Run;
};

namespace Migrations {

// The table that holds the version, for code that copies tables (backup, restore).
inline constexpr const char *VersionTable = "dbversion";
inline constexpr int BaseVersion = 1;

// The schema version of this program: the last step's, or BaseVersion.
int ProgramVersion();
// The steps after BaseVersion, in order.
const QList<TMigrationStep> &Steps();

// What a connected database needs before the program can work on it. Quick: reads only.
enum class Need {
    Nothing,  // at the program's version and stamped
    Upgrade,  // older, or not stamped yet
    TooNew,   // made by a newer program: refused, left untouched
    Foreign,  // not a database of this system: refused, left untouched
};
struct State {
    Need need = Need::Nothing;
    int version = 0; // the database's version (0 for a foreign database)
};
State Check(TDatabase &db);
// The message for a database the program refuses (TooNew or Foreign); says nothing changed.
QString RefusalMessage(const State &state);

// Progress of an upgrade: the text of the current step (or of the wait for another
// station), the steps done and the steps to do. Called on the thread that runs the upgrade.
using Progress = std::function<void(const QString &text, int done, int total)>;

// Brings the connected database up to this program's version (also stamps a database
// made before versions were kept). Raises EDatabaseError with a Chinese message that says
// what happened and that the step which failed changed nothing (the engine's text below
// it); a newer or foreign database is refused untouched. Runs where it is called: the
// window calls it on a worker thread with a connection of that thread's own.
//
// The restore calls this on a freshly restored database: a backup of an older version
// comes back with its own version row (or none, version 1) and is brought forward here.
void Upgrade(TDatabase &db, const Progress &progress = {});
// The same up to a given version (at most ProgramVersion()), for making a database of an
// older version, e.g. the one an older backup's rows go into before they are brought
// forward.
void UpgradeTo(TDatabase &db, int version, const Progress &progress = {});

// Adds a step after the last one while the object lives: for tests, and for builds that
// carry one step more than this release. Its Version is set to ProgramVersion() + 1.
class TExtraStep {
public:
    explicit TExtraStep(TMigrationStep step);
    ~TExtraStep();
    TExtraStep(const TExtraStep &) = delete;
    TExtraStep &operator=(const TExtraStep &) = delete;
    int Version() const { return m_version; }

private:
    int m_version;
};

} // namespace Migrations

#include "data/Migrations.h"
#include "data/Database.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The steps after version 1, in order: step N brings a database from version N-1 to N.
// A step runs in a transaction on both engines, so a PostgreSQL step must not use what
// cannot run inside one (create index concurrently, vacuum).
QList<TMigrationStep> BuiltInSteps()
{
    return {};
}

QList<TMigrationStep> &Registry()
{
    static QList<TMigrationStep> steps = BuiltInSteps();
    return steps;
}

// The key of the upgrade's advisory lock on PostgreSQL ("qnlxgl" in ASCII).
constexpr qint64 kUpgradeLockKey = 0x716e6c78676cLL;
// How long a station waits for another one's upgrade before it gives up.
constexpr auto kWaitLimit = std::chrono::minutes(10);
constexpr auto kWaitPause = std::chrono::milliseconds(300);

const QString kWaitText = QStringLiteral("另一个工作站正在升级数据库,请稍候...");

bool IsPostgres(TDatabase &db)
{
    return db.EngineName() == QLatin1String("PostgreSQL");
}

int QueryInt(TDatabase &db, const QString &sql)
{
    TDataSet ds;
    db.Query(sql, {}, ds);
    return ds.IsEmpty() || ds.Field(0)->IsNull() ? -1 : ds.Field(0)->AsInteger();
}

bool HasTable(TDatabase &db, const QString &table)
{
    const QString sql = IsPostgres(db)
        ? QStringLiteral("select count(*) from pg_tables where schemaname=current_schema() and tablename='%1'")
        : QStringLiteral("select count(*) from sqlite_master where type='table' and lower(name)='%1'");
    return QueryInt(db, sql.arg(table.toLower())) > 0;
}

struct Stored {
    bool ours = false;    // a database of this system
    bool stamped = false; // holds the version table
    int version = 0;
};

Stored Read(TDatabase &db)
{
    Stored s;
    s.stamped = HasTable(db, QLatin1String(Migrations::VersionTable));
    s.ours = s.stamped || HasTable(db, QStringLiteral("operator"));
    if (!s.ours)
        return s;
    s.version = s.stamped ? QueryInt(db, QStringLiteral("select max(Version) from %1").arg(QLatin1String(Migrations::VersionTable)))
                          : Migrations::BaseVersion;
    // An emptied version table says nothing newer than the first schema.
    if (s.version < Migrations::BaseVersion)
        s.version = Migrations::BaseVersion;
    return s;
}

Migrations::State StateOf(const Stored &s)
{
    using Migrations::Need;
    if (!s.ours)
        return {Need::Foreign, 0};
    if (s.version > Migrations::ProgramVersion())
        return {Need::TooNew, s.version};
    if (s.version < Migrations::ProgramVersion() || !s.stamped)
        return {Need::Upgrade, s.version};
    return {Need::Nothing, s.version};
}

void Stamp(TDatabase &db, int version)
{
    const QString table = QLatin1String(Migrations::VersionTable);
    db.ExecScript(QStringLiteral("create table if not exists %1 (Version integer not null)").arg(table));
    db.ExecSQL(QStringLiteral("delete from %1").arg(table));
    db.ExecSQL(QStringLiteral("insert into %1(Version) values(:Version)").arg(table),
               {DBParam(QStringLiteral("Version"), version)});
}

// Opens the transaction of one step, holding the upgrade to this station: waits while
// another station holds it, telling the progress, up to the wait limit.
void BeginLocked(TDatabase &db, const Migrations::Progress &progress, int done, int total)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    for (bool told = false;; told = true) {
        const bool last = std::chrono::steady_clock::now() > deadline;
        try {
            db.BeginTrans(); // SQLite: begin immediate, the write lock (waits up to its busy time-out)
        } catch (const EDatabaseError &e) {
            // SQLite: another station's write (its upgrade) holds the file longer than the
            // busy time-out ("database is locked"); anything else is no reason to wait.
            if (IsPostgres(db) || last || !e.Message().contains(QLatin1String("locked")))
                throw EDatabaseError(QStringLiteral("无法开始升级数据库,数据库未作改动。\n\n%1").arg(e.Message()));
            if (!told && progress)
                progress(kWaitText, done, total);
            continue;
        }
        if (!IsPostgres(db) ||
            QueryInt(db, QStringLiteral("select case when pg_try_advisory_xact_lock(%1) then 1 else 0 end")
                             .arg(kUpgradeLockKey)) == 1)
            return;
        db.RollbackTrans();
        if (last)
            throw EDatabaseError(QStringLiteral("另一个工作站升级数据库已超过%1分钟仍未结束,请稍后再试。本工作站未改动数据库。")
                                     .arg(std::chrono::duration_cast<std::chrono::minutes>(kWaitLimit).count()));
        if (!told && progress)
            progress(kWaitText, done, total);
        std::this_thread::sleep_for(kWaitPause);
    }
}

const TMigrationStep &StepTo(int version)
{
    const QList<TMigrationStep> &steps = Registry();
    const qsizetype at = version - Migrations::BaseVersion - 1;
    if (at < 0 || at >= steps.size() || steps[at].Version != version)
        throw EDatabaseError(QStringLiteral("程序缺少升级到数据库版本 %1 的步骤").arg(version));
    return steps[at];
}

} // namespace

namespace Migrations {

int ProgramVersion()
{
    const QList<TMigrationStep> &steps = Registry();
    return steps.isEmpty() ? BaseVersion : steps.last().Version;
}

const QList<TMigrationStep> &Steps()
{
    return Registry();
}

State Check(TDatabase &db)
{
    return StateOf(Read(db));
}

QString RefusalMessage(const State &state)
{
    if (state.need == Need::TooNew)
        return QStringLiteral("这个数据库是新版本的程序建立或升级的(数据库版本 %1,本程序只能处理到版本 %2),"
                              "请安装新版本的程序后再连接。数据库未作任何改动。")
            .arg(state.version)
            .arg(ProgramVersion());
    if (state.need == Need::Foreign)
        return QStringLiteral("这不是本系统的数据库(没有操作员数据表 operator),请选择本系统的数据库。数据库未作任何改动。");
    return {};
}

void Upgrade(TDatabase &db, const Progress &progress)
{
    UpgradeTo(db, ProgramVersion(), progress);
}

void UpgradeTo(TDatabase &db, int target, const Progress &progress)
{
    target = std::min(target, ProgramVersion());
    int start = -1;
    for (;;) {
        const int total = start < 0 ? 0 : target - start;
        BeginLocked(db, progress, 0, total);
        int from = 0;
        const TMigrationStep *step = nullptr;
        try {
            // Read under the lock: another station may have upgraded while this one waited.
            const Stored stored = Read(db);
            const State state = StateOf(stored);
            if (state.need == Need::TooNew || state.need == Need::Foreign)
                throw EDatabaseError(RefusalMessage(state));
            from = stored.version;
            if (start < 0)
                start = from;
            if (from >= target) {
                if (!stored.stamped)
                    Stamp(db, from);
                db.CommitTrans();
                return;
            }
            step = &StepTo(from + 1);
            if (progress)
                progress(step->Title, from - start, target - start);
            const QString script = IsPostgres(db) ? step->Postgres : step->Sqlite;
            if (!script.trimmed().isEmpty())
                db.ExecScript(script);
            if (step->Run)
                step->Run(db);
            Stamp(db, step->Version);
            db.CommitTrans();
        } catch (const EDatabaseError &e) {
            if (db.InTransaction())
                db.RollbackTrans();
            if (!step)
                throw;
            throw EDatabaseError(QStringLiteral("数据库从版本 %1 升级到版本 %2(%3)时失败,这一步未作任何改动,数据库仍是版本 %1。\n\n%4")
                                     .arg(from)
                                     .arg(step->Version)
                                     .arg(step->Title, e.Message()));
        } catch (...) {
            if (db.InTransaction())
                db.RollbackTrans();
            throw;
        }
        if (progress && from + 1 == target)
            progress(step->Title, target - start, target - start);
    }
}

TExtraStep::TExtraStep(TMigrationStep step) : m_version(ProgramVersion() + 1)
{
    step.Version = m_version;
    Registry().append(std::move(step));
}

TExtraStep::~TExtraStep()
{
    QList<TMigrationStep> &steps = Registry();
    if (!steps.isEmpty() && steps.last().Version == m_version)
        steps.removeLast();
}

} // namespace Migrations

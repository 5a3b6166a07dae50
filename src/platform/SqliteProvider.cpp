// The embedded default: a database file through libsqlite3.
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/Provider.h"
#include "platform/SqlDialect.h"
#include "platform/SysUtils.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <sqlite3.h>

namespace {

// Seconds one Execute, Query or ExecScript call may run: StartClock sets the deadline from it,
// Progress interrupts the statement once it passes, and LastError then reports this limit instead
// of SQLite's own message.
constexpr int kStatementTimeoutS = 300;

// month() and day() of a stored date-time text, as the statements use them.
void DatePartFunction(sqlite3_context *ctx, int, sqlite3_value **argv, int part)
{
    // Only text can hold a stored date-time here, so NULL, numbers and blobs give NULL rather than
    // an error.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_null(ctx);
        return;
    }
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    qint64 ms;
    // Text that ParseDateTimeMs rejects also gives NULL, so month() over a column with stray
    // values never aborts the statement.
    if (!ParseDateTimeMs(text, sqlite3_value_bytes(argv[0]), ms)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The milliseconds are read back in UTC spec, so the parts are those of the stored wall-clock
    // text; a time-only "08:30" lies on TimeBaseDate and gives month 12, day 30.
    const QDate d = MsToDateTime(ms).date();
    sqlite3_result_int(ctx, part == 0 ? d.month() : d.day());
}

// Part 0 selects the month and 1 the day; the constructor registers both as one-argument
// deterministic functions.
void MonthFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv) { DatePartFunction(ctx, argc, argv, 0); }
void DayFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv) { DatePartFunction(ctx, argc, argv, 1); }

// The declared type is tested by substring in a fixed order and the first match wins, so
// "DATETIME" becomes a date-time field (DATE is tested before TIME) and "VARCHAR" a wide string.
// An expression column without a declared type falls back to the storage class of the first row's
// value, and NULL, text or an empty result give a wide string.
FieldClass ClassOfDeclType(const char *decl, int firstValueType)
{
    if (decl) {
        const QByteArray t = QByteArray(decl).toUpper();
        if (t.contains("INT"))
            return FieldClass::TIntegerField;
        if (t.contains("BOOL"))
            return FieldClass::TBooleanField;
        if (t.contains("DATE"))
            return FieldClass::TDateTimeField;
        if (t.contains("TIME"))
            return FieldClass::TTimeField;
        if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB"))
            return FieldClass::TWideStringField;
        if (t.contains("BLOB"))
            return FieldClass::TBlobField;
        if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUM") || t.contains("DEC"))
            return FieldClass::TFloatField;
    }
    switch (firstValueType) {
    case SQLITE_INTEGER: return FieldClass::TIntegerField;
    case SQLITE_FLOAT: return FieldClass::TFloatField;
    case SQLITE_BLOB: return FieldClass::TBlobField;
    default: return FieldClass::TWideStringField;
    }
}

// Wraps one sqlite3 connection: each Execute, Query and ExecScript call checks it is open and
// restarts the clock, then translates, prepares, binds and steps the statement, turning failures
// into the platform's exceptions.
class SqliteProvider : public TProvider {
public:
    // The empty-path and existence checks come first and the open flags lack SQLITE_OPEN_CREATE,
    // so a wrong path is reported instead of creating a new empty database.
    explicit SqliteProvider(const QString &path) : m_path(path)
    {
        const QFileInfo info(path);
        if (path.isEmpty())
            throw EDatabaseError(QStringLiteral("没有指定数据库文件"));
        if (!info.exists() || !info.isFile())
            throw EDatabaseError(QStringLiteral("数据库文件不存在: %1").arg(path));
        // File names are taken as URIs (a restore attaches its backup read-only by one); a
        // relative name that happens to begin with "file:" stays a plain name.
        const QByteArray name = path.startsWith(QLatin1String("file:")) ? "./" + QFile::encodeName(path)
                                                                        : QFile::encodeName(path);
        // SQLITE_OPEN_NOMUTEX leaves the connection unserialized by SQLite, so it must not be used
        // from two threads at once.
        const int rc = sqlite3_open_v2(name.constData(), &m_db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite may return a handle even when opening fails; that handle carries the message
            // and must still be closed, and only a null handle means none could be allocated.
            const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
            sqlite3_close(m_db);
            m_db = nullptr;
            throw EDatabaseError(QStringLiteral("无法打开数据库文件 %1: %2").arg(path, msg));
        }
        sqlite3_busy_timeout(m_db, kSqliteBusyTimeoutMs);
        // Extended codes let Execute tell primary-key and unique violations apart from other
        // constraint failures.
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_create_function_v2(m_db, "month", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MonthFunction,
                                   nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "day", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, DayFunction,
                                   nullptr, nullptr, nullptr);
        // SQLite calls Progress every 20000 virtual-machine instructions, which is how the
        // statement time-out is enforced.
        sqlite3_progress_handler(m_db, 20000, &SqliteProvider::Progress, this);
        // A file that is no database fails here rather than at the first statement.
        char *err = nullptr;
        // SQLite reads the file header lazily, so this query forces that read now.
        if (sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw EDatabaseError(QStringLiteral("无法打开数据库文件 %1: %2").arg(path, msg));
        }
    }
    ~SqliteProvider() override { Close(); }

    bool IsOpen() const override { return m_db != nullptr; }

    void Close() override
    {
        if (m_db) {
            // close_v2 defers the real close while statements remain unfinalized; clearing m_db
            // makes a second Close do nothing and IsOpen return false.
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
    }

    // Markers are bound once for the whole text and every statement binds from the same list, so a
    // ?N in the third statement still means the Nth marker of the text. The result sums each
    // statement's change count: a delete of 3 rows followed by an insert of 1 returns 4. Rows that
    // a select produces are stepped through and dropped.
    qint64 Execute(const QString &sql, const QList<TDBParameter> &values, const TxDBParameters &blobs) override
    {
        CheckOpen();
        const TranslatedSql t = TranslateSql(sql, SqlEngine::SQLite);
        const QList<QVariant> bound = ProviderDetail::BindByMarker(t.markers, values, blobs);
        StartClock();
        qint64 affected = 0;
        const char *tail = t.text.constData();
        const char *end = tail + t.text.size();
        // A text of several statements runs them in turn.
        while (tail < end) {
            // A null statement means only blanks or semicolons remain, which ends the loop.
            sqlite3_stmt *stmt = Prepare(tail, int(end - tail), &tail);
            if (!stmt)
                break;
            Bind(stmt, bound);
            const sqlite3_int64 before = sqlite3_total_changes64(m_db);
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            // A failing statement throws after the earlier statements of the text have already
            // run; nothing here undoes them.
            if (rc != SQLITE_DONE) {
                const QString msg = LastError();
                const int code = sqlite3_extended_errcode(m_db);
                sqlite3_finalize(stmt);
                if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
                    throw EKeyViolation(msg);
                throw EDatabaseError(msg);
            }
            affected += sqlite3_total_changes64(m_db) - before;
            sqlite3_finalize(stmt);
        }
        return affected;
    }

    void Query(const QString &sql, const QList<TDBParameter> &values, TDataSet &target) override
    {
        CheckOpen();
        // Only the first statement of the text is prepared; any text after it is not run.
        const TranslatedSql t = TranslateSql(sql, SqlEngine::SQLite);
        const QList<QVariant> bound = ProviderDetail::BindByMarker(t.markers, values, {});
        StartClock();
        const char *tail = nullptr;
        sqlite3_stmt *stmt = Prepare(t.text.constData(), int(t.text.size()), &tail);
        if (!stmt)
            throw EDatabaseError(QStringLiteral("语句为空"));
        struct Finalizer {
            sqlite3_stmt *s;
            ~Finalizer() { sqlite3_finalize(s); }
        } finalizer{stmt};
        Bind(stmt, bound);
        // The first step comes before the columns are built, so a column without a declared type
        // can be typed from the first row's value.
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw EDatabaseError(LastError());
        const int cols = sqlite3_column_count(stmt);
        // A statement with no result columns, such as an update, is refused with an error.
        if (cols == 0)
            throw EDatabaseError(QStringLiteral("语句没有返回结果集"));
        std::vector<TDataSet::ResultColumn> columns;
        columns.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c)
            columns.push_back({QString::fromUtf8(sqlite3_column_name(stmt, c)),
                               ClassOfDeclType(sqlite3_column_decltype(stmt, c),
                                               rc == SQLITE_ROW ? sqlite3_column_type(stmt, c) : SQLITE_NULL)});
        // The target sees BeginLoad, then LoadRowBegin and LoadRowEnd around each row, then
        // EndLoad; an exception in between calls AbortLoad instead and is rethrown.
        target.BeginLoad(columns);
        try {
            while (rc == SQLITE_ROW) {
                target.LoadRowBegin();
                for (int c = 0; c < cols; ++c) {
                    // A text column needs no type test: NULL is the only value without text.
                    if (target.LoadsAsText(c)) {
                        if (const unsigned char *text = sqlite3_column_text(stmt, c))
                            target.LoadText(c, reinterpret_cast<const char *>(text), sqlite3_column_bytes(stmt, c));
                        continue;
                    }
                    // Other columns load by each value's own storage class, so one column may mix
                    // integers, reals and text; a NULL cell loads nothing.
                    switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        target.LoadInt(c, sqlite3_column_int64(stmt, c));
                        break;
                    case SQLITE_FLOAT:
                        target.LoadDouble(c, sqlite3_column_double(stmt, c));
                        break;
                    case SQLITE_TEXT: {
                        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                        target.LoadText(c, text, sqlite3_column_bytes(stmt, c));
                        break;
                    }
                    case SQLITE_BLOB: {
                        const char *data = static_cast<const char *>(sqlite3_column_blob(stmt, c));
                        target.LoadBlob(c, data, sqlite3_column_bytes(stmt, c));
                        break;
                    }
                    default:
                        break;
                    }
                }
                target.LoadRowEnd();
                // Stepping at the end of the loop body keeps the first row, fetched above, from
                // being skipped.
                rc = sqlite3_step(stmt);
            }
            if (rc != SQLITE_DONE)
                throw EDatabaseError(LastError());
        } catch (...) {
            target.AbortLoad();
            throw;
        }
        target.EndLoad();
    }

    // The script goes to sqlite3_exec as it stands: it is not passed through TranslateSql and
    // takes no parameters, so it must already be written for SQLite.
    void ExecScript(const QString &script) override
    {
        CheckOpen();
        StartClock();
        char *err = nullptr;
        if (sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            throw EDatabaseError(msg);
        }
    }

    // A write transaction takes the write lock at once: a station that waits for another
    // one's write then waits up to the busy time-out instead of failing on the upgrade.
    void BeginTrans() override { Execute(QStringLiteral("begin immediate"), {}, {}); }
    // Going through Execute gives commit and rollback the same time-out and error handling as any
    // other statement.
    void CommitTrans() override { Execute(QStringLiteral("commit"), {}, {}); }
    void RollbackTrans() override { Execute(QStringLiteral("rollback"), {}, {}); }
    // SQLite leaves autocommit mode only while a transaction is open.
    bool InTransaction() const override { return m_db && sqlite3_get_autocommit(m_db) == 0; }
    QString EngineName() const override { return QStringLiteral("SQLite"); }

    // The raw handle stays owned by this provider and is no longer valid after Close.
    void *Handle() const override { return m_db; }

private:
    void CheckOpen() const
    {
        if (!m_db)
            throw EDatabaseError(QStringLiteral("数据库连接已关闭"));
    }

    QString LastError() const
    {
        // m_timedOut is set only by Progress and cleared by StartClock, so the time-out message
        // applies only to the call that ran out of time.
        if (m_timedOut)
            return QStringLiteral("语句执行超时(%1秒)").arg(kStatementTimeoutS);
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    }

    // A prepare that consumes only whitespace or a comment returns a null statement, and the loop
    // moves past it to the rest. It stops at a real statement, at the end of the text (the UTF-8
    // buffer ends in a NUL) or when nothing was consumed, and returns null once the length runs
    // out.
    sqlite3_stmt *Prepare(const char *text, int len, const char **tail)
    {
        sqlite3_stmt *stmt = nullptr;
        // Skips empty statements (a trailing ';' or blanks).
        while (true) {
            if (sqlite3_prepare_v2(m_db, text, len, &stmt, tail) != SQLITE_OK)
                throw EDatabaseError(LastError());
            if (stmt || !*tail || *tail == text)
                return stmt;
            len -= int(*tail - text);
            text = *tail;
            if (len <= 0)
                return nullptr;
        }
    }

    void Bind(sqlite3_stmt *stmt, const QList<QVariant> &bound)
    {
        const int count = sqlite3_bind_parameter_count(stmt);
        for (int p = 1; p <= count; ++p) {
            const char *name = sqlite3_bind_parameter_name(stmt, p);
            // TranslateSql names markers "?N" with N from 1, so "?3" reads bound[2]; an unnamed
            // marker falls back to its position. Any index outside the bound list raises
            // EParameterError.
            const int k = name ? atoi(name + 1) - 1 : p - 1;
            if (k < 0 || k >= bound.size())
                throw EParameterError(QStringLiteral("参数 %1 没有赋值").arg(QString::fromUtf8(name)));
            const QVariant &v = bound[k];
            int rc = SQLITE_OK;
            // Both an invalid QVariant and a null one bind SQL NULL.
            if (!v.isValid() || v.isNull()) {
                rc = sqlite3_bind_null(stmt, p);
            } else {
                switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::Short:
                case QMetaType::Long:
                    rc = sqlite3_bind_int64(stmt, p, v.toLongLong());
                    break;
                case QMetaType::Bool:
                    rc = sqlite3_bind_int(stmt, p, v.toBool() ? 1 : 0);
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt, p, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob64(stmt, p, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                // Dates and times bind as "yyyy-mm-dd hh:nn:ss" text, the form ParseDateTimeMs
                // reads fastest; a date gets 00:00:00, and a time of day goes on TimeBaseDate, so
                // 08:30 binds as "1899-12-30 08:30:00".
                case QMetaType::QDateTime:
                    rc = BindText(stmt, p, FullDateTimeToStr(v.toDateTime()));
                    break;
                case QMetaType::QDate:
                    rc = BindText(stmt, p, FullDateTimeToStr(MakeDateTime(v.toDate())));
                    break;
                case QMetaType::QTime:
                    rc = BindText(stmt, p, FullDateTimeToStr(MakeDateTime(TimeBaseDate(), v.toTime())));
                    break;
                // Any other type, strings included, binds as its QVariant text.
                default:
                    rc = BindText(stmt, p, v.toString());
                }
            }
            if (rc != SQLITE_OK)
                throw EDatabaseError(LastError());
        }
    }

    static int BindText(sqlite3_stmt *stmt, int p, const QString &s)
    {
        const QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is freed when
        // this function returns.
        return sqlite3_bind_text64(stmt, p, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    void StartClock()
    {
        m_timedOut = false;
        // One deadline covers every statement of a multi-statement Execute together, not each
        // statement on its own.
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStatementTimeoutS);
    }

    static int Progress(void *self)
    {
        auto *p = static_cast<SqliteProvider *>(self);
        if (std::chrono::steady_clock::now() > p->m_deadline) {
            p->m_timedOut = true;
            // A non-zero return interrupts the running statement, whose step then fails and
            // reaches LastError.
            return 1;
        }
        return 0;
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
    // Set by StartClock and read only by Progress.
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timedOut = false;
};

} // namespace

// The "data source" item is the file path; a missing item gives an empty path, which the
// constructor rejects.
std::unique_ptr<TProvider> OpenSqliteProvider(const QMap<QString, QString> &items)
{
    // The Jet database password has no counterpart in an SQLite file and is not used.
    return std::make_unique<SqliteProvider>(items.value(QStringLiteral("data source")));
}

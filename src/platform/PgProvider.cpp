// The server mode: a PostgreSQL database through libpq.
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Provider.h"
#include "platform/SqlDialect.h"
#include "platform/SysUtils.h"
#include <QDir>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace {

// Connection timeout in seconds, passed to libpq as connect_timeout. The statement timeout below
// is multiplied by 1000 because the server's statement_timeout option takes milliseconds, so 300
// becomes 300000.
constexpr int kConnectTimeoutS = 120;
constexpr int kStatementTimeoutS = 300;
constexpr Oid kByteaOid = 17;

// Maps the type OID from PQftype to the data set's field class. Any OID not listed falls back to a
// wide string field, so an unknown column still loads as text.
FieldClass ClassOfType(Oid type)
{
    switch (type) {
    case 16: return FieldClass::TBooleanField;
    case 17: return FieldClass::TBlobField;
    case 20: case 21: case 23: case 26: return FieldClass::TIntegerField;
    case 700: case 701: case 1700: case 790: return FieldClass::TFloatField;
    case 1082: case 1114: case 1184: return FieldClass::TDateTimeField;
    case 1083: case 1266: return FieldClass::TTimeField;
    default: return FieldClass::TWideStringField;
    }
}

// Uses the result's primary diagnostic message when there is one. With no result, or an empty
// message, it falls back to the connection's last error text, trimmed.
QString ResultError(const PGresult *res, PGconn *conn)
{
    const char *primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (primary && *primary)
        return QString::fromUtf8(primary);
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

// Owns one PGresult and clears it when the scope ends. This frees the result even when Fail or a
// data set call throws.
struct ResultHolder {
    PGresult *res;
    ~ResultHolder() { PQclear(res); }
};

// Drops server notices so libpq does not print them. It is installed after the first connection
// and again after each successful reset.
void IgnoreNotice(void *, const char *) {}

const QString kTransactionLost = QStringLiteral(
    "与数据库服务器的连接已中断,当前事务没有完成,其中的修改均未保存,请重新操作.");
const QString kStatementLost = QStringLiteral(
    "与数据库服务器的连接已中断,不能确定该语句是否已执行,请刷新后检查.");

// Wraps one libpq connection. Execute, Query and ExecScript go through EnsureLive first, and
// CommitTrans does too unless the transaction is already lost. A connection the server dropped is
// reset outside a transaction; inside one, the transaction is reported as lost.
class PgProvider : public TProvider {
public:
    explicit PgProvider(const QMap<QString, QString> &items)
    {
        // Items come in with lower-case keys. The data source may carry a port after a comma:
        // "db1,1433" gives host db1, and ServerPortText turns 1433 into 5432.
        QString source = items.value(QStringLiteral("data source")).trimmed();
        QString port;
        // "server,port" as the SQL Server client writes it.
        if (const qsizetype comma = source.indexOf(u','); comma >= 0) {
            port = ServerPortText(source.mid(comma + 1));
            source = source.left(comma).trimmed();
        }
        // Keys and values are kept as two parallel lists of owned byte arrays. Empty values are
        // skipped, so libpq uses its own defaults for them. Both lists must outlive the
        // PQconnectdbParams call that reads their pointers.
        std::vector<QByteArray> keys, values;
        auto add = [&](const char *k, const QString &v) {
            if (!v.isEmpty()) {
                keys.emplace_back(k);
                values.push_back(v.toUtf8());
            }
        };
        // A server name that the service file knows is an alias holding host and port.
        if (!source.isEmpty() && TIniFile(PgServiceFileName(), TIniFile::Encoding::Utf8).SectionExists(source))
            add("service", source);
        else
            add("host", source);
        add("port", port);
        add("dbname", items.value(QStringLiteral("initial catalog")));
        add("user", items.value(QStringLiteral("user id")));
        add("password", items.value(QStringLiteral("password")));
        add("connect_timeout", QString::number(kConnectTimeoutS));
        add("application_name", QStringLiteral("qnlxgl"));
        add("client_encoding", QStringLiteral("UTF8"));
        // Backslashes in quoted texts stay plain characters whatever the server's default.
        add("options", QStringLiteral("-c datestyle=ISO,YMD -c statement_timeout=%1 -c standard_conforming_strings=on")
                           .arg(kStatementTimeoutS * 1000));
        // PQconnectdbParams takes null-terminated arrays of C strings, so the terminators are
        // added after the loop. Passing 0 for expand_dbname stops dbname from being read as a
        // connection string.
        std::vector<const char *> k, v;
        for (size_t i = 0; i < keys.size(); ++i) {
            k.push_back(keys[i].constData());
            v.push_back(values[i].constData());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        m_conn = PQconnectdbParams(k.data(), v.data(), 0);
        // On failure, the partly made connection is freed before the throw. m_conn is left null,
        // so later IsOpen calls report closed.
        if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
            const QString msg = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()
                                       : QStringLiteral("out of memory");
            if (m_conn)
                PQfinish(m_conn);
            m_conn = nullptr;
            throw EDatabaseError(QStringLiteral("无法连接到数据库服务器 %1: %2").arg(source, msg));
        }
        PQsetNoticeProcessor(m_conn, IgnoreNotice, nullptr);
    }
    ~PgProvider() override { Close(); }

    // A connection that broke stays open: the next statement notices it and reconnects.
    bool IsOpen() const override { return m_conn != nullptr; }

    // Can be called more than once. Resetting the pointer makes IsOpen false, so later statements
    // fail in CheckOpen.
    void Close() override
    {
        if (m_conn) {
            PQfinish(m_conn);
            m_conn = nullptr;
        }
    }

    // Runs as not rerunnable, because a write may have reached the server before the connection
    // broke. PQcmdTuples gives the affected row count as text; it is empty for commands without
    // one, and toLongLong turns that into 0.
    qint64 Execute(const QString &sql, const QList<TDBParameter> &values, const TxDBParameters &blobs) override
    {
        ResultHolder r{Run(sql, values, blobs, false)};
        const ExecStatusType st = PQresultStatus(r.res);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            Fail(r.res);
        return QByteArray(PQcmdTuples(r.res)).toLongLong();
    }

    // A rerunnable read. A command that succeeds but returns no rows is an error here, because the
    // caller expects a result set. Columns are described first from field names and OIDs. Then
    // each row is loaded cell by cell, and NULL cells are skipped so they stay unset.
    void Query(const QString &sql, const QList<TDBParameter> &values, TDataSet &target) override
    {
        ResultHolder r{Run(sql, values, {}, true)};
        if (PQresultStatus(r.res) != PGRES_TUPLES_OK) {
            if (PQresultStatus(r.res) == PGRES_COMMAND_OK)
                throw EDatabaseError(QStringLiteral("语句没有返回结果集"));
            Fail(r.res);
        }
        const int cols = PQnfields(r.res);
        const int rows = PQntuples(r.res);
        std::vector<TDataSet::ResultColumn> columns;
        // Marks the columns whose values arrive in bytea's escaped text form and must be decoded
        // to raw bytes before loading.
        std::vector<bool> bytea(size_t(cols), false);
        for (int c = 0; c < cols; ++c) {
            const Oid type = PQftype(r.res, c);
            bytea[size_t(c)] = type == kByteaOid;
            columns.push_back({QString::fromUtf8(PQfname(r.res, c)), ClassOfType(type)});
        }
        target.BeginLoad(columns);
        try {
            for (int row = 0; row < rows; ++row) {
                target.LoadRowBegin();
                for (int c = 0; c < cols; ++c) {
                    if (PQgetisnull(r.res, row, c))
                        continue;
                    const char *text = PQgetvalue(r.res, row, c);
                    if (bytea[size_t(c)]) {
                        size_t len = 0;
                        // PQunescapeBytea returns a new buffer that must be freed with PQfreemem.
                        // The length it reports is the decoded byte count, not the text length.
                        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &len);
                        target.LoadBlob(c, reinterpret_cast<const char *>(bytes), int(len));
                        PQfreemem(bytes);
                    } else {
                        target.LoadText(c, text, PQgetlength(r.res, row, c));
                    }
                }
                target.LoadRowEnd();
            }
        } catch (...) {
            target.AbortLoad();
            throw;
        }
        target.EndLoad();
    }

    // Sent with PQexec, which accepts several statements in one string. An empty script returns
    // PGRES_EMPTY_QUERY, which is accepted here.
    void ExecScript(const QString &script) override
    {
        EnsureLive();
        ResultHolder r{PQexec(m_conn, script.toUtf8().constData())};
        const ExecStatusType st = PQresultStatus(r.res);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
            Fail(r.res);
    }

    // m_lost is cleared first, so a transaction lost earlier does not block the new begin.
    // m_inTrans is set only after begin succeeds, so a failed begin leaves the provider outside a
    // transaction.
    void BeginTrans() override
    {
        m_lost = false;
        Execute(QStringLiteral("begin"), {}, {});
        m_inTrans = true;
    }

    void CommitTrans() override
    {
        // However the commit ends, the transaction is over.
        struct End {
            PgProvider *p;
            ~End() { p->m_lost = p->m_inTrans = false; }
        } end{this};
        // A transaction whose connection broke cannot be committed. End still clears both flags as
        // this exception leaves.
        if (m_lost)
            throw ETransactionLost(kTransactionLost);
        EnsureLive();
        ResultHolder r{PQexec(m_conn, "commit")};
        if (PQresultStatus(r.res) != PGRES_COMMAND_OK)
            Fail(r.res);
        // A transaction that an earlier error aborted answers "commit" with a rollback.
        if (qstrcmp(PQcmdStatus(r.res), "COMMIT") != 0)
            throw EDatabaseError(QStringLiteral("事务中有语句失败,整个事务已回滚,其中的修改均未保存."));
    }

    // Both flags are cleared before anything can throw. A rollback failure is reported only while
    // the connection is still up; if the connection broke during the rollback, nothing is thrown.
    void RollbackTrans() override
    {
        const bool lost = m_lost;
        m_lost = m_inTrans = false;
        // The server dropped a lost transaction already.
        if (lost || !m_conn || PQstatus(m_conn) != CONNECTION_OK)
            return;
        ResultHolder r{PQexec(m_conn, "rollback")};
        if (PQresultStatus(r.res) != PGRES_COMMAND_OK && PQstatus(m_conn) == CONNECTION_OK)
            Fail(r.res);
    }

    // True between BeginTrans and its end. It is also true while the server reports the session as
    // not idle, for example after a begin sent through ExecScript.
    bool InTransaction() const override
    {
        return m_inTrans || (m_conn && PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) != PQTRANS_IDLE);
    }
    QString EngineName() const override { return QStringLiteral("PostgreSQL"); }

    void *Handle() const override { return m_conn; }

private:
    void CheckOpen() const
    {
        if (!IsOpen())
            throw EDatabaseError(QStringLiteral("数据库连接已关闭"));
    }

    // The error of a failed result: a duplicate key as EKeyViolation; a connection that
    // broke meanwhile as a lost transaction or a statement of unknown outcome.
    [[noreturn]] void Fail(const PGresult *res)
    {
        // The connection state is checked before the SQL state. A broken connection explains any
        // failure, so it decides which exception is thrown.
        if (PQstatus(m_conn) != CONNECTION_OK) {
            if (m_inTrans) {
                m_lost = true;
                throw ETransactionLost(kTransactionLost);
            }
            throw EDatabaseError(kStatementLost + QStringLiteral("\r\n") + ResultError(res, m_conn));
        }
        const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        if (state && qstrcmp(state, "23505") == 0)
            throw EKeyViolation(ResultError(res, m_conn));
        throw EDatabaseError(ResultError(res, m_conn));
    }

    // Whether the server has closed the connection while it was idle (a restart, an
    // administrator's termination): the socket then reads as ready with nothing to say.
    bool Broken()
    {
        if (PQstatus(m_conn) != CONNECTION_OK)
            return true;
        // Polls once with no wait, then up to four more times with 20 ms waits. The loop stops as
        // soon as a poll finds nothing to read.
        pollfd fd{PQsocket(m_conn), POLLIN, 0};
        if (fd.fd < 0)
            return true;
        // A terminated session first delivers the server's last message, then the end of
        // the stream: read until the socket falls quiet for a moment.
        for (int wait = 0; wait < 5 && poll(&fd, 1, wait == 0 ? 0 : 20) > 0; ++wait) {
            // PQconsumeInput reads whatever arrived. If it fails, or the status is no longer OK
            // afterwards, the server has closed the session.
            if (!PQconsumeInput(m_conn) || PQstatus(m_conn) != CONNECTION_OK)
                return true;
            if (fd.revents & (POLLHUP | POLLERR))
                return true;
        }
        // If the socket falls quiet and the status is still OK, the connection counts as live.
        return PQstatus(m_conn) != CONNECTION_OK;
    }

    // Checked before every statement: outside a transaction a broken connection is made
    // again; inside one the transaction is lost and says so until it is ended.
    void EnsureLive()
    {
        // The order matters: a lost transaction is reported before any probing. So every statement
        // after the break throws the same error until CommitTrans or RollbackTrans clears m_lost.
        CheckOpen();
        if (m_lost)
            throw ETransactionLost(kTransactionLost);
        if (!Broken())
            return;
        // The connection is reset even inside a transaction, so the following rollback and new
        // statements have a live session. The transaction itself ended with the old session.
        Reconnect();
        if (m_inTrans) {
            m_lost = true;
            throw ETransactionLost(kTransactionLost);
        }
    }

    void Reconnect()
    {
        // PQreset reconnects with the same parameters. On success the notice processor is
        // installed again.
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw EDatabaseError(QStringLiteral("与数据库服务器的连接已中断,无法重新连接: %1")
                                     .arg(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed()));
        PQsetNoticeProcessor(m_conn, IgnoreNotice, nullptr);
    }

    PGresult *Run(const QString &sql, const QList<TDBParameter> &values, const TxDBParameters &blobs, bool rerunnable)
    {
        EnsureLive();
        // Translates the dialect text to $n markers. BindByMarker then orders the values by marker
        // number, so value k is sent as $(k+1).
        const TranslatedSql t = TranslateSql(sql, SqlEngine::PostgreSQL);
        const QList<QVariant> bound = ProviderDetail::BindByMarker(t.markers, values, blobs);
        const int n = int(bound.size());
        std::vector<QByteArray> data(static_cast<size_t>(n));
        std::vector<const char *> ptrs(size_t(n), nullptr);
        std::vector<int> lengths(size_t(n), 0), formats(size_t(n), 0);
        std::vector<Oid> types(size_t(n), 0);
        for (int k = 0; k < n; ++k) {
            const QVariant &v = bound[k];
            // Invalid or null values keep a null pointer, which libpq sends as SQL NULL. Their
            // type stays 0, so the server infers it.
            if (!v.isValid() || v.isNull())
                continue;
            switch (v.typeId()) {
            // Blobs are sent in binary format with the bytea OID, so their bytes need no escaping.
            // Every other value is sent as text, and the server works out its type.
            case QMetaType::QByteArray:
                data[size_t(k)] = v.toByteArray();
                types[size_t(k)] = kByteaOid;
                formats[size_t(k)] = 1;
                break;
            case QMetaType::Bool:
                data[size_t(k)] = v.toBool() ? "1" : "0";
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                // Uses 17 significant digits so a double survives the trip through text exactly.
                data[size_t(k)] = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            case QMetaType::QDateTime:
                data[size_t(k)] = FullDateTimeToStr(v.toDateTime()).toLatin1();
                break;
            case QMetaType::QDate:
                data[size_t(k)] = DateToStr(v.toDate()).toLatin1();
                break;
            case QMetaType::QTime:
                // A time on its own is sent as a full date-time on the program's base date for
                // times.
                data[size_t(k)] = FullDateTimeToStr(MakeDateTime(TimeBaseDate(), v.toTime())).toLatin1();
                break;
            default:
                data[size_t(k)] = v.toString().toUtf8();
            }
            ptrs[size_t(k)] = data[size_t(k)].constData();
            lengths[size_t(k)] = int(data[size_t(k)].size());
        }
        PGresult *res = PQexecParams(m_conn, t.text.constData(), n, types.data(), ptrs.data(), lengths.data(),
                                     formats.data(), 0);
        // A read that met a broken connection outside a transaction runs once more on a
        // new one; a write might have been done, so it is reported instead.
        if (rerunnable && !m_inTrans && PQstatus(m_conn) != CONNECTION_OK) {
            PQclear(res);
            Reconnect();
            res = PQexecParams(m_conn, t.text.constData(), n, types.data(), ptrs.data(), lengths.data(),
                               formats.data(), 0);
        }
        // A null result means libpq could not produce a result at all. The connection's error text
        // is reported instead.
        if (!res)
            throw EDatabaseError(QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
        return res;
    }

    PGconn *m_conn = nullptr;
    bool m_inTrans = false; // between BeginTrans and CommitTrans or RollbackTrans
    bool m_lost = false;    // the connection broke inside that transaction
};

} // namespace

// An empty PGSERVICEFILE counts as unset, so the home directory's file is used.
QString PgServiceFileName()
{
    const QByteArray env = qgetenv("PGSERVICEFILE");
    return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.pg_service.conf") : QString::fromLocal8Bit(env);
}

std::unique_ptr<TProvider> OpenPgProvider(const QMap<QString, QString> &items)
{
    return std::make_unique<PgProvider>(items);
}

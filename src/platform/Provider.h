#pragma once
// The provider seam: one database connection, over libsqlite3 (a database file, the
// embedded default) or libpq (a PostgreSQL server, for several workstations).
// Statements arrive in the program's one dialect and are translated for the engine.
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class TDataSet;

// One named value for a statement marker ":Name".
struct TDBParameter {
    QString Name;
    QVariant Value;
};
// One named blob, loaded from the stream's whole content.
struct TxDBParameter {
    QString Name;
    QIODevice *Stream = nullptr;
};
using TxDBParameters = QList<TxDBParameter>;

// The items of a connection string, keys in lower case ("data source", "provider", ...).
QMap<QString, QString> ParseConnectionString(const QString &connectionString);

// The PostgreSQL connection service file that holds server aliases:
// $PGSERVICEFILE, else ~/.pg_service.conf (where libpq looks too).
QString PgServiceFileName();

// The port a PostgreSQL server listens on. Settings written for the old database server
// hold its port, 1433: it stands for the default port, as does an empty or zero port.
inline constexpr int kDefaultServerPort = 5432;
inline constexpr int kOldServerPort = 1433;
int ServerPort(int port);
// The same for a port given as text; other texts stay as they are.
QString ServerPortText(const QString &port);

// How long a statement on an SQLite file waits for another station's lock.
inline constexpr int kSqliteBusyTimeoutMs = 10000;

// The provider name of a database file connection.
inline constexpr const char *JetProviderName = "Microsoft.Jet.OLEDB.4.0";

class TProvider {
public:
    virtual ~TProvider() = default;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // Runs a statement that returns no rows; the number of rows affected.
    virtual qint64 Execute(const QString &sql, const QList<TDBParameter> &values, const TxDBParameters &blobs) = 0;
    // Runs a row-returning statement into the data set (whole result, then browse state).
    virtual void Query(const QString &sql, const QList<TDBParameter> &values, TDataSet &target) = 0;
    // Runs a script of several statements as it stands (no translation, no parameters).
    virtual void ExecScript(const QString &script) = 0;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual bool InTransaction() const = 0;
    virtual QString EngineName() const = 0;
    // The engine's own connection (sqlite3 *, PGconn *), for the work that only the
    // engine's own interface can do: backup and restore.
    virtual void *Handle() const = 0;
};


// Opens a connection for the connection string; raises EDatabaseError with a clear
// message when it cannot. "Microsoft.Jet.OLEDB.4.0" opens the SQLite file named by
// Data Source (never creating it); any other provider connects to PostgreSQL.
std::unique_ptr<TProvider> OpenProvider(const QString &connectionString);
std::unique_ptr<TProvider> OpenSqliteProvider(const QMap<QString, QString> &items);
std::unique_ptr<TProvider> OpenPgProvider(const QMap<QString, QString> &items);

// Binding helpers shared by the engines.
namespace ProviderDetail {
// Checks names against markers: every value needs a marker and every marker a value.
// Returns, per marker number, the value (a QByteArray value is a blob).
QList<QVariant> BindByMarker(const QStringList &markers, const QList<TDBParameter> &values,
                             const TxDBParameters &blobs);
}

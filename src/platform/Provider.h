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
    // Writes a backup of the whole database into the file (replacing it only once the
    // backup is complete).
    virtual void BackupTo(const QString &fileName) = 0;
    // Replaces the database's contents with a backup made by BackupTo. The file is first
    // checked to be such a backup holding every table of this database; a file that is
    // not, or a failure on the way, leaves the data as it was.
    virtual void RestoreFrom(const QString &fileName) = 0;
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
// What every restore checks first: no transaction is open and the file exists.
void CheckRestoreStart(const TProvider &provider, const QString &fileName);
// The message of a file that is no backup of this database (nothing has been changed).
QString NotBackupMessage(const QString &fileName, const QString &reason);
// A backup is written beside its target under this name and renamed over it once complete,
// so a failed backup never destroys an earlier one.
QString PartFileName(const QString &fileName);
void ReplaceWithPart(const QString &part, const QString &fileName);
// Whether two paths name the same existing file.
bool SameFile(const QString &a, const QString &b);
}

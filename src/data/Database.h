#pragma once
// The one database session of the process and the parameter records of statements.
#include "platform/Provider.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <type_traits>

class TDatabase;

TDBParameter DBParam(const QString &name, const QVariant &value);

// A statement bound to the session's connection, run by Execute.
class TCommand {
public:
    TCommand(TDatabase &db, QString commandText) : m_db(db), CommandText(std::move(commandText)) {}
    int Execute(const QList<TDBParameter> &values = {}, const TxDBParameters &blobs = {});

private:
    TDatabase &m_db;

public:
    QString CommandText;
    int CommandTimeout = 300;
};

class TDatabase {
public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    // Closes, takes the string and opens; a failure is shown with ShowInfo and false returned.
    bool Connect(const QString &connectionString);
    bool Connected() const;
    // As Connect, but a failure raises EDatabaseError and shows nothing: for a session of
    // a worker thread, which owns a connection of its own.
    void Open(const QString &connectionString);
    // true opens with the current string (a failure raises); false closes.
    void SetConnected(bool value);
    QString ConnectionString() const { return m_connectionString; }

    std::unique_ptr<TCommand> CreateCommand(const QString &statement);
    // A statement that returns no rows; the rows affected. A failure raises EDatabaseError
    // with the engine's message, "\r\n" and the statement.
    int ExecSQL(const QString &statement, const QList<TDBParameter> &values = {},
                const TxDBParameters &blobs = {});
    void ExecCommand(const QString &statement, const QList<TDBParameter> &values = {},
                     const TxDBParameters &blobs = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const;
    // Runs work in one transaction, or in the caller's when one is open. Committed when
    // work returns (true); rolled back when it returns false or raises, and the error
    // passes on. Returns what work returned.
    template <class Work>
    auto Transacted(Work work) -> decltype(work());

    QString GetConnectionProperty(const QString &name) const;
    QString DataSource() const;
    QString Provider() const;
    bool IsSqlServer() const;
    QString DateLiteral(const QDate &date) const;
    QString DateLiteral(const QDateTime &date) const { return DateLiteral(date.date()); }

    // For the result sets: runs a row-returning statement into a data set. Parameter
    // mistakes raise EParameterError; statement errors raise EDatabaseError (message only).
    void Query(const QString &statement, const QList<TDBParameter> &values, class TDataSet &target);
    // Runs a script of the engine's own dialect as it stands (the database tool's schema files).
    void ExecScript(const QString &script);
    // "SQLite" or "PostgreSQL" while connected.
    QString EngineName() const;
    // The engine's own connection (sqlite3 *, PGconn *) while connected: for backup and restore.
    void *Handle();

private:
    void EnsureOpen();
    QString m_connectionString;
    std::unique_ptr<TProvider> m_provider;
};

template <class Work>
auto TDatabase::Transacted(Work work) -> decltype(work())
{
    constexpr bool kVoid = std::is_void_v<decltype(work())>;
    if (InTransaction())
        return work();
    BeginTrans();
    try {
        if constexpr (kVoid) {
            work();
            CommitTrans();
        } else {
            const bool ok = work();
            if (ok)
                CommitTrans();
            else
                RollbackTrans();
            return ok;
        }
    } catch (...) {
        try {
            if (InTransaction())
                RollbackTrans();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
}

// The process's one session.
extern TDatabase Db;

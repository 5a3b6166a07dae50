/*
 * Implements the session as a stored connection string plus an owned provider that OpenProvider
 * opens from it. Each statement, query, script and transaction call first goes through EnsureOpen,
 * which reopens with the stored string when there is no provider or it is closed, and then
 * forwards to the provider. ExecSQL appends the statement text to key-violation and general
 * database errors. Connection properties are parsed out of the stored string by name.
 */
#include "data/Database.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/qnLib.h"

TDatabase Db;

TDBParameter DBParam(const QString &name, const QVariant &value)
{
    return TDBParameter{name, value};
}

int TCommand::Execute(const QList<TDBParameter> &values, const TxDBParameters &blobs)
{
    return m_db.ExecSQL(CommandText, values, blobs);
}

TDatabase::TDatabase() = default;
TDatabase::~TDatabase() = default;

bool TDatabase::Connect(const QString &connectionString)
{
    // The old provider is released before opening, so a failed open leaves Connected false; the
    // string is kept so SetConnected(true) can retry it.
    m_provider.reset();
    m_connectionString = connectionString;
    try {
        m_provider = OpenProvider(connectionString);
    } catch (const Exception &e) {
        ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(e.Message()));
    }
    return Connected();
}

void TDatabase::Open(const QString &connectionString)
{
    m_provider.reset();
    m_connectionString = connectionString;
    m_provider = OpenProvider(connectionString);
}

bool TDatabase::Connected() const
{
    return m_provider && m_provider->IsOpen();
}

void TDatabase::SetConnected(bool value)
{
    if (!value) {
        m_provider.reset();
        return;
    }
    // Opens only when not connected, so an open provider is never replaced.
    if (!Connected())
        m_provider = OpenProvider(m_connectionString);
}

void TDatabase::EnsureOpen()
{
    if (!Connected())
        SetConnected(true);
}

std::unique_ptr<TCommand> TDatabase::CreateCommand(const QString &statement)
{
    return std::make_unique<TCommand>(*this, statement);
}

int TDatabase::ExecSQL(const QString &statement, const QList<TDBParameter> &values, const TxDBParameters &blobs)
{
    EnsureOpen();
    try {
        return int(m_provider->Execute(statement, values, blobs));
    } catch (const EParameterError &) {
        throw;
    } catch (const EKeyViolation &e) {
        // Rethrown as the same type with "\r\n" and the statement appended, so callers can still
        // catch key violations apart.
        throw EKeyViolation(e.Message() + QStringLiteral("\r\n") + statement);
    } catch (const ETransactionLost &) {
        throw;
    } catch (const EDatabaseError &e) {
        throw EDatabaseError(e.Message() + QStringLiteral("\r\n") + statement);
    }
}

void TDatabase::ExecCommand(const QString &statement, const QList<TDBParameter> &values, const TxDBParameters &blobs)
{
    // The temporary command is destroyed on return and the row count is discarded.
    CreateCommand(statement)->Execute(values, blobs);
}

void TDatabase::BeginTrans()
{
    EnsureOpen();
    m_provider->BeginTrans();
}

void TDatabase::CommitTrans()
{
    EnsureOpen();
    m_provider->CommitTrans();
}

void TDatabase::RollbackTrans()
{
    EnsureOpen();
    m_provider->RollbackTrans();
}

// Asks the provider only while connected; a closed session is never reopened here.
bool TDatabase::InTransaction() const
{
    return Connected() && m_provider->InTransaction();
}

// Finds the first case-sensitive occurrence of name anywhere in the string, drops everything
// through the character after it, and returns the text up to the next ';'. With "Provider=X;Data
// Source=a.db;" and "Data Source" the result is "a.db"; a last value without a trailing ';' yields
// an empty string.
QString TDatabase::GetConnectionProperty(const QString &name) const
{
    QString s = m_connectionString;
    const qsizetype at = s.indexOf(name);
    if (at < 0 || name.isEmpty())
        return {};
    s.remove(0, at + name.size() + 1);
    const qsizetype semi = s.indexOf(u';');
    return semi < 0 ? QString() : s.left(semi);
}

QString TDatabase::DataSource() const
{
    return GetConnectionProperty(QStringLiteral("Data Source"));
}

QString TDatabase::Provider() const
{
    return GetConnectionProperty(QStringLiteral("Provider"));
}

bool TDatabase::IsSqlServer() const
{
    // Any provider other than the Jet name counts as a server, including an empty one when no
    // Provider is in the string.
    return Provider() != QLatin1String(JetProviderName);
}

QString TDatabase::DateLiteral(const QDate &date) const
{
    const QString d = DateToStr(date);
    return IsSqlServer() ? u'\'' + d + u'\'' : u'#' + d + u'#';
}

void TDatabase::Query(const QString &statement, const QList<TDBParameter> &values, TDataSet &target)
{
    EnsureOpen();
    m_provider->Query(statement, values, target);
}

void TDatabase::ExecScript(const QString &script)
{
    EnsureOpen();
    m_provider->ExecScript(script);
}

QString TDatabase::EngineName() const
{
    // Returns an empty string when disconnected instead of reopening.
    return Connected() ? m_provider->EngineName() : QString();
}

void *TDatabase::Handle()
{
    // Reopens first, so the handle belongs to a live connection.
    EnsureOpen();
    return m_provider->Handle();
}

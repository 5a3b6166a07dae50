#pragma once
// The error classes of the system. Every error carries its message as Unicode text;
// what() gives it in UTF-8 for code that only knows std::exception.
#include <QString>
#include <QByteArray>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
private:
    QString m_message;
    QByteArray m_utf8;
};

// A statement or a data set operation failed.
class EDatabaseError : public Exception { using Exception::Exception; };
// A text could not be converted to a number or a date.
class EConvertError : public Exception { using Exception::Exception; };
// The silent abort: ends a command without any message. The application's event
// dispatch drops it; nothing else catches it.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

[[noreturn]] void Abort();

// A statement's parameters do not match its markers (raised before anything runs).
class EParameterError : public EDatabaseError { using EDatabaseError::EDatabaseError; };

// A statement would store a key that another row holds already (raised by the engines
// for primary-key and unique violations, so a caller can retry with another key).
class EKeyViolation : public EDatabaseError { using EDatabaseError::EDatabaseError; };

// The connection to the server broke inside a transaction: the server has dropped the
// transaction's work, and every later statement of it fails until it is ended.
class ETransactionLost : public EDatabaseError { using EDatabaseError::EDatabaseError; };

// The data layer refused a change for a reason the user can act on: nothing was written.
// Screens show the message as information and keep what the user typed.
class ERefused : public EDatabaseError { using EDatabaseError::EDatabaseError; };

// An update or delete found the stored row no longer the one this station read (changed,
// deleted, or deleted and its Id taken again).
class ERecordChanged : public ERefused { using ERefused::ERefused; };

// A delete of a row that rows of another table still name (a tour group with sign-ups),
// or a save that names a row that is not there (a sign-up for a group that is gone).
class EReferenceError : public ERefused { using ERefused::ERefused; };

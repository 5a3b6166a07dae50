#pragma once
// The program's two small HTTP exchanges: a GET for the remote connection lookup and
// a form POST for error reports. Both are synchronous and bounded by a time-out.
#include <QString>
#include <QStringList>

// Default time-out of one exchange, in milliseconds.
inline constexpr int kHttpTimeoutMs = 15000;

// GETs the address; true with the body on a 2xx answer, false with a message otherwise.
bool HttpGet(const QString &url, QString &body, QString &error, int timeoutMs = kHttpTimeoutMs);

// Splits a text into lines as a Windows string list does: a line ends at CR, LF or CR LF,
// and a break after the last line adds no empty line.
QStringList SplitLines(const QString &text);

class THttper {
public:
    THttper();
    ~THttper();
    // Form fields, one "name=value" per line.
    QStringList Params;
    int TimeoutMs = kHttpTimeoutMs;
    // The code page of the names and values before percent-encoding: UTF-8, or GBK for
    // endpoints that read the system code page (the error report).
    enum class Encoding { Utf8, Gbk };
    Encoding ValueEncoding = Encoding::Utf8;
    // Sets the value of the first field of that name, or appends the field.
    void SetValue(const QString &name, const QString &value);
    // Posts Params as an HTML form to the address; true exactly when the reply body is "ok".
    // Never raises, never shows anything.
    bool Post(QString &reply, const QString &address);
};

/*
 * Implements the synchronous HTTP GET and the form POST, each on a network manager made for one
 * call and waited for in a local event loop by Wait, plus the line splitter. A request carries a
 * transfer time-out and Wait also stops after the same time-out, aborting an unfinished reply.
 * Post joins Params into a url-encoded body and succeeds only on the exact reply body "ok".
 */
#include "data/Http.h"
#include "platform/GbkText.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
// Waits for the reply with a bound; user input is held back meanwhile, as the exchange
// blocks the window like any other command.
bool Wait(QNetworkReply *reply, int timeoutMs)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // Skips the loop when the reply already finished, since its finished signal would then never
    // arrive.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        return false;
    }
    return true;
}
} // namespace

// Breaks at CR, LF or CR LF; "a\r\nb\n" gives a and b, "a\n\nb" keeps the empty middle line, and
// empty text gives an empty list.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // Steps over the LF of a CR LF pair, so the pair makes one break.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

bool HttpGet(const QString &url, QString &body, QString &error, int timeoutMs)
{
    const QUrl u(url);
    // Rejects an address without scheme or host before anything is sent.
    if (!u.isValid() || u.scheme().isEmpty() || u.host().isEmpty()) {
        error = QStringLiteral("地址无效: %1").arg(url);
        return false;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(u);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.get(request);
    const bool finished = Wait(reply, timeoutMs);
    const bool ok = finished && reply->error() == QNetworkReply::NoError;
    if (ok)
        body = QString::fromUtf8(reply->readAll());
    else
        error = finished ? reply->errorString() : QStringLiteral("超时");
    // Deleted here, before the local manager goes out of scope.
    delete reply;
    return ok;
}

THttper::THttper() = default;
THttper::~THttper() = default;

void THttper::SetValue(const QString &name, const QString &value)
{
    // The prefix includes '=', so the name "a" does not match a line "ab=1".
    const QString prefix = name + u'=';
    for (QString &line : Params)
        if (line.startsWith(prefix)) {
            line = prefix + value;
            return;
        }
    Params << prefix + value;
}

bool THttper::Post(QString &reply, const QString &address)
{
    const QUrl u(address);
    // An invalid address returns false and leaves reply untouched.
    if (!u.isValid() || u.scheme().isEmpty() || u.host().isEmpty())
        return false;
    // Each line is name=value; both sides are percent-encoded, as a browser's form post does.
    const auto encode = [this](const QString &text) {
        return (ValueEncoding == Encoding::Gbk ? ToGbk(text) : text.toUtf8()).toPercentEncoding();
    };
    QByteArray data;
    for (const QString &line : Params) {
        const qsizetype eq = line.indexOf(u'=');
        if (!data.isEmpty())
            data += '&';
        // A line without '=' is sent as its name followed by '=', so "flag" becomes "flag=";
        // Params "a=1" and "b=x y" give "a=1&b=x%20y".
        data += encode(eq < 0 ? line : line.left(eq));
        data += '=';
        if (eq >= 0)
            data += encode(line.mid(eq + 1));
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(u);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *r = manager.post(request, data);
    const bool finished = Wait(r, TimeoutMs);
    bool ok = false;
    if (finished && r->error() == QNetworkReply::NoError) {
        reply = QString::fromUtf8(r->readAll());
        // reply holds the body even when it is not "ok", so the caller can show what the server
        // answered.
        ok = reply == QLatin1String("ok");
    }
    delete r;
    return ok;
}

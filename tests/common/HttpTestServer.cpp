/*
 * Answers each request routed under the root with the public body and status, after counting it
 * and recording its body, decoded query and content type.
 */
#include "HttpTestServer.h"
#include <QHttpServerRequest>
#include <QTcpServer>

HttpTestServer::HttpTestServer()
{
    m_server.route(QStringLiteral("/<arg>"), [this](const QString &, const QHttpServerRequest &req) {
        ++requests;
        lastBody = req.body();
        lastQuery = req.query().toString(QUrl::FullyDecoded);
        lastContentType = req.value("content-type");
        return QHttpServerResponse("text/plain", body, status);
    });
    // Port 0 lets the system pick a free port, and listen returns the port Url then uses.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
}

QString HttpTestServer::Url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

quint16 ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

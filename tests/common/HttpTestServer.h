#pragma once
// A real HTTP server on 127.0.0.1 for tests: answers every request on /any/path with
// the body and status set, and keeps what it was sent.
#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QString>

class HttpTestServer {
public:
    HttpTestServer();
    QString Url(const QString &path = QStringLiteral("/x")) const;

    QByteArray body = "ok";
    QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok;
    QByteArray lastBody;
    QString lastQuery;
    QByteArray lastContentType;
    int requests = 0;

private:
    QHttpServer m_server;
    quint16 m_port = 0;
};

// A port on 127.0.0.1 where nothing listens.
quint16 ClosedPort();

#pragma once
// Opening files and addresses with the desktop's applications and starting programs.
// The program uses the desktop; a test installs a Shell::Script that records each
// request and starts nothing.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Shell {

class Handler {
public:
    virtual ~Handler() = default;
    virtual bool OpenUrl(const QUrl &url) = 0;
    virtual bool StartDetached(const QString &program, const QStringList &arguments) = 0;
};

// A file (file: URL), a web or a mail address, with the desktop's program for it.
bool OpenUrl(const QUrl &url);
// Starts a program as a process of its own; false when it could not be started.
bool StartDetached(const QString &program, const QStringList &arguments = {});

// One request as a Script saw it.
struct Request {
    QString kind; // "open" or "start"
    QString target;
    QStringList arguments;
};

// Records requests while it exists (the previous handler comes back after); each
// request is answered with result.
class Script : public Handler {
public:
    Script();
    ~Script() override;

    QList<Request> requests;
    bool result = true;

    bool OpenUrl(const QUrl &url) override;
    bool StartDetached(const QString &program, const QStringList &arguments) override;

private:
    Handler *m_previous;
};

} // namespace Shell

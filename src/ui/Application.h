#pragma once
// The application object. Its event dispatch is the one place where an error that
// escaped an event handler is caught: the silent abort (EAbort) ends the command
// without a word; any other error goes to the installed error handler.
#include <QApplication>
#include <exception>
#include <functional>

// The message of an error: its own text for the system's errors, what() otherwise.
QString ExceptionMessage(const std::exception &error);

class TApplication : public QApplication {
    Q_OBJECT
public:
    // error: what escaped; receiver: the object whose event handler raised it.
    using ErrorHandler = std::function<void(const std::exception &error, QObject *receiver)>;

    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Installs the application-wide handler; an empty one restores the plain error box.
    void SetErrorHandler(ErrorHandler handler);
    // The plain error box: the message with the error icon and an OK button.
    static void ShowPlainError(const QString &message);
    // Hands an error caught by a command guard to the running application's handler
    // (the plain box when there is no TApplication).
    static void HandleCommandError(const std::exception &error, QObject *receiver);

private:
    void HandleError(const std::exception &error, QObject *receiver);
    ErrorHandler m_handler;
    bool m_inHandler = false;
};

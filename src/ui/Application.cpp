#include "ui/Application.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"

QString ExceptionMessage(const std::exception &error)
{
    if (auto *e = dynamic_cast<const Exception *>(&error))
        return e->Message();
    return QString::fromUtf8(error.what());
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // The last net: commands run guarded (ui/Guard.h), so an error that gets here came
    // from code that is not; it is still handled, and named for whoever reads the log.
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
        // The silent abort: the command is over, nothing is shown.
        qWarning("qnlxgl: a silent abort crossed the event dispatch to %s", receiver->metaObject()->className());
    } catch (const std::exception &e) {
        qWarning("qnlxgl: an error crossed the event dispatch to %s", receiver->metaObject()->className());
        HandleError(e, receiver);
    } catch (...) {
        HandleError(Exception(QStringLiteral("未知错误")), receiver);
    }
    return false;
}

void TApplication::SetErrorHandler(ErrorHandler handler)
{
    m_handler = std::move(handler);
}

void TApplication::ShowPlainError(const QString &message)
{
    Modal::Message(nullptr, Modal::Icon::Critical, Modal::AppTitle(), message, QMessageBox::Ok);
}

void TApplication::HandleCommandError(const std::exception &error, QObject *receiver)
{
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance()))
        app->HandleError(error, receiver);
    else
        ShowPlainError(ExceptionMessage(error));
}

void TApplication::HandleError(const std::exception &error, QObject *receiver)
{
    // An error inside the handler (or raised while its dialogs run) is shown plainly and
    // never reaches the handler again.
    if (m_inHandler || !m_handler) {
        ShowPlainError(ExceptionMessage(error));
        return;
    }
    m_inHandler = true;
    try {
        m_handler(error, receiver);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        ShowPlainError(ExceptionMessage(e));
    } catch (...) {
        ShowPlainError(QStringLiteral("未知错误"));
    }
    m_inHandler = false;
}

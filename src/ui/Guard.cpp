/*
 * Runs a command and routes what it throws: EAbort is dropped silently, std::exception goes to the
 * application's handler, and anything else becomes a generic Exception.
 */
#include "ui/Guard.h"
#include "platform/Exceptions.h"
#include "ui/Application.h"

void Guarded(QObject *receiver, const std::function<void()> &command)
{
    try {
        command();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        TApplication::HandleCommandError(e, receiver);
    } catch (...) {
        TApplication::HandleCommandError(Exception(QStringLiteral("未知错误")), receiver);
    }
}

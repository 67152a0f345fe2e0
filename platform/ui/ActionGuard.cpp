/*
 * Runs actions so that no exception leaves them: run turns a failure into a message, passes it to
 * showError and returns false. The handler is shared by all threads behind a mutex, while the
 * error being handled is kept per thread. GuardedApplication sends every event through the same
 * run.
 */
#include "platform/ui/ActionGuard.h"

#include "platform/core/Errors.h"
#include "platform/core/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QMutex>
#include <exception>

namespace {

QMutex handlerMutex;
ActionGuard::ErrorHandler installedHandler;
thread_local std::exception_ptr beingHandled;

} // namespace

namespace ActionGuard {

QString currentExceptionMessage()
{
    try {
        // Rethrows the active exception to sort it by type; with none active this would end the
        // program.
        throw;
    } catch (const AppError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Ocorreu um erro inesperado.");
    }
}

void setErrorHandler(ErrorHandler handler)
{
    QMutexLocker lock(&handlerMutex);
    installedHandler = std::move(handler);
}

std::exception_ptr errorBeingHandled()
{
    // Inside a handler's own catch block current_exception would be another error, so the stored
    // one goes first.
    return beingHandled ? beingHandled : std::current_exception();
}

void showError(const QString &message)
{
    ErrorHandler handler;
    {
        QMutexLocker lock(&handlerMutex);
        // Called from a copy, outside the lock, so a handler may stay open in a message box or
        // replace itself without blocking.
        handler = installedHandler;
    }
    if (handler)
        handler(message);
    else
        Prompts::error(message);
}

bool run(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const SilentAbort &) {
        return false;
    } catch (...) {
        const QString message = currentExceptionMessage();
        // A message box of the handler may run nested actions: each keeps its own error.
        const std::exception_ptr outer = beingHandled;
        beingHandled = std::current_exception();
        try {
            showError(message);
        } catch (...) {
            // A handler that fails must not take the application down with the first error.
        }
        beingHandled = outer;
        return false;
    }
}

void connect(QAction *action, std::function<void()> handler)
{
    QObject::connect(action, &QAction::triggered, action, [handler = std::move(handler)] { run(handler); });
}

void connect(QAbstractButton *button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { run(handler); });
}

} // namespace ActionGuard

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    // An event whose handling threw is reported as not handled.
    ActionGuard::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

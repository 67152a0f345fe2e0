#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class QAbstractButton;
class QAction;

// Every user action (a button, a menu item, a double click) runs inside this guard: SilentAbort ends
// it without a word, any other error goes to the error handler, which by default shows its message
// through the prompt service. The error translator replaces the handler once it exists.
namespace ActionGuard {

using ErrorHandler = std::function<void(const QString &message)>;

// Runs the action; true when it ended normally, false when an error or a silent abort ended it.
bool run(const std::function<void()> &action);

// The message an exception being handled carries (call inside a catch block).
QString currentExceptionMessage();

// Runs the action of every trigger of the QAction (every click of the button) through the guard.
void connect(QAction *action, std::function<void()> handler);
void connect(QAbstractButton *button, std::function<void()> handler);

void setErrorHandler(ErrorHandler handler); // empty: back to the prompt service
void showError(const QString &message);
// While the handler runs: the error it was called for (to tell a lost connection from the rest).
std::exception_ptr errorBeingHandled();

} // namespace ActionGuard

// The last net: an exception that escapes an event handler (one not run through the guard) is
// handled as the guard handles it instead of ending the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

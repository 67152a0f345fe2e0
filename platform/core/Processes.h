#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Starting, running and ending programs. Programs are always started directly with an argument
// list, never through a shell, so no text can change what runs.
namespace Processes {

// Starts the program detached from this process (it goes on after we end); its id, or nothing when
// it could not be started.
std::optional<qint64> startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingDirectory = QString());

// Starts this program again with this process's arguments and working folder, then ends this process
// at once with the exit code. Throws AppError, and goes on running, when the new one cannot start.
[[noreturn]] void restartSelf(int exitCode = 1);

struct RunResult {
    bool started = false;
    bool timedOut = false;  // killed after the time limit
    int exitCode = -1;      // valid when it started and did not time out
    QByteArray output;      // standard output and error, interleaved as written
    QString error;          // why it did not start or was killed, in Portuguese
    QString outputText() const { return QString::fromUtf8(output); }
};

// Runs the program to its end, at most timeoutMs (negative: no limit). onOutput, when given, sees
// each piece of output as it comes. Events of this thread are processed while waiting (so the
// screen stays alive, and the user may start other actions meanwhile); needs the application object.
RunResult run(const QString &program, const QStringList &arguments, const QString &workingDirectory = QString(),
              int timeoutMs = 30000, const std::function<void(const QByteArray &)> &onOutput = {});

struct ProcessInfo {
    qint64 pid = 0;
    QString executablePath; // empty when the system does not tell
    QString name;           // file name of the executable (else the kernel's short name)
};

// Processes of the user running this one, this process excluded.
QList<ProcessInfo> ownProcesses();

// Ends the current user's processes whose executable matches, never this process: a name with a
// folder is compared with the whole path, a plain file name with the executable's file name; case
// is ignored. Each is asked to end and killed when it has not ended after graceMs.
// Returns how many matched.
int terminateByFile(const QString &fileOrPath, int graceMs = 2000);
// The same with a file name, which may also be the whole program path.
int terminateByName(const QString &name, int graceMs = 2000);

} // namespace Processes

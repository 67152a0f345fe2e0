/*
 * Starts, runs, lists and ends processes, using QProcess for starting and Linux's /proc and
 * signals for the rest. run waits in a local event loop, so events of the calling thread go on
 * while output is collected. The terminate functions choose from ownProcesses() by name or path
 * and pass the process ids to endAll, which asks first and kills after the grace time. That wait
 * sleeps and blocks the calling thread.
 */
#include "platform/core/Processes.h"

#include "platform/core/Errors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Processes {

namespace {

// The real user id of a process, from its status file; -1 when it cannot be read.
qint64 realUserOf(const QString &procDir)
{
    QFile status(procDir + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("Uid:")) {
            // The line holds several ids separated by tabs, the real one first:
            // "Uid:\t1000\t1000\t1000\t1000" gives 1000.
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const qint64 uid = ids.value(0).toLongLong(&ok);
            return ok ? uid : -1;
        }
    }
    return -1;
}

bool isAlive(qint64 pid)
{
    // Signal 0 delivers nothing and only tests whether the process can be signalled; any failure
    // counts as ended.
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    // A zombie has ended; only its parent's wait is missing.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The name in parentheses may itself contain ")", so the last one is taken. In "12 (a) b) Z 1"
    // the state letter stands two characters after it.
    const qsizetype close = text.lastIndexOf(')');
    // Text without a ")" cannot be judged and counts as alive.
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

void endAll(const QList<qint64> &pids, int graceMs)
{
    for (const qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
    // With a grace time of 0 the loop below does not run, and SIGKILL follows SIGTERM at once.
    const QDeadlineTimer deadline(graceMs);
    QList<qint64> left = pids;
    while (!left.isEmpty() && !deadline.hasExpired()) {
        left.removeIf([](qint64 pid) { return !isAlive(pid); });
        if (!left.isEmpty())
            QThread::msleep(20);
    }
    for (const qint64 pid : left)
        ::kill(pid_t(pid), SIGKILL);
}

// Returns how many processes matched and were signalled, not how many are confirmed to have ended.
int terminateWhere(const std::function<bool(const ProcessInfo &)> &matches, int graceMs)
{
    QList<qint64> pids;
    for (const ProcessInfo &p : ownProcesses()) {
        if (matches(p))
            pids.append(p.pid);
    }
    endAll(pids, graceMs);
    return int(pids.size());
}

bool sameText(const QString &a, const QString &b)
{
    // Unreadable executable paths and the canonical path of a missing file are empty; without this
    // test, two empty texts would match and end unrelated processes.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<qint64> startDetached(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return std::nullopt;
    return pid;
}

// Does not return on success. If the new process cannot be started, it throws and this one keeps
// running.
void restartSelf(int exitCode)
{
    if (!startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1), QDir::currentPath()))
        throw AppError(QStringLiteral("Não foi possível reiniciar o programa."));
    // _Exit runs no destructors or exit handlers and need not flush C streams, so pending output
    // is written out first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

RunResult run(const QString &program, const QStringList &arguments, const QString &workingDirectory, int timeoutMs,
              const std::function<void(const QByteArray &)> &onOutput)
{
    RunResult result;
    QProcess process;
    // Error output joins standard output, so the one readyRead connection below receives both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The child reads from this process's own standard input.
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);

    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        const QByteArray piece = process.readAllStandardOutput();
        result.output += piece;
        if (onOutput)
            onOutput(piece);
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        // A program that fails to start never emits finished, so the loop needs this other way
        // out.
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        // Set before the kill, because a killed process ends as a crash and the flag is what makes
        // it reported as a timeout below.
        result.timedOut = true;
        process.kill();
    });

    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        result.error = QStringLiteral("Não foi possível executar \"%1\": %2").arg(program, process.errorString());
        return result;
    }
    result.started = true;
    // A negative timeoutMs means no limit.
    if (timeoutMs >= 0)
        limit.start(timeoutMs);
    // A short program may have ended already during waitForStarted; its quit would then have come
    // before exec, and the loop would never end.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    process.waitForFinished(-1);
    // Takes whatever the signal handler has not read yet, so the end of the output is not lost.
    const QByteArray rest = process.readAllStandardOutput();
    if (!rest.isEmpty()) {
        result.output += rest;
        if (onOutput)
            onOutput(rest);
    }
    if (result.timedOut)
        result.error = QStringLiteral("\"%1\" não terminou em %2 ms e foi encerrado.").arg(program).arg(timeoutMs);
    else
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // An abnormal end gives both exit code -1 and an error text, while a normal end with a nonzero
    // code leaves error alone.
    if (!result.timedOut && process.exitStatus() == QProcess::CrashExit)
        result.error = QStringLiteral("\"%1\" terminou de forma anormal.").arg(program);
    return result;
}

QList<ProcessInfo> ownProcesses()
{
    QList<ProcessInfo> result;
    const qint64 me = QCoreApplication::applicationPid();
    const qint64 user = qint64(::getuid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        // Leaving this process out keeps the terminate functions from ending their own caller.
        if (!numeric || pid == me)
            continue;
        const QString dir = QStringLiteral("/proc/") + entry;
        // A process that ended since the listing gives -1 here, which is no user's id, and is
        // skipped.
        if (realUserOf(dir) != user)
            continue;
        ProcessInfo info;
        info.pid = pid;
        info.executablePath = QFile::symLinkTarget(dir + QStringLiteral("/exe"));
        // Linux adds this mark of 10 characters when the running file was removed or replaced;
        // without it the process still matches by its path.
        if (info.executablePath.endsWith(QStringLiteral(" (deleted)")))
            info.executablePath.chop(10);
        if (!info.executablePath.isEmpty()) {
            info.name = QFileInfo(info.executablePath).fileName();
        } else {
            // Fallback when the link cannot be read. Linux cuts this name to 15 characters, so a
            // longer program name does not match in full.
            QFile comm(dir + QStringLiteral("/comm"));
            if (comm.open(QIODevice::ReadOnly))
                info.name = QString::fromUtf8(comm.readAll()).trimmed();
        }
        result.append(info);
    }
    return result;
}

int terminateByFile(const QString &fileOrPath, int graceMs)
{
    // Without a "/" the text is compared with file names only, wherever the executable lies.
    if (!fileOrPath.contains(u'/'))
        return terminateWhere([&](const ProcessInfo &p) { return sameText(p.name, fileOrPath); }, graceMs);
    // The system gives the executable's real path: a relative path or a link is resolved first.
    const QFileInfo wanted(QDir::current().absoluteFilePath(fileOrPath));
    const QString absolute = QDir::cleanPath(wanted.absoluteFilePath());
    // Empty when the file no longer exists; the absolute path can then still match a program that
    // is running.
    const QString canonical = wanted.canonicalFilePath();
    return terminateWhere([&](const ProcessInfo &p) {
        return sameText(p.executablePath, absolute) || sameText(p.executablePath, canonical);
    }, graceMs);
}

// Unlike terminateByFile, takes the text as it is: a path must be the full one the system reports,
// as nothing relative or linked is resolved.
int terminateByName(const QString &name, int graceMs)
{
    return terminateWhere([&](const ProcessInfo &p) {
        return sameText(p.name, name) || sameText(p.executablePath, name);
    }, graceMs);
}

} // namespace Processes

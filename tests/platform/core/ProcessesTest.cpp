/*
 * Starts real programs through Processes and checks their output, exit codes, listing and
 * termination. Programs started detached are not waited for by the call that starts them, so the
 * helpers here poll /proc or a marker file up to a deadline. The restart test relies on a helper
 * program, whose path comes from RESTART_HELPER and which reports through that marker file.
 */
#include "tests/platform/core/TestApplication.h"

#include "platform/core/Processes.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

namespace {

// Not gone, and not ended waiting for a parent to collect it.
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The program name stands in parentheses and may itself hold spaces or parentheses, so the
    // state letter is sought after the last ")": "12 (a b) S 1" gives "S". "Z" marks a process
    // that has ended but is not yet collected.
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// A signal takes effect some time after it is sent, so this looks every 20 ms for up to 5 seconds;
// the last look decides.
bool hasEnded(qint64 pid)
{
    QDeadlineTimer deadline(5000);
    while (isRunning(pid) && !deadline.hasExpired())
        QThread::msleep(20);
    return !isRunning(pid);
}

bool isListed(qint64 pid)
{
    for (const Processes::ProcessInfo &p : Processes::ownProcesses()) {
        if (p.pid == pid)
            return true;
    }
    return false;
}

// A sleeping program under a name no other process has.
struct Sleeper {
    QTemporaryDir dir;
    QString path;
    qint64 pid = 0;
    Sleeper()
    {
        path = dir.filePath(QStringLiteral("tavrel-dorminhoco"));
        // The copy keeps the permissions of the original, so it can be executed. Each Sleeper has
        // its own folder, which gives several of them the same file name under different paths.
        QFile::copy(QStringLiteral("/bin/sleep"), path);
        pid = Processes::startDetached(path, {QStringLiteral("60")}).value_or(0);
    }
    ~Sleeper()
    {
        // A pid of 0 means the start failed, and kill() with 0 would signal the test's whole
        // process group. This body runs before dir is destroyed and its folder removed.
        if (pid > 0 && isRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
};

} // namespace

TEST(Processes, RunCapturesOutputAndExitCode)
{
    testApplication();
    QByteArray pieces;
    const auto echo = Processes::run(QStringLiteral("/bin/echo"), {QStringLiteral("olá"), QStringLiteral("mundo")},
                                     QString(), 10000, [&](const QByteArray &piece) { pieces += piece; });
    EXPECT_TRUE(echo.started);
    EXPECT_EQ(echo.exitCode, 0);
    EXPECT_EQ(echo.outputText(), u"olá mundo\n");
    // The pieces handed over while the program runs must add up to the whole output.
    EXPECT_EQ(pieces, echo.output);

    QTemporaryDir dir;
    // The shell prints its working folder to standard output and "erro" to standard error; both
    // end up in the one output text.
    const auto failing = Processes::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd; echo erro >&2; exit 3")}, dir.path());
    EXPECT_EQ(failing.exitCode, 3);
    EXPECT_EQ(failing.outputText(), dir.path() + QStringLiteral("\nerro\n"));
}

TEST(Processes, ArgumentsNeverReachAShell)
{
    testApplication();
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marca"));
    // A shell would run the touch commands and create the marker file. Echo must print the text
    // unchanged instead, as a single argument.
    const QString hostile = QStringLiteral("x; touch ") + marker + QStringLiteral(" $(touch ") + marker + u')';
    const auto echo = Processes::run(QStringLiteral("/bin/echo"), {hostile});
    EXPECT_EQ(echo.outputText(), hostile + u'\n');
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(Processes, FailuresAreReported)
{
    testApplication();
    const auto missing = Processes::run(QStringLiteral("/nao/existe/programa"), {});
    EXPECT_FALSE(missing.started);
    EXPECT_TRUE(missing.error.startsWith(u"Não foi possível executar")) << missing.error.toStdString();

    const auto slow = Processes::run(QStringLiteral("/bin/sleep"), {QStringLiteral("10")}, QString(), 200);
    // Running out of time is different from failing to start: started stays true and timedOut
    // tells the two apart.
    EXPECT_TRUE(slow.started);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_FALSE(slow.error.isEmpty());

    EXPECT_FALSE(Processes::startDetached(QStringLiteral("/nao/existe/programa"), {}).has_value());
}

TEST(Processes, TerminateByWholePathOrFileName)
{
    testApplication();
    Sleeper byPath;
    Sleeper byName;
    ASSERT_GT(byPath.pid, 0);
    ASSERT_GT(byName.pid, 0);
    ASSERT_TRUE(isListed(byPath.pid));

    // Another folder's program of the same name is not the one asked for.
    EXPECT_EQ(Processes::terminateByFile(QStringLiteral("/outra/pasta/tavrel-dorminhoco")), 0);
    // A link to the program names the program.
    const QString link = byPath.dir.filePath(QStringLiteral("atalho"));
    ASSERT_TRUE(QFile::link(byPath.path, link));
    EXPECT_EQ(Processes::terminateByFile(link), 1);
    EXPECT_TRUE(hasEnded(byPath.pid));
    EXPECT_TRUE(isRunning(byName.pid));

    // The name matches whatever its case. The first Sleeper has the same file name but has already
    // ended, so the count is 1.
    EXPECT_EQ(Processes::terminateByName(QStringLiteral("TAVREL-DORMINHOCO")), 1);
    EXPECT_TRUE(hasEnded(byName.pid));
}

TEST(Processes, OwnProcessesLeaveThisOneOut)
{
    testApplication();
    EXPECT_FALSE(isListed(QCoreApplication::applicationPid()));
}

TEST(Processes, RestartSelfStartsACopyWithTheSameArgumentsAndFolder)
{
    testApplication();
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marca.txt"));
    const QStringList arguments = {marker, QStringLiteral("com espaço"), QStringLiteral("$(nada)")};
    // This waits for the first run only, which ends with the code it gave to restartSelf; the copy
    // carries on by itself.
    const auto first = Processes::run(QStringLiteral(RESTART_HELPER), arguments, dir.path());
    EXPECT_EQ(first.exitCode, 1);

    // The first line comes from the first run, the second from the copy: its folder and arguments
    // joined by "|", with the space and "$(nada)" unchanged.
    const QByteArray expected = "primeira\n" + (dir.path() + u'|' + arguments.join(u'|') + u'\n').toUtf8();
    QByteArray content;
    QDeadlineTimer deadline(10000);
    // The copy may not have written yet, or only its first line may be there, so the file is read
    // again until the content is complete.
    while (content != expected && !deadline.hasExpired()) {
        QThread::msleep(20);
        QFile f(marker);
        content = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    EXPECT_EQ(content, expected);
}

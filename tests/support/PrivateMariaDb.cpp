/*
 * The server runs as a child process on a temporary folder. The constructor installs the data,
 * calls start() and then points two environment variables at the server; the destructor puts them
 * back and calls stop(). Folder and port stay the same for the object's life, so after stop() and
 * start() the data and the address are as before.
 */
#include "tests/support/PrivateMariaDb.h"

#include "tests/support/FreePort.h"

#include <QThread>
#include <stdexcept>
#include <unistd.h>

namespace {

// mariadbd refuses to run as root unless told to by this option; other users need nothing.
QStringList asRoot()
{
    return geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList();
}

const char *const HostVariable = "TAVREL_TEST_MYSQL_HOST";
const char *const PortVariable = "TAVREL_TEST_MYSQL_PORT";

} // namespace

PrivateMariaDb::PrivateMariaDb() : m_port(freeLocalPort())
{
    QProcess install;
    // With the "normal" method root has an empty password and can log in over TCP, which is why
    // server() sets no password.
    install.start(QStringLiteral("mariadb-install-db"),
                  QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_folder.filePath(QStringLiteral("data")),
                              QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")}
                      + asRoot());
    if (!install.waitForFinished(120000) || install.exitCode() != 0)
        throw std::runtime_error("mariadb-install-db failed: " + install.readAllStandardError().toStdString());
    // The environment changes only after this returns: if it throws, no destructor runs to restore
    // the variables.
    start();
    m_previousEnvironment[0] = qgetenv(HostVariable);
    m_previousEnvironment[1] = qgetenv(PortVariable);
    qputenv(HostVariable, "127.0.0.1");
    qputenv(PortVariable, QByteArray::number(m_port));
}

PrivateMariaDb::~PrivateMariaDb()
{
    // A variable that was unset comes back as an empty one; TestDatabases::mysqlServer() treats an
    // empty host as no server.
    qputenv(HostVariable, m_previousEnvironment[0]);
    qputenv(PortVariable, m_previousEnvironment[1]);
    stop();
}

ConnectionSettings PrivateMariaDb::server() const
{
    ConnectionSettings s;
    s.kind = DatabaseKind::MySQL;
    s.host = QStringLiteral("127.0.0.1");
    s.port = m_port;
    s.user = QStringLiteral("root");
    return s;
}

void PrivateMariaDb::start()
{
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(QStringLiteral("mariadbd"),
                    QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_folder.filePath(QStringLiteral("data")),
                                QStringLiteral("--socket=") + m_folder.filePath(QStringLiteral("sock")),
                                QStringLiteral("--port=%1").arg(m_port), QStringLiteral("--bind-address=127.0.0.1"),
                                QStringLiteral("--pid-file=") + m_folder.filePath(QStringLiteral("pid")),
                                QStringLiteral("--character-set-server=utf8mb4"), QStringLiteral("--collation-server=utf8mb4_unicode_ci"),
                                QStringLiteral("--innodb-buffer-pool-size=64M")}
                        + asRoot());
    if (!m_server->waitForStarted(10000))
        throw std::runtime_error("mariadbd did not start");
    // A started process may not accept connections yet, so it is pinged over TCP until it answers.
    // The pauses alone add up to 300 times 200 ms, one minute.
    for (int i = 0; i < 300; ++i) {
        QProcess ping;
        ping.start(QStringLiteral("mariadb-admin"), {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
                                                     QStringLiteral("-h127.0.0.1"), QStringLiteral("-P%1").arg(m_port),
                                                     QStringLiteral("-uroot"), QStringLiteral("ping")});
        if (ping.waitForFinished(5000) && ping.exitCode() == 0)
            return;
        // A server that has already exited will not answer, so the wait ends early.
        if (m_server->state() == QProcess::NotRunning)
            break;
        QThread::msleep(200);
    }
    throw std::runtime_error("mariadbd did not answer");
}

void PrivateMariaDb::stop()
{
    // Makes a repeated stop(), or the destructor after a stop(), do nothing.
    if (!m_server || m_server->state() == QProcess::NotRunning)
        return;
    m_server->terminate(); // a clean shut-down, as a service restart does
    // The shut-down gets a minute to finish before the process is killed.
    if (!m_server->waitForFinished(60000)) {
        m_server->kill();
        m_server->waitForFinished(10000);
    }
    m_server.reset();
}

#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

// A MariaDB server of one test's own on loopback (its own data folder and port), which the test may
// stop and start again: the server of scripts/test-services is shared by tests running in parallel.
// While it lives, the process's test databases are made on it (see TestDatabases::mysqlServer).
class PrivateMariaDb {
public:
    // Installs a data folder and starts the server; throws std::runtime_error when it cannot.
    PrivateMariaDb();
    ~PrivateMariaDb();
    PrivateMariaDb(const PrivateMariaDb &) = delete;
    PrivateMariaDb &operator=(const PrivateMariaDb &) = delete;

    ConnectionSettings server() const;
    void stop();
    void start();

private:
    QTemporaryDir m_folder;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_server;
    QByteArray m_previousEnvironment[2];
};

#pragma once

#include "platform/rpc/server/Authentication.h"
#include "platform/rpc/server/CallDispatcher.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/server/RestBridge.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "platform/rpc/server/SessionTable.h"
#include "platform/rpc/server/TcpTransport.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>
#include <memory>

// Accepts one password for any user; refuses the aliases listed.
class TestAccess : public Authenticator, public Authorizer {
public:
    static inline const QString Password = QStringLiteral("segredo");
    QSet<QString> deniedAliases;

    bool authenticate(const Credentials &credentials) override { return credentials.password == Password; }
    std::optional<bool> authenticateQuickly(const Credentials &credentials) override { return authenticate(credentials); }
    bool authorize(const Session &, const QString &alias) override { return !deniedAliases.contains(alias); }
};

// A server on loopback, on free ports, running its listeners on a thread of its own so the test's
// thread can block in client calls.
class TestServer {
public:
    struct Options {
        TlsConfig tls;
        RestBridge::Options rest;
        QSet<QString> deniedAliases;
        int helloTimeoutMs = 30000;
        int maxConnections = 1000;
        int maxConnectionsPerPeer = 50;
        quint32 maxFrameBytes = 64u * 1024u * 1024u;
    };

    explicit TestServer(const ServerClassRegistry &registry) : TestServer(registry, Options()) {}
    TestServer(const ServerClassRegistry &registry, Options options);
    ~TestServer();

    quint16 tcpPort() const { return m_tcpPort; }
    quint16 httpPort() const { return m_httpPort; }
    SessionTable &sessions() { return m_sessions; }
    QThread *listenerThread() { return &m_thread; }
    int restSessionCount();

private:
    TestAccess m_access;
    SessionTable m_sessions;
    CallDispatcher m_dispatcher;
    QThread m_thread;
    std::unique_ptr<TcpTransport> m_tcp;
    std::unique_ptr<RestBridge> m_rest;
    quint16 m_tcpPort = 0;
    quint16 m_httpPort = 0;
};

// Options of a client of the test server.
inline RemoteConnection::Options clientOptions(quint16 port, const QString &user, const QString &password,
                                               const QString &host = QStringLiteral("127.0.0.1"))
{
    RemoteConnection::Options o;
    o.host = host;
    o.port = port;
    o.userName = user;
    o.password = password;
    o.clientName = QStringLiteral("teste");
    return o;
}

// A client of the test server logged in as its usual user.
inline std::unique_ptr<RemoteConnection> connectedClient(const TestServer &server)
{
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(server.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password));
    return c;
}

// Tests need a Qt application object for sockets and timers.
void ensureApplication();

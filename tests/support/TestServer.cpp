/*
 * Runs a TCP and a REST listener on one thread of the server's own, driven from the test's thread.
 * Construction, the session count and destruction each move a local QObject to that thread, queue
 * a lambda on it and block until the lambda has run, so none of them may be called from the
 * listener thread itself.
 */
#include "tests/support/TestServer.h"

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        // Qt keeps references to argc and argv, so they are static; the object is left undeleted
        // and serves every later test in the process.
        new QCoreApplication(argc, argv);
    }
}

TestServer::TestServer(const ServerClassRegistry &registry, Options options)
    : m_dispatcher(registry, m_access, m_sessions)
{
    ensureApplication();
    m_access.deniedAliases = options.deniedAliases;
    m_thread.start();
    QObject context;
    context.moveToThread(&m_thread);
    QMetaObject::invokeMethod(&context, [&] {
        const RpcServices services{m_access,         m_sessions,
                                   m_dispatcher,     options.tls,
                                   options.helloTimeoutMs, options.maxConnections,
                                   options.maxConnectionsPerPeer, options.maxFrameBytes};
        m_tcp = std::make_unique<TcpTransport>(services);
        // Port 0 lets the system pick a free port, which can be read only after listening.
        m_tcp->listen(QHostAddress::LocalHost, 0);
        m_tcpPort = m_tcp->port();
        m_rest = std::make_unique<RestBridge>(services, options.rest);
        m_rest->start(QHostAddress::LocalHost, 0);
        m_httpPort = m_rest->port();
        // Only the object's current thread may move it away; with no thread left, it can be
        // destroyed on the caller's.
        context.moveToThread(nullptr);
    }, Qt::BlockingQueuedConnection);
}

TestServer::~TestServer()
{
    QObject context;
    context.moveToThread(&m_thread);
    QMetaObject::invokeMethod(&context, [&] {
        // The listeners go on the thread that made them, before quit ends the event loop that runs
        // this lambda.
        m_rest.reset();
        m_tcp.reset();
        context.moveToThread(nullptr);
    }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

int TestServer::restSessionCount()
{
    int count = 0;
    QObject context;
    context.moveToThread(&m_thread);
    QMetaObject::invokeMethod(&context, [&] {
        count = m_rest->sessionCount();
        context.moveToThread(nullptr);
    }, Qt::BlockingQueuedConnection);
    return count;
}

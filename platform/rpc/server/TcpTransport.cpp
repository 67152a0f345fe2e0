/*
 * Accepts TCP connections and gives each one within the limits a SessionThread, which runs a
 * TcpSessionConnection from start to finish. accept counts the connection in m_threads and
 * m_perPeer, and forget takes it out of both when its thread has finished. The threads hold
 * references to m_services, so the transport must outlive them; stop, also called by the
 * destructor, waits for them all.
 */
#include "platform/rpc/server/TcpTransport.h"

#include "platform/core/Errors.h"
#include "platform/rpc/server/PeerAddress.h"
#include "platform/rpc/server/SessionTable.h"
#include "platform/rpc/server/TcpSessionConnection.h"
#include "platform/rpc/client/Frame.h"

#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Hands over the bare descriptor instead of letting QTcpServer build a socket, which would belong
// to the listening thread and not to the session's.
class Listener : public QTcpServer {
public:
    explicit Listener(std::function<void(qintptr)> onIncoming) : m_onIncoming(std::move(onIncoming)) {}

protected:
    void incomingConnection(qintptr descriptor) override { m_onIncoming(descriptor); }

private:
    std::function<void(qintptr)> m_onIncoming;
};

class SessionThread : public QThread {
public:
    SessionThread(const RpcServices &services, qintptr descriptor, QHostAddress peer)
        : peer(std::move(peer)), m_services(services), m_descriptor(descriptor) {}

    // Kept so that forget can lower the count of the same address that accept raised.
    const QHostAddress peer;

protected:
    void run() override
    {
        // Created inside run so that the object, its socket and its timer belong to this thread.
        // finish is called even when start fails.
        TcpSessionConnection connection(m_services, m_descriptor);
        if (connection.start())
            exec();
        connection.finish();
    }

private:
    const RpcServices &m_services;
    const qintptr m_descriptor;
};

QHostAddress peerOf(qintptr descriptor)
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    // On failure the address is null, and such connections are counted together under that one
    // key.
    if (getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return {};
    return samePeer(QHostAddress(reinterpret_cast<sockaddr *>(&address)));
}

// Tells a connection past the limits so (a TLS one just ends: its handshake would cost more than
// the refusal is worth) and closes it, taking first what it already sent so that it gets the
// answer rather than a reset.
void refuse(qintptr descriptor, bool tls)
{
    const int fd = int(descriptor);
    if (!tls) {
        const QByteArray denied = Frame::encode(QCborMap{{QStringLiteral("t"), QStringLiteral("denied")},
                                                         {QStringLiteral("message"),
                                                          QStringLiteral("Limite de conexões atingido. Tente novamente mais tarde.")}});
        (void)::send(fd, denied.constData(), size_t(denied.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    char discard[4096];
    // Stops when nothing is waiting, at the peer's end of stream or on an error; it does not wait
    // for more.
    while (::recv(fd, discard, sizeof discard, MSG_DONTWAIT) > 0) {
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

} // namespace

TcpTransport::TcpTransport(RpcServices services, QObject *parent) : QObject(parent), m_services(std::move(services))
{
}

TcpTransport::~TcpTransport()
{
    stop();
}

void TcpTransport::listen(const QHostAddress &address, quint16 port)
{
    m_listener = std::make_unique<Listener>([this](qintptr descriptor) { accept(descriptor); });
    if (!m_listener->listen(address, port)) {
        // The reason is read before the listener goes. With the listener reset, port() returns 0
        // after a failure.
        const QString reason = m_listener->errorString();
        m_listener.reset();
        throw AppError(QStringLiteral("Não foi possível abrir a porta TCP %1: %2").arg(port).arg(reason));
    }
    m_services.sessions.trace(QStringLiteral("Transporte TCP escutando em %1:%2%3")
                                  .arg(address.toString())
                                  .arg(this->port())
                                  .arg(m_services.tls.enabled() ? QStringLiteral(" (TLS)") : QString()));
}

quint16 TcpTransport::port() const
{
    return m_listener ? m_listener->serverPort() : 0;
}

void TcpTransport::accept(qintptr descriptor)
{
    const QHostAddress peer = peerOf(descriptor);
    // value() gives 0 for an unknown address without adding it. With a limit of 3 per address, the
    // fourth connection at the same time is refused.
    if (int(m_threads.size()) >= m_services.maxConnections || m_perPeer.value(peer) >= m_services.maxConnectionsPerPeer) {
        m_services.sessions.trace(QStringLiteral("Conexão de %1 recusada: limite de conexões").arg(peer.toString()));
        refuse(descriptor, m_services.tls.enabled());
        return;
    }
    ++m_perPeer[peer];
    auto thread = std::make_unique<SessionThread>(m_services, descriptor, peer);
    QThread *raw = thread.get();
    // Connected before the start so that a thread that ends at once is not missed. finished is
    // emitted on the ending thread; queuing brings forget to the transport's own.
    connect(raw, &QThread::finished, this, [this, raw] { forget(raw); }, Qt::QueuedConnection);
    m_threads.push_back(std::move(thread));
    raw->start();
}

void TcpTransport::forget(QThread *thread)
{
    const auto it = std::find_if(m_threads.begin(), m_threads.end(), [thread](const auto &t) { return t.get() == thread; });
    // A queued call can arrive after stop has emptied the list.
    if (it == m_threads.end())
        return;
    (*it)->wait();
    // Copied, because the erase below destroys the thread object that holds it. Addresses whose
    // count falls to zero are dropped, so the hash holds only those connected.
    const QHostAddress peer = static_cast<SessionThread *>(it->get())->peer;
    if (--m_perPeer[peer] <= 0)
        m_perPeer.remove(peer);
    m_threads.erase(it);
}

void TcpTransport::stop()
{
    // Listening ends first, so no thread is added while the existing ones are waited for.
    if (m_listener)
        m_listener->close();
    m_listener.reset();
    m_services.sessions.closeAllConnections();
    // A thread not yet in the table misses the first request to close, so the request is repeated
    // every 100 ms until the thread ends.
    for (const auto &thread : m_threads)
        while (!thread->wait(100)) // a connection accepted a moment ago may not have registered yet
            m_services.sessions.closeAllConnections();
    m_threads.clear();
    m_perPeer.clear();
}

#pragma once

#include "platform/rpc/server/RpcServices.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <memory>
#include <vector>

class QTcpServer;
class QThread;

// The remote-call TCP transport: one session per connection, each on its own thread, so the calls
// of one session run in order and different sessions run at the same time. Past the limits of
// connections (in all, from one address) a new connection is told so and closed at once, before it
// costs a thread.
class TcpTransport : public QObject {
    Q_OBJECT
public:
    explicit TcpTransport(RpcServices services, QObject *parent = nullptr);
    ~TcpTransport() override;

    // Throws AppError when the port cannot be bound.
    void listen(const QHostAddress &address, quint16 port);
    quint16 port() const;
    // Stops accepting, closes every connection and waits for their sessions to end.
    void stop();

private:
    void accept(qintptr descriptor);
    void forget(QThread *thread);

    RpcServices m_services;
    std::unique_ptr<QTcpServer> m_listener;
    std::vector<std::unique_ptr<QThread>> m_threads;
    QHash<QHostAddress, int> m_perPeer;
};

#pragma once

#include "platform/rpc/client/Frame.h"
#include "platform/rpc/client/SocketPoll.h"
#include "platform/rpc/server/RpcServices.h"

#include <QObject>
#include <memory>

class QTcpSocket;
class Session;

// One accepted TCP connection on its own thread: the hello, then the session's calls in order.
class TcpSessionConnection : public QObject {
    Q_OBJECT
public:
    TcpSessionConnection(const RpcServices &services, qintptr descriptor);
    ~TcpSessionConnection() override;

    bool start();   // false when the descriptor cannot be taken over
    void finish();  // ends the session and forgets the connection (on this thread)

private:
    void readFrames();
    void handle(const QCborMap &message);
    void hello(const QCborMap &message);
    void call(const QCborMap &message);
    void batch(const QCborMap &message); // several calls in one frame, run in order
    // The session's deferred work once a request failed, its own error ignored.
    void finishAfterError();
    void provider(const QCborMap &message);
    void send(const QCborMap &message);
    void refuseMalformed();
    void requestClose();

    const RpcServices &m_services;
    const qintptr m_descriptor;
    std::unique_ptr<QTcpSocket> m_socket;
    Frame::Reader m_reader;
    SocketPoll m_nextRequest; // after an answer, for the session's next request
    quint64 m_connectionId = 0;
    std::shared_ptr<Session> m_session;
};

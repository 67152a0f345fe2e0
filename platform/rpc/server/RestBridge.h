#pragma once

#include "platform/rpc/server/HttpServer.h"
#include "platform/rpc/server/RestRequest.h"
#include "platform/rpc/server/RpcServices.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

class RestSession;
class Session;
struct HttpAnswer;

// REST over HTTP for the web customer area and the desktop pollers:
// "/datasnap/rest/Class/Method[/param...]", GET with positional path segments, POST to
// "update" + Method with "_parameters" or a plain JSON object; basic authentication on every
// request; the session in "Pragma: dssession=..."; {"result":[...]} or {"error":"..."};
// "application/json; charset=utf-8" on every answer.
//
// A request is judged by its head: path, method, size and credentials are checked before any of
// its body is read (a refused body is never read: the connection closes), and a body over the
// limit is answered 413. Requests are read and their JSON parsed (to a bounded depth) on the HTTP
// server's worker threads; authentication that has to wait (a database) runs on a pool; calls run
// on their session's own thread, in order.
class RestBridge : public QObject, private HttpHandler {
    Q_OBJECT
public:
    struct Options {
        std::chrono::milliseconds sessionTimeout{300000};
        int maxSessions = 1000;
        qint64 maxBodyBytes = 16 * 1024 * 1024;
        int maxJsonDepth = 100;
        std::chrono::milliseconds idleConnectionTimeout{60000};
        int maxSessionsPerPeer = 50;
        std::chrono::milliseconds loginTimeout{50000}; // a session opened to log in that has not by then ends
        // Sessions opened to log in that have not yet, in all: past it the oldest idle one ends to
        // make room, and such sessions are also the ones that end when every place is taken, so
        // that a flood of them never costs a session that proved more.
        int maxSessionsWithoutLogin = 100;
        // Peers that carry many users (the web customer area's server): no per-address limit.
        QList<QHostAddress> sharedPeers;
        RestRequest::PathAliases aliases; // further paths for the same calls
    };

    RestBridge(RpcServices services, Options options, QObject *parent = nullptr);
    ~RestBridge() override;

    // Throws AppError when the port cannot be bound.
    void start(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_port; }
    // Stops answering and ends every REST session.
    void stop();
    int sessionCount() const;

private:
    struct PendingCall;

    void headArrived(const std::shared_ptr<HttpExchange> &exchange) override;
    void bodyArrived(const std::shared_ptr<HttpExchange> &exchange) override;
    void authenticated(const std::shared_ptr<PendingCall> &call, bool valid);
    void runOnSession(RestSession &session, std::shared_ptr<PendingCall> call);
    void run(Session &target, bool mustLogIn, const std::shared_ptr<PendingCall> &call);
    void openSessionAndRun(std::shared_ptr<PendingCall> call);
    // A request that only ends its session.
    void endSession(const std::shared_ptr<PendingCall> &call);
    void answer(const std::shared_ptr<PendingCall> &call, const HttpAnswer &answer);
    std::shared_ptr<RestSession> liveSession(const QString &name);
    void expireIdleSessions();
    bool expired(const RestSession &session) const;
    // Makes room for a new session (one to log in when withoutLogin), ending idle sessions still
    // waiting for their login, oldest first, into `gone`; why it cannot, empty when it can. Call
    // under the lock; let `gone` go outside it.
    QString makeRoom(const QHostAddress &peer, bool withoutLogin, std::vector<std::shared_ptr<RestSession>> &gone);
    bool waitsForLogin(const RestSession &session) const;

    RpcServices m_services;
    Options m_options;
    std::unique_ptr<HttpServer> m_http;
    quint16 m_port = 0;
    QThreadPool m_authenticationPool;
    QTimer m_expiryTimer;
    mutable QMutex m_mutex; // the sessions, their activity and calls in flight
    QMap<QString, std::shared_ptr<RestSession>> m_sessions;
};

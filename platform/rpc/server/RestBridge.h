#pragma once

#include "platform/rpc/server/HttpServer.h"
#include "platform/rpc/server/RpcServices.h"

#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>

class RestSession;
struct HttpAnswer;

// REST over HTTP for the web customer area and the desktop pollers:
// "/datasnap/rest/Class/Method[/param...]", GET with positional path segments, POST to
// "update" + Method with "_parameters" or a plain JSON object; basic authentication on every
// request; the session in "Pragma: dssession=..."; {"result":[...]} or {"error":"..."};
// "application/json; charset=utf-8" on every answer. Requests are read and parsed on the HTTP
// server's worker threads; authentication and calls run on worker threads too: a new request's on
// a pool, a session's on that session's own thread, in order.
class RestBridge : public QObject, private HttpHandler {
    Q_OBJECT
public:
    struct Options {
        std::chrono::milliseconds sessionTimeout{300000};
        int maxSessions = 1000;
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
    void startCall(std::shared_ptr<PendingCall> call);
    void runOnSession(RestSession &session, std::shared_ptr<PendingCall> call);
    void answer(const std::shared_ptr<PendingCall> &call, const HttpAnswer &answer);
    std::shared_ptr<RestSession> liveSession(const QString &name);
    void expireIdleSessions();
    bool expired(const RestSession &session) const;

    RpcServices m_services;
    Options m_options;
    std::unique_ptr<HttpServer> m_http;
    quint16 m_port = 0;
    QThreadPool m_authenticationPool;
    QTimer m_expiryTimer;
    mutable QMutex m_mutex; // the sessions, their activity and calls in flight
    QMap<QString, std::shared_ptr<RestSession>> m_sessions;
};

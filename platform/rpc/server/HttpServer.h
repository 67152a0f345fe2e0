#pragma once

#include "platform/rpc/server/HttpAnswer.h"
#include "platform/rpc/server/HttpRequest.h"
#include "platform/rpc/server/TlsConfig.h"

#include <QHostAddress>
#include <QObject>
#include <chrono>
#include <memory>
#include <vector>

class HttpWorker;
class QTcpServer;
class QThread;

// One request on its connection, and the way to answer it. The handler may answer from any thread;
// the connection does the writing on its own.
class HttpExchange {
public:
    HttpExchange(HttpWorker *worker, quint64 connection, HttpRequestHead head, QHostAddress peer)
        : m_worker(worker), m_connection(connection), m_head(std::move(head)), m_peer(std::move(peer)) {}

    const HttpRequestHead &head() const { return m_head; }
    const QHostAddress &peer() const { return m_peer; }
    // The body, once the handler was told it arrived.
    const QByteArray &body() const { return m_body; }

    // Reads the body (sending "100 Continue" when the client waits for it); bodyArrived follows, or
    // the connection answers 413 and closes past maxBody bytes.
    void readBody(qint64 maxBody);
    // Writes the answer; the connection then takes its next request, or closes when asked, when the
    // client asked, or when the body was never read.
    void answer(const HttpAnswer &answer, bool close = false);

    // What the handler keeps with the request between its head and its body.
    std::shared_ptr<void> handlerData;

private:
    friend class HttpConnection;
    HttpWorker *m_worker;
    const quint64 m_connection;
    const HttpRequestHead m_head;
    const QHostAddress m_peer;
    QByteArray m_body;
};

// What serves the requests: it judges each request by its head before any of its body is read.
class HttpHandler {
public:
    virtual ~HttpHandler() = default;
    // Called on a connection's thread: answer (a refusal) or ask for the body, now or later.
    virtual void headArrived(const std::shared_ptr<HttpExchange> &exchange) = 0;
    virtual void bodyArrived(const std::shared_ptr<HttpExchange> &exchange) = 0;
};

// HTTP/1.1 with keep-alive on a pool of threads: the listening thread only hands each new
// connection to a worker thread, where its requests are read, judged and answered, so requests of
// different connections are parsed in parallel and none of it runs on the thread that accepts.
// A connection that waits on its client longer than the idle time (between requests, or in the
// middle of sending one) is closed.
class HttpServer : public QObject {
    Q_OBJECT
public:
    struct Options {
        int workers = 0; // 0: one per core, at least 2
        std::chrono::milliseconds idleTimeout{60000};
        TlsConfig tls;
    };

    HttpServer(HttpHandler &handler, Options options, QObject *parent = nullptr);
    ~HttpServer() override;

    // Throws AppError when the port cannot be bound.
    quint16 listen(const QHostAddress &address, quint16 port);
    // Stops taking connections (the open ones go on).
    void stopListening();
    // Closes every connection and ends the worker threads.
    void close();

private:
    HttpHandler &m_handler;
    Options m_options;
    std::unique_ptr<QTcpServer> m_listener;
    std::vector<std::unique_ptr<QThread>> m_threads;
    std::vector<HttpWorker *> m_workers;
    size_t m_nextWorker = 0;
};

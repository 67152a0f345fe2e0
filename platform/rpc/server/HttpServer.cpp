#include "platform/rpc/server/HttpServer.h"

#include "platform/core/Errors.h"

#include <QHash>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace {

class Listener : public QTcpServer {
public:
    explicit Listener(std::function<void(qintptr)> onIncoming) : m_onIncoming(std::move(onIncoming)) {}

protected:
    void incomingConnection(qintptr descriptor) override { m_onIncoming(descriptor); }

private:
    std::function<void(qintptr)> m_onIncoming;
};

// Read from the socket only this far ahead of the request being served.
constexpr qint64 ReadAhead = 64 * 1024;

} // namespace

// One connection, on its worker's thread: reads a request's head, lets the handler judge it, reads
// its body only when asked, waits for the answer, writes it, and goes on with the next request.
class HttpConnection : public QObject {
public:
    HttpConnection(HttpWorker *worker, quint64 id, HttpHandler &handler, const HttpServer::Options &options)
        : m_worker(worker), m_id(id), m_handler(handler), m_options(options)
    {
    }

    // Closes the connection when it has waited on its client (for a new request, or for the rest
    // of one) since before `limit`.
    void closeIfIdleSince(std::chrono::steady_clock::time_point limit)
    {
        if ((m_state == State::Head || m_state == State::Body) && m_lastActivity < limit)
            m_socket->abort();
    }

    bool start(qintptr descriptor)
    {
        if (m_options.tls.enabled()) {
            auto ssl = std::make_unique<QSslSocket>();
            if (!ssl->setSocketDescriptor(descriptor))
                return false;
            ssl->setLocalCertificate(m_options.tls.certificate);
            ssl->setPrivateKey(m_options.tls.privateKey);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            ssl->startServerEncryption();
            m_socket = std::move(ssl);
        } else {
            m_socket = std::make_unique<QTcpSocket>();
            if (!m_socket->setSocketDescriptor(descriptor))
                return false;
        }
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // answers are written whole
        connect(m_socket.get(), &QTcpSocket::readyRead, this, &HttpConnection::pump);
        connect(m_socket.get(), &QTcpSocket::disconnected, this, &QObject::deleteLater);
        m_lastActivity = std::chrono::steady_clock::now();
        return true;
    }

    void readBody(qint64 maxBody)
    {
        if (m_state != State::Judging)
            return;
        m_maxBody = maxBody;
        m_bodyAsked = true;
        if (m_current->head().expectsContinue() && m_buffer.isEmpty() && m_socket->bytesAvailable() == 0)
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        setState(State::Body);
        m_lastActivity = std::chrono::steady_clock::now();
        pump();
    }

    void answer(const QByteArray &bytes, bool close)
    {
        if (m_state != State::Judging && m_state != State::Busy)
            return;
        // A body never read would be taken for the next request.
        const bool unreadBody = !m_bodyAsked && m_current->head().hasBody();
        close = close || unreadBody || !m_current->head().keepAlive();
        m_socket->write(bytes);
        m_current.reset();
        m_lastActivity = std::chrono::steady_clock::now();
        if (close) {
            setState(State::Closing);
            m_socket->disconnectFromHost();
            return;
        }
        setState(State::Head);
        m_parser.reset();
        pump(); // a request the client sent behind this one
    }

private:
    enum class State { Head, Judging, Body, Busy, Closing };

    // While a request is judged or served, what the client sends meanwhile stays mostly in the
    // kernel: the socket takes only so much ahead (a bounded read buffer costs speed, so only then).
    void setState(State state)
    {
        const bool paused = state == State::Judging || state == State::Busy;
        if (paused != (m_state == State::Judging || m_state == State::Busy))
            m_socket->setReadBufferSize(paused ? ReadAhead : 0);
        m_state = state;
    }

    void take()
    {
        const qint64 room = ReadAhead + HttpRequestParser::MaxHeadSize - m_buffer.size();
        if (room > 0 && m_socket->bytesAvailable() > 0)
            m_buffer += m_socket->read(room);
    }

    void refuse(int status)
    {
        setState(State::Busy);
        if (!m_current)
            m_current = std::make_shared<HttpExchange>(m_worker, m_id, HttpRequestHead(), m_socket->peerAddress());
        m_bodyAsked = true;
        answer(HttpAnswer::refusal(status).bytes(true), true);
    }

    void pump()
    {
        if (m_state == State::Head) {
            take();
            if (m_buffer.isEmpty())
                return;
            m_lastActivity = std::chrono::steady_clock::now();
            HttpRequestHead head;
            switch (m_parser.readHead(m_buffer, head)) {
            case HttpRequestParser::Status::NeedMore:
                return;
            case HttpRequestParser::Status::Failed:
                refuse(m_parser.failure());
                return;
            case HttpRequestParser::Status::Done:
                break;
            }
            m_current = std::make_shared<HttpExchange>(m_worker, m_id, std::move(head), m_socket->peerAddress());
            m_bodyAsked = false;
            setState(State::Judging);
            m_handler.headArrived(m_current);
            return;
        }
        if (m_state == State::Body) {
            m_lastActivity = std::chrono::steady_clock::now();
            // Everything the socket already holds, a slice at a time: no further readyRead comes
            // for bytes that arrived while the request was judged.
            for (bool done = false; !done;) {
                take();
                switch (m_parser.readBody(m_buffer, m_current->head(), m_maxBody, m_current->m_body)) {
                case HttpRequestParser::Status::NeedMore:
                    if (m_socket->bytesAvailable() == 0)
                        return;
                    break;
                case HttpRequestParser::Status::Failed:
                    refuse(m_parser.failure());
                    return;
                case HttpRequestParser::Status::Done:
                    done = true;
                    break;
                }
            }
            setState(State::Busy);
            m_handler.bodyArrived(m_current);
        }
    }

    HttpWorker *m_worker;
    const quint64 m_id;
    HttpHandler &m_handler;
    const HttpServer::Options &m_options;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_buffer;
    HttpRequestParser m_parser;
    State m_state = State::Head;
    std::shared_ptr<HttpExchange> m_current;
    qint64 m_maxBody = 0;
    bool m_bodyAsked = false;
    std::chrono::steady_clock::time_point m_lastActivity = std::chrono::steady_clock::now();
};

// A worker thread's connections. Exchanges reach their connection through it by number, so an
// answer for a connection already gone is dropped.
class HttpWorker : public QObject {
public:
    HttpWorker(HttpHandler &handler, const HttpServer::Options &options) : m_handler(handler), m_options(options)
    {
        // One sweep for all the worker's connections: no timer is touched per request.
        m_sweep->setInterval(std::clamp(options.idleTimeout / 4, std::chrono::milliseconds(20), std::chrono::milliseconds(1000)));
        connect(m_sweep, &QTimer::timeout, this, [this] {
            const auto limit = std::chrono::steady_clock::now() - m_options.idleTimeout;
            for (HttpConnection *connection : std::as_const(m_connections))
                connection->closeIfIdleSince(limit);
        });
    }

    void accept(qintptr descriptor)
    {
        const quint64 id = m_nextId++;
        auto *connection = new HttpConnection(this, id, m_handler, m_options);
        connection->setParent(this);
        if (!connection->start(descriptor)) {
            delete connection;
            return;
        }
        m_connections.insert(id, connection);
        connect(connection, &QObject::destroyed, this, [this, id] { m_connections.remove(id); });
        if (!m_sweep->isActive())
            m_sweep->start();
    }

    // On the worker's own thread (a handler deciding at once) the work runs now.
    void deliver(quint64 id, const std::function<void(HttpConnection &)> &work)
    {
        const auto run = [this, id, work] {
            if (HttpConnection *connection = m_connections.value(id))
                work(*connection);
        };
        if (QThread::currentThread() == thread())
            run();
        else
            QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
    }

    void closeAll()
    {
        m_sweep->stop();
        const auto connections = m_connections;
        m_connections.clear();
        qDeleteAll(connections);
    }

private:
    HttpHandler &m_handler;
    const HttpServer::Options &m_options;
    QHash<quint64, HttpConnection *> m_connections;
    quint64 m_nextId = 1;
    QTimer *m_sweep = new QTimer(this); // moves to the worker's thread with it
};

void HttpExchange::readBody(qint64 maxBody)
{
    m_worker->deliver(m_connection, [maxBody](HttpConnection &c) { c.readBody(maxBody); });
}

void HttpExchange::answer(const HttpAnswer &answer, bool close)
{
    const QByteArray bytes = answer.bytes(close);
    m_worker->deliver(m_connection, [bytes, close](HttpConnection &c) { c.answer(bytes, close); });
}

HttpServer::HttpServer(HttpHandler &handler, Options options, QObject *parent)
    : QObject(parent), m_handler(handler), m_options(std::move(options))
{
    const int workers = m_options.workers > 0 ? m_options.workers : std::max(2, QThread::idealThreadCount());
    for (int i = 0; i < workers; ++i) {
        auto thread = std::make_unique<QThread>();
        thread->setObjectName(QStringLiteral("http-%1").arg(i + 1));
        auto *worker = new HttpWorker(m_handler, m_options);
        worker->moveToThread(thread.get());
        connect(thread.get(), &QThread::finished, worker, &QObject::deleteLater);
        thread->start();
        m_workers.push_back(worker);
        m_threads.push_back(std::move(thread));
    }
}

HttpServer::~HttpServer()
{
    close();
}

quint16 HttpServer::listen(const QHostAddress &address, quint16 port)
{
    m_listener = std::make_unique<Listener>([this](qintptr descriptor) {
        HttpWorker *worker = m_workers[m_nextWorker++ % m_workers.size()];
        QMetaObject::invokeMethod(worker, [worker, descriptor] { worker->accept(descriptor); }, Qt::QueuedConnection);
    });
    if (!m_listener->listen(address, port)) {
        m_listener.reset();
        throw AppError(QStringLiteral("Não foi possível abrir a porta HTTP %1.").arg(port));
    }
    return m_listener->serverPort();
}

void HttpServer::stopListening()
{
    if (m_listener)
        m_listener->close();
    m_listener.reset();
}

void HttpServer::close()
{
    stopListening();
    for (size_t i = 0; i < m_threads.size(); ++i) {
        HttpWorker *worker = m_workers[i];
        QMetaObject::invokeMethod(worker, [worker] { worker->closeAll(); }, Qt::BlockingQueuedConnection);
        m_threads[i]->quit();
        m_threads[i]->wait();
    }
    m_threads.clear();
    m_workers.clear();
}

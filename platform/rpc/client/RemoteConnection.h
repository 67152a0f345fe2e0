#pragma once

#include "platform/rpc/client/SocketPoll.h"
#include "platform/rpc/client/Frame.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>
#include <QList>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <deque>
#include <functional>
#include <memory>

class QTcpSocket;

// The client's connection to the server. Used from the thread that created it; calls block until
// the answer arrives (a provider request may instead be sent ahead and its answer read later, see
// Ahead). A server error raises RemoteError, a server-side silent abort SilentAbort,
// a broken connection ConnectionError (and connectionLost()).
class RemoteConnection : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString host;
        quint16 port = 0;
        QString userName;     // "account|user|PRINCIPAL"
        QString password;
        QString clientName;   // e.g. "Tavrel 1.0"
        bool tls = false;
        // Certificates the server's may be issued by (a self-signed server certificate itself);
        // empty means the system's authorities. The host name must match the certificate.
        QList<QSslCertificate> trustedCertificates;
        int connectTimeoutMs = 5000;
    };

    explicit RemoteConnection(QObject *parent = nullptr);
    ~RemoteConnection() override;

    void open(const Options &options); // throws ConnectionError or AppError (refused login)
    void close();
    bool isOpen() const;
    int sessionId() const { return m_sessionId; }
    const QString &sessionName() const { return m_sessionName; }

    // "Class.Method" with the inputs in order; answers the outputs, then the result. Calls waiting in
    // a batch travel in front of it, in the same request.
    QCborArray call(const QString &method, const QCborArray &inputs);
    // A call whose answer holds nothing the caller needs (no outputs, no result): sent at once, or,
    // while a Batch is open, kept to travel with the next request.
    void post(const QString &method, const QCborArray &inputs);

    // While one is open, posted calls wait on the client and go together, in the order they were
    // posted, at the front of the next request that needs an answer (a call, a provider request or
    // send()), in one frame: the server runs them in order in the session and stops at the first
    // that fails, whose error becomes the request's (RemoteError with that call's own message). A
    // save of a few hundred records then costs a few requests instead of one per record. Scopes
    // nest; the outermost one left without send() (an exception) drops what still waits, so open it
    // inside a server transaction, which that exception cancels.
    class Batch {
    public:
        explicit Batch(RemoteConnection &connection);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // Sends what waits now; throws the first failing call's error.
        void send();

    private:
        RemoteConnection &m_connection;
    };
    bool batching() const { return m_batchDepth > 0; }
    int waitingCalls() const { return m_waiting; }
    template <class... In>
    QCborArray callWith(const QString &method, const In &...inputs)
    {
        return call(method, QCborArray{ValueCodec<In>::toCbor(inputs)...});
    }
    QCborValue providerRequest(const QString &module, const QString &provider, const QString &operation,
                               const QCborMap &request);
    // The provider's answer as it came, its encoded bytes (a packet's rows are read from them
    // straight into a data set).
    QByteArray providerRequestEncoded(const QString &module, const QString &provider, const QString &operation,
                                      const QCborMap &request);

    // A provider request sent now whose answer is read when asked for: the caller does its own work
    // while the server does the request's. Requests made meanwhile go after it, each answered as
    // usual (an answer that comes before it is asked for waits for it). Dropped unread, its answer
    // is thrown away when it comes.
    class Ahead {
    public:
        ~Ahead();
        Ahead(const Ahead &) = delete;
        Ahead &operator=(const Ahead &) = delete;
        // As providerRequestEncoded answers (and throws); once.
        QByteArray answer();

    private:
        friend class RemoteConnection;
        Ahead(RemoteConnection &connection, qint64 id) : m_connection(&connection), m_id(id) {}
        QPointer<RemoteConnection> m_connection;
        qint64 m_id;
        bool m_read = false;
    };
    std::unique_ptr<Ahead> providerRequestAhead(const QString &module, const QString &provider, const QString &operation,
                                                const QCborMap &request);

    // While set, sees one line per request and one per answer: what was called and how it ended,
    // never the values (they may hold passwords).
    using Trace = std::function<void(const QString &line)>;
    void setTrace(Trace trace) { m_trace = std::move(trace); }

signals:
    void connectionLost();

private:
    struct Outputs;
    Outputs exchange(QCborMap request);
    Outputs exchangeEncoded(qint64 id, const QByteArray &body, const QString &line);
    qint64 send(QCborMap request);
    void sendEncoded(qint64 id, const QByteArray &body, const QString &line);
    Outputs answerTo(qint64 id);
    QByteArray bodyOf(qint64 id);
    void forgetUnanswered();
    QCborMap providerMessage(const QString &module, const QString &provider, const QString &operation, const QCborMap &request);
    static QByteArray providerAnswer(Outputs outputs);
    Outputs callEncoded(const QString &method, const QCborArray &inputs);
    void sendWaiting();
    void dropWaiting();
    QByteArray receive(int timeoutMs);
    [[noreturn]] void lost(const QString &reason);
    void socketDropped();

    std::unique_ptr<QTcpSocket> m_socket;
    Frame::Reader m_reader;
    SocketPoll m_answerPoll;
    qint64 m_nextId = 1;
    int m_sessionId = 0;
    QString m_sessionName;
    bool m_closing = false;
    Trace m_trace;
    // The posted calls waiting, each an encoded {"m","p"} map, one after the other.
    QByteArray m_waitingCalls;
    int m_waiting = 0;
    int m_batchDepth = 0;
    // Requests sent and not answered yet, in the order sent; answers come in that order. Those that
    // came before they were asked for wait by id; an Ahead dropped unread is forgotten when it comes.
    std::deque<qint64> m_unanswered;
    QHash<qint64, QByteArray> m_early;
    QSet<qint64> m_dropped;
};

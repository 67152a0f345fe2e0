#pragma once

#include "platform/rpc/client/Frame.h"
#include "platform/packet/ValueCodec.h"

#include <QCborArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <functional>
#include <memory>

class QTcpSocket;

// The client's connection to the server. Used from the thread that created it; calls block until
// the answer arrives. A server error raises RemoteError, a server-side silent abort SilentAbort,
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

    // "Class.Method" with the inputs in order; answers the outputs, then the result.
    QCborArray call(const QString &method, const QCborArray &inputs);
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

    // While set, sees one line per request and one per answer: what was called and how it ended,
    // never the values (they may hold passwords).
    using Trace = std::function<void(const QString &line)>;
    void setTrace(Trace trace) { m_trace = std::move(trace); }

signals:
    void connectionLost();

private:
    struct Outputs;
    Outputs exchange(QCborMap request);
    QByteArray receive(int timeoutMs);
    [[noreturn]] void lost(const QString &reason);
    void socketDropped();

    std::unique_ptr<QTcpSocket> m_socket;
    Frame::Reader m_reader;
    qint64 m_nextId = 1;
    int m_sessionId = 0;
    QString m_sessionName;
    bool m_closing = false;
    Trace m_trace;
};

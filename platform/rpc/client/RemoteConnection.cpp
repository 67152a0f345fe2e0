#include "platform/rpc/client/RemoteConnection.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/KeepAlive.h"
#include "platform/rpc/client/RemoteError.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace {
const QString T = QStringLiteral("t");
const QString Id = QStringLiteral("id");

QString requestLine(const QCborMap &request)
{
    if (request.value(T).toString() == QLatin1String("call"))
        return QStringLiteral("chamada ") + request.value(QStringLiteral("m")).toString();
    return QStringLiteral("provedor %1.%2 %3")
        .arg(request.value(QStringLiteral("module")).toString(), request.value(QStringLiteral("provider")).toString(),
             request.value(QStringLiteral("op")).toString());
}
} // namespace

RemoteConnection::RemoteConnection(QObject *parent) : QObject(parent) {}

RemoteConnection::~RemoteConnection()
{
    close();
}

bool RemoteConnection::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState && m_sessionId != 0;
}

void RemoteConnection::open(const Options &options)
{
    close();
    m_reader = Frame::Reader();
    if (options.tls) {
        auto ssl = std::make_unique<QSslSocket>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        if (!options.trustedCertificates.isEmpty())
            config.setCaCertificates(options.trustedCertificates);
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        ssl->setSslConfiguration(config);
        ssl->connectToHostEncrypted(options.host, options.port);
        if (!ssl->waitForEncrypted(options.connectTimeoutMs)) {
            const QString reason = ssl->sslHandshakeErrors().isEmpty() ? ssl->errorString()
                                                                       : ssl->sslHandshakeErrors().first().errorString();
            throw ConnectionError(
                QStringLiteral("Não foi possível estabelecer conexão segura com o servidor %1:%2: %3")
                    .arg(options.host).arg(options.port).arg(reason));
        }
        m_socket = std::move(ssl);
    } else {
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(options.host, options.port);
        if (!m_socket->waitForConnected(options.connectTimeoutMs)) {
            const QString reason = m_socket->errorString();
            m_socket.reset();
            throw ConnectionError(QStringLiteral("Não foi possível conectar ao servidor %1:%2: %3")
                                      .arg(options.host).arg(options.port).arg(reason));
        }
    }
    KeepAlive::enable(m_socket->socketDescriptor());
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // each frame is written whole
    m_socket->write(Frame::encode(QCborMap{{T, QStringLiteral("hello")},
                                           {QStringLiteral("user"), options.userName},
                                           {QStringLiteral("password"), options.password},
                                           {QStringLiteral("client"), options.clientName}}));
    const QCborMap answer = receive(options.connectTimeoutMs);
    if (answer.value(T).toString() != QLatin1String("welcome")) {
        const QString message = answer.value(QStringLiteral("message")).toString();
        close();
        throw AppError(message.isEmpty() ? QStringLiteral("O servidor recusou a conexão.") : message);
    }
    m_sessionId = int(answer.value(Id).toInteger());
    m_sessionName = answer.value(QStringLiteral("session")).toString();
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &RemoteConnection::socketDropped);
}

void RemoteConnection::close()
{
    if (!m_socket)
        return;
    m_closing = true;
    m_socket->disconnect(this);
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(1000);
    m_socket.reset();
    m_sessionId = 0;
    m_sessionName.clear();
    m_closing = false;
}

void RemoteConnection::socketDropped()
{
    if (!m_closing)
        emit connectionLost();
}

void RemoteConnection::lost(const QString &reason)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.reset();
    }
    m_sessionId = 0;
    m_sessionName.clear();
    emit connectionLost();
    throw ConnectionError(QStringLiteral("A conexão com o servidor foi perdida: %1").arg(reason));
}

QCborMap RemoteConnection::receive(int timeoutMs)
{
    for (;;) {
        try {
            if (auto message = m_reader.next())
                return *message;
        } catch (const AppError &e) {
            lost(e.message());
        }
        if (m_socket->bytesAvailable() > 0) {
            m_reader.append(m_socket->readAll());
            continue;
        }
        if (!m_socket->waitForReadyRead(timeoutMs))
            lost(m_socket->state() == QAbstractSocket::ConnectedState ? QStringLiteral("o servidor não respondeu")
                                                                      : m_socket->errorString());
    }
}

QCborArray RemoteConnection::exchange(QCborMap request)
{
    if (!isOpen())
        throw ConnectionError(QStringLiteral("Não há conexão com o servidor."));
    const qint64 id = m_nextId++;
    request.insert(Id, id);
    if (m_trace)
        m_trace(QStringLiteral(">> %1: %2").arg(id).arg(requestLine(request)));
    m_socket->write(Frame::encode(request));
    // A call may run as long as the server's work takes; keep-alive notices a dead peer.
    const QCborMap answer = receive(-1);
    if (answer.value(Id).toInteger() != id)
        lost(QStringLiteral("resposta fora de ordem"));
    const QString kind = answer.value(T).toString();
    if (m_trace)
        m_trace(QStringLiteral("<< %1: %2").arg(id).arg(kind == QLatin1String("error")
                                                            ? QStringLiteral("erro: ") + answer.value(QStringLiteral("message")).toString()
                                                            : kind));
    if (kind == QLatin1String("ok"))
        return answer.value(QStringLiteral("out")).toArray();
    if (kind == QLatin1String("error")) {
        if (answer.value(QStringLiteral("abort")).toBool())
            throw SilentAbort();
        throw RemoteError(answer.value(QStringLiteral("message")).toString());
    }
    lost(QStringLiteral("resposta desconhecida"));
}

QCborArray RemoteConnection::call(const QString &method, const QCborArray &inputs)
{
    return exchange(QCborMap{{T, QStringLiteral("call")}, {QStringLiteral("m"), method}, {QStringLiteral("p"), inputs}});
}

QCborValue RemoteConnection::providerRequest(const QString &module, const QString &provider,
                                             const QString &operation, const QCborMap &request)
{
    return exchange(QCborMap{{T, QStringLiteral("provider")},
                             {QStringLiteral("module"), module},
                             {QStringLiteral("provider"), provider},
                             {QStringLiteral("op"), operation},
                             {QStringLiteral("request"), request}})
        .at(0);
}

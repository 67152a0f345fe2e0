#include "platform/rpc/client/RemoteConnection.h"

#include "platform/core/Errors.h"
#include "platform/packet/PacketStream.h"
#include "platform/rpc/client/KeepAlive.h"
#include "platform/rpc/client/RemoteError.h"

#include <QCborStreamReader>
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

[[noreturn]] void malformedAnswer()
{
    throw AppError(QStringLiteral("Resposta do servidor em formato inválido."));
}

std::optional<QString> textAt(QCborStreamReader &reader)
{
    return PacketStream::readText(reader);
}

QCborValue itemAt(QCborStreamReader &reader)
{
    const std::optional<QCborValue> item = PacketStream::readItem(reader);
    if (!item)
        malformedAnswer();
    return *item;
}

} // namespace

// An answer frame read without decoding its outputs: they stay bytes of the body.
struct RemoteConnection::Outputs {
    QByteArray body;
    qsizetype begin = -1;
    qsizetype end = -1;

    static Outputs read(QByteArray body, qint64 expectedId, QString &kind, QString &message, bool &abort);
};

RemoteConnection::Outputs RemoteConnection::Outputs::read(QByteArray body, qint64 expectedId, QString &kind,
                                                          QString &message, bool &abort)
{
    Outputs outputs;
    QCborStreamReader reader(body);
    if (!reader.isMap())
        malformedAnswer();
    const bool lengthKnown = reader.isLengthKnown();
    quint64 pairsLeft = lengthKnown ? reader.length() : 0;
    if (!reader.enterContainer())
        malformedAnswer();
    qint64 id = -1;
    while (reader.hasNext()) {
        const std::optional<QString> key = textAt(reader);
        if (!key || !reader.hasNext())
            malformedAnswer();
        if (*key == T) {
            kind = itemAt(reader).toString();
        } else if (*key == Id) {
            id = itemAt(reader).toInteger(-1);
        } else if (*key == QLatin1String("message")) {
            message = itemAt(reader).toString();
        } else if (*key == QLatin1String("abort")) {
            abort = itemAt(reader).toBool();
        } else if (*key == QLatin1String("out")) {
            outputs.begin = reader.currentOffset();
            if (lengthKnown && pairsLeft == 1) { // the server puts the outputs last: no need to walk them
                outputs.end = body.size();
                break;
            }
            if (!reader.next())
                malformedAnswer();
            outputs.end = reader.currentOffset();
        } else if (!reader.next()) {
            malformedAnswer();
        }
        if (lengthKnown)
            --pairsLeft;
    }
    if (reader.lastError() != QCborError::NoError || id != expectedId)
        malformedAnswer();
    outputs.body = std::move(body);
    return outputs;
}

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
    const QCborMap answer = QCborValue::fromCbor(receive(options.connectTimeoutMs)).toMap();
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

QByteArray RemoteConnection::receive(int timeoutMs)
{
    for (;;) {
        try {
            if (auto body = m_reader.nextBody())
                return std::move(*body);
        } catch (const AppError &e) {
            lost(e.message());
        }
        if (m_socket->bytesAvailable() > 0) {
            m_reader.readFrom(*m_socket);
            continue;
        }
        if (!m_socket->waitForReadyRead(timeoutMs))
            lost(m_socket->state() == QAbstractSocket::ConnectedState ? QStringLiteral("o servidor não respondeu")
                                                                      : m_socket->errorString());
    }
}

RemoteConnection::Outputs RemoteConnection::exchange(QCborMap request)
{
    if (!isOpen())
        throw ConnectionError(QStringLiteral("Não há conexão com o servidor."));
    const qint64 id = m_nextId++;
    request.insert(Id, id);
    if (m_trace)
        m_trace(QStringLiteral(">> %1: %2").arg(id).arg(requestLine(request)));
    m_socket->write(Frame::encode(request));
    // A call may run as long as the server's work takes; keep-alive notices a dead peer. Calls go
    // one at a time, so the next frame is this call's answer: a malformed one fails this call only.
    QString kind;
    QString message;
    bool abort = false;
    Outputs outputs = Outputs::read(receive(-1), id, kind, message, abort);
    if (m_trace)
        m_trace(QStringLiteral("<< %1: %2").arg(id).arg(kind == QLatin1String("error") ? QStringLiteral("erro: ") + message : kind));
    if (kind == QLatin1String("ok") && outputs.begin >= 0)
        return outputs;
    if (kind == QLatin1String("error")) {
        if (abort)
            throw SilentAbort();
        throw RemoteError(message);
    }
    malformedAnswer();
}

QCborArray RemoteConnection::call(const QString &method, const QCborArray &inputs)
{
    const Outputs outputs =
        exchange(QCborMap{{T, QStringLiteral("call")}, {QStringLiteral("m"), method}, {QStringLiteral("p"), inputs}});
    const QCborValue out = QCborValue::fromCbor(QByteArrayView(outputs.body).sliced(outputs.begin, outputs.end - outputs.begin).toByteArray());
    if (!out.isArray())
        malformedAnswer();
    return out.toArray();
}

QByteArray RemoteConnection::providerRequestEncoded(const QString &module, const QString &provider,
                                                    const QString &operation, const QCborMap &request)
{
    Outputs outputs = exchange(QCborMap{{T, QStringLiteral("provider")},
                                        {QStringLiteral("module"), module},
                                        {QStringLiteral("provider"), provider},
                                        {QStringLiteral("op"), operation},
                                        {QStringLiteral("request"), request}});
    // The outputs are [answer] (0x81, an array of one item): hand over the answer's bytes as they
    // are; reading them is the caller's.
    if (outputs.end - outputs.begin < 2 || outputs.body[outputs.begin] != char(0x81))
        malformedAnswer();
    const qsizetype begin = outputs.begin + 1;
    QByteArray answer = std::move(outputs.body);
    answer.truncate(outputs.end);
    answer.remove(0, begin);
    return answer;
}

QCborValue RemoteConnection::providerRequest(const QString &module, const QString &provider,
                                             const QString &operation, const QCborMap &request)
{
    QCborParserError error;
    const QCborValue answer = QCborValue::fromCbor(providerRequestEncoded(module, provider, operation, request), &error);
    if (error.error != QCborError::NoError)
        malformedAnswer();
    return answer;
}

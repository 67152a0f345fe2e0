/*
 * Serves one client from the accepted descriptor to the end of its session. start takes over the
 * socket and registers the connection; from then on readyRead drives readFrames, which decodes
 * each frame and passes it to handle. The first message has to be a hello, which opens the
 * session; later ones go to call, batch or provider, and each is answered before the next frame is
 * taken. Errors of a call are sent back as answers, while an AppError that reaches readFrames ends
 * the connection. Once the event loop stops, finish must run on the same thread.
 */
#include "platform/rpc/server/TcpSessionConnection.h"

#include "platform/core/Errors.h"
#include "platform/rpc/server/Authentication.h"
#include "platform/rpc/server/CallDispatcher.h"
#include "platform/rpc/client/KeepAlive.h"
#include "platform/rpc/server/PeerAddress.h"
#include "platform/rpc/server/SessionTable.h"
#include "platform/rpc/client/WireErrors.h"
#include "platform/packet/PacketStream.h"

#include <QCborArray>
#include <QCborStreamWriter>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

namespace {
const QString T = QStringLiteral("t");
const QString Id = QStringLiteral("id");
}

TcpSessionConnection::TcpSessionConnection(const RpcServices &services, qintptr descriptor)
    : m_services(services), m_descriptor(descriptor)
{
    // Until the client is identified only a frame of hello size is accepted; hello raises the
    // limit.
    m_reader.setMaxSize(Frame::MaxHelloSize);
}

TcpSessionConnection::~TcpSessionConnection() = default;

bool TcpSessionConnection::start()
{
    if (m_services.tls.enabled()) {
        // The socket stays local until it owns the descriptor, so a failure here leaves m_socket
        // null, which finish allows for.
        auto ssl = std::make_unique<QSslSocket>();
        if (!ssl->setSocketDescriptor(m_descriptor))
            return false;
        ssl->setLocalCertificate(m_services.tls.certificate);
        ssl->setPrivateKey(m_services.tls.privateKey);
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone); // clients prove who they are with the hello
        ssl->startServerEncryption();
        m_socket = std::move(ssl);
    } else {
        m_socket = std::make_unique<QTcpSocket>();
        if (!m_socket->setSocketDescriptor(m_descriptor))
            return false;
    }
    KeepAlive::enable(m_descriptor);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // each frame is written whole
    // The closer captures this, so the entry must leave the table before this object is destroyed;
    // finish sees to that.
    m_connectionId = m_services.sessions.addConnection(m_socket->peerAddress(), m_socket->peerPort(),
                                                       [this] { requestClose(); });
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &TcpSessionConnection::readFrames);
    // Ending the thread's event loop is what leads to finish: SessionThread::run calls it as soon
    // as exec returns.
    connect(m_socket.get(), &QTcpSocket::disconnected, this, [] { QThread::currentThread()->quit(); });
    // The time runs from the takeover of the socket, so under TLS it covers the handshake as well
    // as the hello. A client that identified itself in time has m_session set, and the timer then
    // does nothing.
    QTimer::singleShot(m_services.helloTimeoutMs, this, [this] {
        if (!m_session) {
            m_services.sessions.trace(QStringLiteral("Conexão %1 encerrada: sem identificação no prazo").arg(m_connectionId));
            m_socket->abort();
            QThread::currentThread()->quit();
        }
    });
    return true;
}

void TcpSessionConnection::requestClose()
{
    // The table calls this from other threads and with its mutex held. Queuing moves the
    // disconnect to the socket's own thread and lets the caller return at once.
    QMetaObject::invokeMethod(this, [this] { m_socket->disconnectFromHost(); }, Qt::QueuedConnection);
}

void TcpSessionConnection::finish()
{
    // The session goes first, while its connection is still listed, so sessionClosed is emitted
    // before connectionClosed. After a failed start there is neither session nor id, and both
    // steps are skipped.
    if (m_session) {
        m_services.sessions.close(m_session);
        m_session.reset();
    }
    // Removal waits for the table's mutex, under which closers run, so once it returns no closer
    // can still be using this object.
    if (m_connectionId)
        m_services.sessions.removeConnection(m_connectionId);
    m_connectionId = 0;
    if (m_socket)
        m_socket->abort();
}

void TcpSessionConnection::readFrames()
{
    m_nextRequest.ended();
    m_reader.readFrom(*m_socket);
    try {
        // One readyRead can bring several frames, so they are taken until none is left.
        while (auto body = m_reader.nextBody()) {
            QCborParserError error;
            const QCborValue message = QCborValue::fromCbor(*body, &error);
            if (error.error != QCborError::NoError || !message.isMap()) {
                refuseMalformed();
            } else {
                handle(message.toMap());
            }
            // A refused hello or a lost peer leaves the connected state; frames already read after
            // that point are not run.
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                return;
        }
    } catch (const AppError &e) {
        // Reached by errors that leave no way to go on, such as an unknown kind of message or
        // anything but a hello at the start. The client gets no error answer, only the disconnect.
        m_services.sessions.trace(QStringLiteral("Conexão %1 encerrada: %2").arg(m_connectionId).arg(e.message()));
        m_socket->disconnectFromHost();
        return;
    }
    // The event loop finds the next request at once when it came while the socket was polled.
    if (m_session && m_socket->bytesAvailable() == 0)
        m_nextRequest.poll(int(m_socket->socketDescriptor()));
}

void TcpSessionConnection::refuseMalformed()
{
    // The frame is used up, so the connection can go on; before the hello it cannot.
    if (!m_session)
        throw AppError(QStringLiteral("Mensagem recebida em formato inválido."));
    // The id is null because a body that could not be decoded gives no request to answer to.
    send(QCborMap{{T, QStringLiteral("error")}, {Id, QCborValue(QCborValue::Null)},
                  {QStringLiteral("message"), QStringLiteral("Mensagem recebida em formato inválido.")},
                  {QStringLiteral("abort"), false}});
}

void TcpSessionConnection::send(const QCborMap &message)
{
    Frame::write(*m_socket, QCborValue(message).toCbor());
}

void TcpSessionConnection::handle(const QCborMap &message)
{
    const QString kind = message.value(T).toString();
    // A second hello does not get this far: once a session exists, that kind is unknown and ends
    // the connection.
    if (!m_session) {
        if (kind == QLatin1String("hello"))
            hello(message);
        else
            throw AppError(QStringLiteral("Mensagem recebida antes da identificação."));
        return;
    }
    if (kind == QLatin1String("call"))
        call(message);
    else if (kind == QLatin1String("batch"))
        batch(message);
    else if (kind == QLatin1String("provider"))
        provider(message);
    else
        throw AppError(QStringLiteral("Mensagem desconhecida: %1").arg(kind));
}

void TcpSessionConnection::hello(const QCborMap &message)
{
    Credentials credentials{QStringLiteral("tcp"), message.value(QStringLiteral("user")).toString(),
                            message.value(QStringLiteral("password")).toString(), samePeer(m_socket->peerAddress())};
    if (!m_services.authenticator.authenticate(credentials)) {
        m_services.sessions.trace(QStringLiteral("Autenticação recusada para %1").arg(credentials.userName));
        send(QCborMap{{T, QStringLiteral("denied")},
                      {QStringLiteral("message"), QStringLiteral("Usuário ou senha inválidos.")}});
        // Bytes still waiting are written before the socket closes, so the client can read the
        // denial. m_session stays null.
        m_socket->disconnectFromHost();
        return;
    }
    // The session is opened and bound to the connection before the authenticator hears of it, and
    // the welcome goes last, so a client that has its answer finds everything in place.
    m_session = m_services.sessions.open(Session::Transport::Tcp, UserName::parse(credentials.userName));
    m_services.sessions.bindConnection(m_connectionId, *m_session);
    m_services.authenticator.sessionOpened(*m_session, credentials);
    // The configured limit can lower the protocol's maximum but not exceed it.
    m_reader.setMaxSize(std::min(m_services.maxFrameBytes, Frame::MaxSize));
    send(QCborMap{{T, QStringLiteral("welcome")},
                  {QStringLiteral("session"), m_session->name()},
                  {Id, m_session->identity()}});
}

void TcpSessionConnection::call(const QCborMap &message)
{
    // Sent back just as it came, so the client can match the answer to its request.
    const QCborValue id = message.value(Id);
    try {
        const QCborArray out = m_services.dispatcher.call(*m_session, message.value(QStringLiteral("m")).toString(),
                                                          message.value(QStringLiteral("p")).toArray());
        // Comes before the answer, so an error in the deferred work is reported as the error of
        // this call instead of following an "ok".
        m_services.dispatcher.finishRequest(*m_session);
        send(QCborMap{{T, QStringLiteral("ok")}, {Id, id}, {QStringLiteral("out"), out}});
    } catch (...) {
        // Taken before finishAfterError, whose own failure is swallowed, so the client is told the
        // first error.
        const WireError error = WireError::fromCurrentException();
        finishAfterError();
        send(QCborMap{{T, QStringLiteral("error")}, {Id, id},
                      {QStringLiteral("message"), error.message}, {QStringLiteral("abort"), error.abort}});
    }
}

void TcpSessionConnection::finishAfterError()
{
    // The calls that ran keep what they left complete; the request's own error is the one told.
    try {
        m_services.dispatcher.finishRequest(*m_session);
    } catch (...) {
    }
}

void TcpSessionConnection::batch(const QCborMap &message)
{
    // The calls in order; the first that fails ends the batch with its own error and the position
    // of that call, the rest are not run. The answer's outputs are the last call's.
    const QCborValue id = message.value(Id);
    const QCborArray calls = message.value(QStringLiteral("calls")).toArray();
    QCborArray out;
    // Position of the running call, declared outside the try so that the handler can report it.
    // With three calls and the second failing, the answer carries "call": 1 and the third is not
    // run; an empty batch reports 0.
    qsizetype at = 0;
    try {
        if (calls.isEmpty())
            throw AppError(QStringLiteral("Lote de chamadas vazio."));
        for (; at < calls.size(); ++at) {
            const QCborMap one = calls.at(at).toMap();
            out = m_services.dispatcher.call(*m_session, one.value(QStringLiteral("m")).toString(),
                                             one.value(QStringLiteral("p")).toArray());
        }
        // What the run of calls left is part of the last one.
        at = calls.size() - 1;
        // The loop left the position one past the end; after three calls it was set back from 3 to
        // 2, so a failure here points at the last call.
        m_services.dispatcher.finishRequest(*m_session);
    } catch (...) {
        const WireError error = WireError::fromCurrentException();
        finishAfterError();
        send(QCborMap{{T, QStringLiteral("error")}, {Id, id}, {QStringLiteral("call"), at},
                      {QStringLiteral("message"), error.message}, {QStringLiteral("abort"), error.abort}});
        return;
    }
    send(QCborMap{{T, QStringLiteral("ok")}, {Id, id}, {QStringLiteral("out"), out}});
}

void TcpSessionConnection::provider(const QCborMap &message)
{
    const QCborValue id = message.value(Id);
    QByteArray answer;
    try {
        answer = m_services.dispatcher.providerRequest(
            *m_session, message.value(QStringLiteral("module")).toString(),
            message.value(QStringLiteral("provider")).toString(), message.value(QStringLiteral("op")).toString(),
            message.value(QStringLiteral("request")).toMap());
    } catch (...) {
        const WireError error = WireError::fromCurrentException();
        send(QCborMap{{T, QStringLiteral("error")}, {Id, id},
                      {QStringLiteral("message"), error.message}, {QStringLiteral("abort"), error.abort}});
        return;
    }
    // {"t":"ok","id":id,"out":[answer]} with the answer's bytes as the provider wrote them.
    QByteArray head;
    // The answer is already encoded, so it is not decoded just to be put in a map. The head
    // announces three pairs, and the code below must write exactly three keys: t, id and out, the
    // last with an array of one element that the answer's bytes complete.
    PacketStream::appendMapHead(head, 3);
    {
        // The appender's scope ends before appendArrayHead adds to the same buffer, which keeps
        // the bytes in order.
        CborAppender appender(head);
        QCborStreamWriter &writer = appender.writer();
        writer.append(T);
        writer.append(QStringLiteral("ok"));
        writer.append(Id);
        id.toCbor(writer);
        writer.append(QStringLiteral("out"));
    }
    PacketStream::appendArrayHead(head, 1);
    Frame::write(*m_socket, head, answer);
}

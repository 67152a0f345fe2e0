/*
 * Sends calls and provider requests over one socket and pairs the answers with them. Each request
 * takes an id from m_nextId, is written as a frame and joins m_unanswered; answerTo then has
 * bodyOf fetch its frame and Outputs::read check the envelope, leaving the outputs encoded for
 * call() or providerAnswer. Posted calls gather in m_waitingCalls while a Batch is open and leave
 * ahead of the next request. open() must have succeeded before anything is sent, and close() or
 * lost() empties all the queues.
 */
#include "platform/rpc/client/RemoteConnection.h"

#include "platform/core/Errors.h"
#include "platform/packet/PacketStream.h"
#include "platform/rpc/client/KeepAlive.h"
#include "platform/rpc/client/RemoteError.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QSslConfiguration>
#include <QSslSocket>
#include <algorithm>

namespace {

const QString T = QStringLiteral("t");
const QString Id = QStringLiteral("id");

// Holds names only, no inputs. Whatever is not a call is described as a provider request, so a new
// kind of request needs its own branch.
QString requestLine(const QCborMap &request)
{
    if (request.value(T).toString() == QLatin1String("call"))
        return QStringLiteral("chamada ") + request.value(QStringLiteral("m")).toString();
    return QStringLiteral("provedor %1.%2 %3")
        .arg(request.value(QStringLiteral("module")).toString(), request.value(QStringLiteral("provider")).toString(),
             request.value(QStringLiteral("op")).toString());
}

// Leaves the socket alone: the frame was taken whole, so the next one still starts at the right
// byte.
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
    // Range of the encoded "out" value within body, end being one past its last byte. Both stay -1
    // when the answer carries no outputs, which answerTo tests for.
    qsizetype begin = -1;
    qsizetype end = -1;

    static Outputs read(QByteArray body, qint64 expectedId, QString &kind, QString &message, bool &abort, qint64 &failedCall);
};

// Walks the answer's map once, taking the keys in whatever order they come. A key that is absent
// leaves its reference parameter untouched, so the caller must set the defaults first.
RemoteConnection::Outputs RemoteConnection::Outputs::read(QByteArray body, qint64 expectedId, QString &kind,
                                                          QString &message, bool &abort, qint64 &failedCall)
{
    Outputs outputs;
    QCborStreamReader reader(body);
    if (!reader.isMap())
        malformedAnswer();
    const bool lengthKnown = reader.isLengthKnown();
    // Counts the pair being read as well: in a map of t, id and out it is 3 at t, 2 at id and 1 at
    // out, which marks out as the last pair.
    quint64 pairsLeft = lengthKnown ? reader.length() : 0;
    if (!reader.enterContainer())
        malformedAnswer();
    // Real ids start at 1, so an answer without an id, or with one that is not an integer, fails
    // the comparison at the end.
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
        } else if (*key == QLatin1String("call")) {
            failedCall = itemAt(reader).toInteger(-1);
        } else if (*key == QLatin1String("out")) {
            outputs.begin = reader.currentOffset();
            if (lengthKnown && pairsLeft == 1) { // the server puts the outputs last: no need to walk them
                outputs.end = body.size();
                break;
            }
            // Outputs followed by other pairs, or in a map of unknown length, have to be skipped
            // over to learn where they end.
            if (!reader.next())
                malformedAnswer();
            outputs.end = reader.currentOffset();
        } else if (!reader.next()) {
            // A readable value under an unknown key is passed over; only one that cannot be
            // skipped ends up here.
            malformedAnswer();
        }
        if (lengthKnown)
            --pairsLeft;
    }
    // bodyOf pairs frames with requests by position alone; comparing the id here catches a pairing
    // that has gone wrong.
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
    // The session id is 0 until the welcome arrives, so a socket that is connected but still
    // waiting for it does not count as open.
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState && m_sessionId != 0;
}

void RemoteConnection::open(const Options &options)
{
    close();
    // Bytes left from the former connection would otherwise be taken for the start of the new
    // one's first frame.
    m_reader = Frame::Reader();
    if (options.tls) {
        auto ssl = std::make_unique<QSslSocket>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        // The given certificates replace the default authorities; they are not added to them.
        if (!options.trustedCertificates.isEmpty())
            config.setCaCertificates(options.trustedCertificates);
        // A certificate that fails verification ends the handshake, so waitForEncrypted gives
        // false and the hello with the password is not written.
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
            // Copied before the reset, which destroys the socket that holds the text.
            const QString reason = m_socket->errorString();
            m_socket.reset();
            throw ConnectionError(QStringLiteral("Não foi possível conectar ao servidor %1:%2: %3")
                                      .arg(options.host).arg(options.port).arg(reason));
        }
    }
    KeepAlive::enable(m_socket->socketDescriptor());
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // each frame is written whole
    // The hello has no id and does not join m_unanswered: its answer is simply the first frame to
    // arrive, awaited with the connect timeout.
    Frame::write(*m_socket, QCborValue(QCborMap{{T, QStringLiteral("hello")},
                                                {QStringLiteral("user"), options.userName},
                                                {QStringLiteral("password"), options.password},
                                                {QStringLiteral("client"), options.clientName}})
                                .toCbor());
    // Bytes that are not a CBOR map become an empty map here, which has no "welcome" and so ends
    // as a refusal with the default text.
    const QCborMap answer = QCborValue::fromCbor(receive(options.connectTimeoutMs)).toMap();
    if (answer.value(T).toString() != QLatin1String("welcome")) {
        const QString message = answer.value(QStringLiteral("message")).toString();
        close();
        throw AppError(message.isEmpty() ? QStringLiteral("O servidor recusou a conexão.") : message);
    }
    m_sessionId = int(answer.value(Id).toInteger());
    m_sessionName = answer.value(QStringLiteral("session")).toString();
    // Connected only after the welcome: until then a drop is reported by receive through lost(),
    // not by socketDropped as well.
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &RemoteConnection::socketDropped);
}

void RemoteConnection::close()
{
    if (!m_socket)
        return;
    // The flag and the removed signal link both keep a wanted close from being announced as
    // connectionLost().
    m_closing = true;
    m_socket->disconnect(this);
    m_socket->disconnectFromHost();
    // Gives bytes still queued up to a second to go out before the socket is destroyed.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(1000);
    m_socket.reset();
    m_sessionId = 0;
    m_sessionName.clear();
    m_closing = false;
    dropWaiting();
    forgetUnanswered();
}

void RemoteConnection::socketDropped()
{
    // Only announces the drop. isOpen() is already false through the socket's state; the socket
    // and the queues stay until close() or lost() clears them.
    if (!m_closing)
        emit connectionLost();
}

// Does not return. The session and queues are cleared before the signal, so a slot that asks
// isOpen() gets false.
void RemoteConnection::lost(const QString &reason)
{
    if (m_socket) {
        // abort() on a connected socket emits disconnected; unhooked first, it cannot reach
        // socketDropped and announce the loss again.
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket.reset();
    }
    m_sessionId = 0;
    m_sessionName.clear();
    dropWaiting(); // the session, and the transaction they belonged to, are gone
    forgetUnanswered();
    emit connectionLost();
    throw ConnectionError(QStringLiteral("A conexão com o servidor foi perdida: %1").arg(reason));
}

// Tries the buffer first, since one read may have brought several frames, then the socket, and
// waits only when neither has enough. The timeout applies to each wait, not to the whole frame; -1
// waits without limit.
QByteArray RemoteConnection::receive(int timeoutMs)
{
    for (;;) {
        try {
            if (auto body = m_reader.nextBody())
                return std::move(*body);
        } catch (const AppError &e) {
            // After a refused length there is no telling where the next frame starts, so the whole
            // connection is given up.
            lost(e.message());
        }
        // waitForReadyRead waits for new data, so bytes the socket already holds must be taken
        // before waiting.
        if (m_socket->bytesAvailable() > 0) {
            m_reader.readFrom(*m_socket);
            continue;
        }
        m_answerPoll.poll(int(m_socket->socketDescriptor()));
        const bool arrived = m_socket->waitForReadyRead(timeoutMs);
        m_answerPoll.ended();
        if (!arrived)
            lost(m_socket->state() == QAbstractSocket::ConnectedState ? QStringLiteral("o servidor não respondeu")
                                                                      : m_socket->errorString());
    }
}

RemoteConnection::Outputs RemoteConnection::exchange(QCborMap request)
{
    return answerTo(send(std::move(request)));
}

qint64 RemoteConnection::send(QCborMap request)
{
    if (!isOpen())
        throw ConnectionError(QStringLiteral("Não há conexão com o servidor."));
    const qint64 id = m_nextId++;
    request.insert(Id, id);
    sendEncoded(id, QCborValue(request).toCbor(), m_trace ? requestLine(request) : QString());
    return id;
}

// The id must already be encoded in body, because the server's answer is checked against it.
RemoteConnection::Outputs RemoteConnection::exchangeEncoded(qint64 id, const QByteArray &body, const QString &line)
{
    sendEncoded(id, body, line);
    return answerTo(id);
}

void RemoteConnection::sendEncoded(qint64 id, const QByteArray &body, const QString &line)
{
    if (m_trace)
        m_trace(QStringLiteral(">> %1: %2").arg(id).arg(line));
    Frame::write(*m_socket, body);
    // Must follow the order of writing: bodyOf gives the next frame that arrives to the id at the
    // front.
    m_unanswered.push_back(id);
}

// m_nextId keeps counting across connections, so an Ahead left from a former one holds an id that
// is not used again, and bodyOf refuses it.
void RemoteConnection::forgetUnanswered()
{
    m_unanswered.clear();
    m_early.clear();
    m_dropped.clear();
}

// The server answers a session's requests one at a time in the order sent: the frames before this
// request's answer are the answers of those sent before it.
QByteArray RemoteConnection::bodyOf(qint64 id)
{
    if (const auto early = m_early.find(id); early != m_early.end()) {
        QByteArray body = std::move(*early);
        m_early.erase(early);
        return body;
    }
    if (std::find(m_unanswered.begin(), m_unanswered.end(), id) == m_unanswered.end()) // sent on a connection since lost
        throw ConnectionError(QStringLiteral("Não há conexão com o servidor."));
    for (;;) {
        // A call may run as long as the server's work takes; keep-alive notices a dead peer.
        QByteArray body = receive(-1);
        // With 5, 6 and 7 unanswered and 7 asked for, the first two frames are kept under 5 and 6,
        // or thrown away if dropped, and the third is returned. The queue cannot run empty before
        // that, since id was found in it.
        const qint64 answered = m_unanswered.front();
        m_unanswered.pop_front();
        if (answered == id)
            return body;
        if (!m_dropped.remove(answered))
            m_early.insert(answered, std::move(body));
    }
}

RemoteConnection::Outputs RemoteConnection::answerTo(qint64 id)
{
    // A malformed answer fails its own request only.
    QString kind;
    QString message;
    bool abort = false;
    qint64 failedCall = -1;
    Outputs outputs = Outputs::read(bodyOf(id), id, kind, message, abort, failedCall);
    if (m_trace) {
        QString end = kind;
        // failedCall counts from 0 and is shown from 1, so 0 reads as call 1 of the batch; -1
        // means the error names no call.
        if (kind == QLatin1String("error"))
            end = failedCall >= 0 ? QStringLiteral("erro na chamada %1 do lote: %2").arg(failedCall + 1).arg(message)
                                  : QStringLiteral("erro: ") + message;
        m_trace(QStringLiteral("<< %1: %2").arg(id).arg(end));
    }
    // An "ok" without outputs falls through to the malformed-answer error, so callers can rely on
    // begin being set.
    if (kind == QLatin1String("ok") && outputs.begin >= 0)
        return outputs;
    if (kind == QLatin1String("error")) {
        if (abort)
            throw SilentAbort();
        throw RemoteError(message);
    }
    malformedAnswer();
}

// An empty method means no call of its own: the waiting calls go alone. sendWaiting checks that
// some are waiting, so an empty method does not reach the plain call below.
RemoteConnection::Outputs RemoteConnection::callEncoded(const QString &method, const QCborArray &inputs)
{
    if (!isOpen())
        throw ConnectionError(QStringLiteral("Não há conexão com o servidor."));
    if (m_waiting == 0)
        return exchange(QCborMap{{T, QStringLiteral("call")}, {QStringLiteral("m"), method}, {QStringLiteral("p"), inputs}});
    // {"t":"batch","id":id,"calls":[waiting..., this call]}: the answer's outputs are this call's.
    QByteArray calls = std::exchange(m_waitingCalls, {});
    // Bytes and count are taken out before sending, so a batch that fails is not sent again with
    // the next request.
    const int count = std::exchange(m_waiting, 0);
    if (!method.isEmpty())
        calls += QCborValue(QCborMap{{QStringLiteral("m"), method}, {QStringLiteral("p"), inputs}}).toCbor();
    const qint64 id = m_nextId++;
    QByteArray body;
    // Promises three pairs, t, id and calls; adding a key below means raising this number.
    PacketStream::appendMapHead(body, 3);
    {
        CborAppender appender(body);
        QCborStreamWriter &writer = appender.writer();
        writer.append(T);
        writer.append(QStringLiteral("batch"));
        writer.append(Id);
        writer.append(id);
        writer.append(QStringLiteral("calls"));
    }
    // The maps encoded earlier become the array's items just by following its head, so the count
    // must be exact: 4 waiting calls and this one give 5, a flush of the same 4 gives 4.
    PacketStream::appendArrayHead(body, quint64(count + (method.isEmpty() ? 0 : 1)));
    body += calls;
    QString line;
    if (m_trace)
        line = QStringLiteral("lote de %1 chamadas%2").arg(count + (method.isEmpty() ? 0 : 1))
                   .arg(method.isEmpty() ? QString() : QStringLiteral(", a última ") + method);
    return exchangeEncoded(id, body, line);
}

void RemoteConnection::post(const QString &method, const QCborArray &inputs)
{
    if (m_batchDepth == 0) {
        // Outside a batch the call's error is thrown here; inside one it surfaces later, from
        // whichever request carries the call.
        call(method, inputs);
        return;
    }
    if (!isOpen())
        throw ConnectionError(QStringLiteral("Não há conexão com o servidor."));
    m_waitingCalls += QCborValue(QCborMap{{QStringLiteral("m"), method}, {QStringLiteral("p"), inputs}}).toCbor();
    ++m_waiting;
    // Well below any frame limit a server is given, and large enough that the request's own cost
    // is spread over hundreds of calls.
    constexpr qsizetype MaxWaitingBytes = 256 * 1024;
    // Checked after adding, so a batch may pass the limit by its last call: 262,000 bytes plus 300
    // make 262,300, over 262,144, and are sent. That send blocks for the answer and may throw an
    // earlier call's error.
    if (m_waitingCalls.size() >= MaxWaitingBytes)
        sendWaiting();
}

void RemoteConnection::sendWaiting()
{
    if (m_waiting > 0)
        callEncoded(QString(), {});
}

RemoteConnection::Batch::Batch(RemoteConnection &connection) : m_connection(connection)
{
    ++m_connection.m_batchDepth;
}

// Sending could throw, which a destructor must not do, so the outermost scope drops what is left.
// An inner scope leaves the calls waiting. The connection is held by reference and must outlive
// the scope.
RemoteConnection::Batch::~Batch()
{
    if (--m_connection.m_batchDepth == 0)
        m_connection.dropWaiting();
}

// Bytes and count must change together, as callEncoded writes the count in front of those bytes.
void RemoteConnection::dropWaiting()
{
    m_waitingCalls.clear();
    m_waiting = 0;
}

void RemoteConnection::Batch::send()
{
    m_connection.sendWaiting();
}

QCborArray RemoteConnection::call(const QString &method, const QCborArray &inputs)
{
    const Outputs outputs = callEncoded(method, inputs);
    const QCborValue out = QCborValue::fromCbor(QByteArrayView(outputs.body).sliced(outputs.begin, outputs.end - outputs.begin).toByteArray());
    if (!out.isArray())
        malformedAnswer();
    return out.toArray();
}

QByteArray RemoteConnection::providerRequestEncoded(const QString &module, const QString &provider,
                                                    const QString &operation, const QCborMap &request)
{
    return providerAnswer(exchange(providerMessage(module, provider, operation, request)));
}

QCborMap RemoteConnection::providerMessage(const QString &module, const QString &provider, const QString &operation,
                                           const QCborMap &request)
{
    // The batch is sent and answered before the provider message goes out; if one of its calls
    // fails, the error is thrown here and the provider request is not sent.
    sendWaiting(); // what a provider reads or applies may depend on the calls posted before it
    return QCborMap{{T, QStringLiteral("provider")},
                    {QStringLiteral("module"), module},
                    {QStringLiteral("provider"), provider},
                    {QStringLiteral("op"), operation},
                    {QStringLiteral("request"), request}};
}

QByteArray RemoteConnection::providerAnswer(Outputs outputs)
{
    // The outputs are [answer] (0x81, an array of one item): hand over the answer's bytes as they
    // are; reading them is the caller's.
    if (outputs.end - outputs.begin < 2 || outputs.body[outputs.begin] != char(0x81))
        malformedAnswer();
    const qsizetype begin = outputs.begin + 1;
    QByteArray answer = std::move(outputs.body);
    // Cut the tail first, while end still counts from the start of the body. With outputs from 40
    // to 100, begin is 41: truncating to 100 and removing 41 leaves the 59 bytes of the answer.
    answer.truncate(outputs.end);
    answer.remove(0, begin);
    return answer;
}

std::unique_ptr<RemoteConnection::Ahead> RemoteConnection::providerRequestAhead(const QString &module, const QString &provider,
                                                                               const QString &operation, const QCborMap &request)
{
    // Ahead's constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    return std::unique_ptr<Ahead>(new Ahead(*this, send(providerMessage(module, provider, operation, request))));
}

QByteArray RemoteConnection::Ahead::answer()
{
    if (m_read || !m_connection)
        throw ConnectionError(QStringLiteral("Não há conexão com o servidor."));
    // Set before reading, so a request that fails is used up too, and the destructor leaves its id
    // alone.
    m_read = true;
    return providerAnswer(m_connection->answerTo(m_id));
}

RemoteConnection::Ahead::~Ahead()
{
    if (m_read || !m_connection)
        return;
    RemoteConnection &c = *m_connection;
    // An answer already here is discarded; one still to come is marked for bodyOf to discard. An
    // id in neither place went with a lost connection, and marking it would leave an entry that no
    // frame removes.
    if (!c.m_early.remove(m_id) && std::find(c.m_unanswered.begin(), c.m_unanswered.end(), m_id) != c.m_unanswered.end())
        c.m_dropped.insert(m_id);
}

QCborValue RemoteConnection::providerRequest(const QString &module, const QString &provider,
                                             const QString &operation, const QCborMap &request)
{
    // The provider's bytes are decoded only here, so damage inside them shows up now and not when
    // the envelope was read.
    QCborParserError error;
    const QCborValue answer = QCborValue::fromCbor(providerRequestEncoded(module, provider, operation, request), &error);
    if (error.error != QCborError::NoError)
        malformedAnswer();
    return answer;
}

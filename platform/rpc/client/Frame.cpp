#include "platform/rpc/client/Frame.h"

#include "platform/core/Errors.h"

#include <QCborValue>
#include <QSslSocket>
#include <QtEndian>
#include <cerrno>
#include <sys/socket.h>
#include <sys/uio.h>

namespace Frame {

QByteArray encode(const QCborMap &message)
{
    const QByteArray body = QCborValue(message).toCbor();
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    frame.append(body);
    return frame;
}

namespace {

// The descriptor a frame may go to straight: a plain TCP socket, connected, with nothing waiting in
// its own buffer (bytes must keep their order); -1 otherwise.
int directDescriptor(QIODevice &device)
{
    auto *socket = qobject_cast<QAbstractSocket *>(&device);
    if (!socket || socket->socketType() != QAbstractSocket::TcpSocket || socket->state() != QAbstractSocket::ConnectedState
        || socket->bytesToWrite() > 0)
        return -1;
    if (const auto *ssl = qobject_cast<QSslSocket *>(socket); ssl && ssl->mode() != QSslSocket::UnencryptedMode)
        return -1;
    return int(socket->socketDescriptor());
}

// As much of the pieces as the socket takes now, in one system call; what it could not take (a full
// buffer, a fault) is left to the socket's own writing.
qsizetype sendNow(int descriptor, const QList<QByteArrayView> &pieces)
{
    iovec parts[3];
    int count = 0;
    for (const QByteArrayView piece : pieces)
        if (!piece.isEmpty())
            parts[count++] = {const_cast<char *>(piece.data()), size_t(piece.size())};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = size_t(count);
    ssize_t sent;
    do
        sent = ::sendmsg(descriptor, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (sent < 0 && errno == EINTR);
    return sent > 0 ? qsizetype(sent) : 0;
}

} // namespace

void write(QIODevice &device, const QByteArray &bodyStart, const QByteArray &bodyEnd)
{
    char length[4];
    qToBigEndian(quint32(bodyStart.size() + bodyEnd.size()), length);
    const QList<QByteArrayView> pieces{QByteArrayView(length, 4), bodyStart, bodyEnd};
    // A plain socket gets the frame at once: queued in the socket, it would wait for the event loop
    // to notice the socket writable (a poll and two wake-ups per call more).
    const int descriptor = directDescriptor(device);
    qsizetype skip = descriptor >= 0 ? sendNow(descriptor, pieces) : 0;
    for (const QByteArrayView piece : pieces) {
        if (skip >= piece.size()) {
            skip -= piece.size();
            continue;
        }
        device.write(piece.data() + skip, piece.size() - skip);
        skip = 0;
    }
}

void Reader::readFrom(QIODevice &device)
{
    const qint64 available = device.bytesAvailable();
    if (available <= 0)
        return;
    // Once a large frame's length is known, room for all of it at once instead of growing.
    if (m_buffer.size() - m_offset >= 4) {
        const quint32 size = qFromBigEndian<quint32>(m_buffer.constData() + m_offset);
        if (size <= m_maxSize && m_offset + 4 + qsizetype(size) > m_buffer.capacity())
            m_buffer.reserve(m_offset + 4 + qsizetype(size));
    }
    const qsizetype at = m_buffer.size();
    m_buffer.resize(at + available);
    const qint64 read = device.read(m_buffer.data() + at, available);
    m_buffer.resize(at + std::max<qint64>(read, 0));
}

std::optional<QByteArray> Reader::nextBody()
{
    const qsizetype available = m_buffer.size() - m_offset;
    if (available < 4)
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(m_buffer.constData() + m_offset);
    if (size > m_maxSize)
        throw AppError(QStringLiteral("Mensagem recebida maior que o permitido (%1 bytes).").arg(size));
    if (available < 4 + qsizetype(size))
        return std::nullopt;
    QByteArray body;
    if (m_offset == 0 && m_buffer.size() == 4 + qsizetype(size)) {
        // The usual case for a large answer: the buffer is the frame, so hand it over.
        body = std::move(m_buffer);
        body.remove(0, 4);
        m_buffer = QByteArray();
        return body;
    }
    body = m_buffer.mid(m_offset + 4, size);
    m_offset += 4 + size;
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    } else if (m_offset > 64 * 1024) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    return body;
}

std::optional<QCborMap> Reader::next()
{
    const std::optional<QByteArray> body = nextBody();
    if (!body)
        return std::nullopt;
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(*body, &error);
    if (error.error != QCborError::NoError || !value.isMap())
        throw AppError(QStringLiteral("Mensagem recebida em formato inválido."));
    return value.toMap();
}

} // namespace Frame

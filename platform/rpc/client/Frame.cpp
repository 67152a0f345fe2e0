#include "platform/rpc/client/Frame.h"

#include "platform/core/Errors.h"

#include <QCborValue>
#include <QtEndian>

namespace Frame {

QByteArray encode(const QCborMap &message)
{
    const QByteArray body = QCborValue(message).toCbor();
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    frame.append(body);
    return frame;
}

void write(QIODevice &device, const QByteArray &bodyStart, const QByteArray &bodyEnd)
{
    char length[4];
    qToBigEndian(quint32(bodyStart.size() + bodyEnd.size()), length);
    device.write(length, 4);
    device.write(bodyStart);
    if (!bodyEnd.isEmpty())
        device.write(bodyEnd);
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

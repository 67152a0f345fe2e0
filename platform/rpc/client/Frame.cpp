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

std::optional<QCborMap> Reader::next()
{
    const qsizetype available = m_buffer.size() - m_offset;
    if (available < 4)
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(m_buffer.constData() + m_offset);
    if (size > m_maxSize)
        throw AppError(QStringLiteral("Mensagem recebida maior que o permitido (%1 bytes).").arg(size));
    if (available < 4 + qsizetype(size))
        return std::nullopt;
    QCborParserError error;
    const QCborValue value =
        QCborValue::fromCbor(QByteArray::fromRawData(m_buffer.constData() + m_offset + 4, size), &error);
    m_offset += 4 + size;
    if (m_offset == m_buffer.size()) {
        m_buffer.clear();
        m_offset = 0;
    } else if (m_offset > 64 * 1024) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    if (error.error != QCborError::NoError || !value.isMap())
        throw AppError(QStringLiteral("Mensagem recebida em formato inválido."));
    return value.toMap();
}

} // namespace Frame

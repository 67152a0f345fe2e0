#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QIODevice>
#include <optional>

// Frames on the TCP wire: a 4-byte big-endian length, then one CBOR map of that many bytes.
namespace Frame {

// Larger frames are refused: a peer that sends one is not speaking our protocol.
constexpr quint32 MaxSize = 256u * 1024u * 1024u;
// Until a connection has said who it is, its frames must be small (a hello is a few hundred bytes).
constexpr quint32 MaxHelloSize = 64u * 1024u;

QByteArray encode(const QCborMap &message);
// Writes one frame whose body is the two parts one after the other (a message's head, then an
// answer already encoded), without joining them first. A plain TCP socket with nothing queued gets
// the frame at once, in one system call; the rest goes through the device's own buffer.
void write(QIODevice &device, const QByteArray &bodyStart, const QByteArray &bodyEnd = {});

// Collects bytes as they arrive and hands out whole messages.
class Reader {
public:
    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    // Takes what the device has straight into the buffer.
    void readFrom(QIODevice &device);
    void setMaxSize(quint32 maxSize) { m_maxSize = maxSize; }
    // The next whole frame's body, or nothing while it is incomplete. Throws AppError on a frame
    // that is too large: the peer is not speaking our protocol.
    std::optional<QByteArray> nextBody();
    // The next whole message, or nothing while it is incomplete. Throws AppError on a frame that
    // is too large or not a CBOR map (the frame is used up either way).
    std::optional<QCborMap> next();

private:
    QByteArray m_buffer;
    qsizetype m_offset = 0;
    quint32 m_maxSize = MaxSize;
};

} // namespace Frame

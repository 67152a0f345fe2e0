/*
 * Checks the framing of messages on a byte stream: four bytes with the body's length, most
 * significant first, then the body, which next() decodes as a CBOR map. The reader is fed pieces
 * of arbitrary size and bad frames directly, and then works over a real local socket that takes
 * less than is written to it.
 */
#include "platform/core/Errors.h"
#include "platform/rpc/client/Frame.h"

#include <QCborValue>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

TEST(FrameTest, MessagesArriveWholeWhateverTheChunks)
{
    QByteArray stream;
    for (int i = 0; i < 3; ++i)
        stream += Frame::encode(QCborMap{{QStringLiteral("id"), i}, {QStringLiteral("x"), QString(1000 * i, 'a')}});
    // Chunks of 1 and 3 bytes split even the four-byte header, and the last size delivers all
    // three messages at once.
    for (int chunk : {1, 3, 7, 1000, int(stream.size())}) {
        Frame::Reader reader;
        QList<qint64> ids;
        for (qsizetype pos = 0; pos < stream.size(); pos += chunk) {
            reader.append(stream.mid(pos, chunk));
            // A loop, because one chunk may complete several messages.
            while (auto message = reader.next())
                ids.append(message->value(QStringLiteral("id")).toInteger());
        }
        EXPECT_EQ(ids, (QList<qint64>{0, 1, 2})) << "chunk " << chunk;
    }
}

TEST(FrameTest, OversizedOrMalformedFramesAreRefused)
{
    Frame::Reader tooLarge;
    QByteArray header(4, 0);
    qToBigEndian(Frame::MaxSize + 1, header.data());
    // Only the header is given: the length alone must be refused, without waiting for a body.
    tooLarge.append(header);
    EXPECT_THROW(tooLarge.next(), AppError);

    Frame::Reader notAMap;
    // A valid length and valid CBOR, but a number where a map is required.
    QByteArray body = QCborValue(42).toCbor();
    QByteArray frame(4, 0);
    qToBigEndian(quint32(body.size()), frame.data());
    notAMap.append(frame + body);
    EXPECT_THROW(notAMap.next(), AppError);
}

// A frame goes straight to the socket while nothing waits in its buffer; what the socket could not
// take, and every frame written after it, waits its turn in the buffer, so frames larger than the
// system's buffers arrive whole and in the order they were written.
TEST(FrameTest, FramesWrittenToASocketArriveWholeAndInOrder)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(sender.waitForConnected(5000));
    ASSERT_TRUE(listener.waitForNewConnection(5000));
    std::unique_ptr<QTcpSocket> receiver(listener.nextPendingConnection());
    // Far smaller than the first body of 3 MB, so that the socket cannot take it in one go.
    sender.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 16 * 1024);

    const QList<QByteArray> bodies{QByteArray(3 * 1024 * 1024, 'a'), QByteArray("b"), QByteArray(512 * 1024, 'c'),
                                   QByteArray(10, 'd')};
    Frame::write(sender, bodies[0]);
    Frame::write(sender, bodies[1]);
    // Two parts that must arrive as one frame; otherwise the number of bodies would not match.
    Frame::write(sender, bodies[2].left(1000), bodies[2].mid(1000));
    Frame::write(sender, bodies[3]);

    Frame::Reader reader;
    QList<QByteArray> received;
    QElapsedTimer clock;
    clock.start();
    // Both ends run in this thread without an event loop, so short waits alternate between sending
    // and receiving. The 20 seconds end the loop if frames never arrive.
    while (received.size() < bodies.size() && clock.elapsed() < 20000) {
        sender.waitForBytesWritten(5);
        if (receiver->waitForReadyRead(5))
            reader.readFrom(*receiver);
        // These bodies are plain bytes and not CBOR maps, hence nextBody() and not next().
        while (auto body = reader.nextBody())
            received.append(*body);
    }
    ASSERT_EQ(received.size(), bodies.size());
    // EXPECT_TRUE keeps megabytes out of the failure message; size and first byte are enough to
    // tell which frame arrived.
    for (qsizetype i = 0; i < bodies.size(); ++i)
        EXPECT_TRUE(received[i] == bodies[i]) << "frame " << i << ": " << received[i].size() << " bytes, "
                                              << received[i].left(1).toStdString();
}

} // namespace

#include "platform/core/Errors.h"
#include "platform/rpc/client/Frame.h"

#include <QCborValue>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

TEST(FrameTest, MessagesArriveWholeWhateverTheChunks)
{
    QByteArray stream;
    for (int i = 0; i < 3; ++i)
        stream += Frame::encode(QCborMap{{QStringLiteral("id"), i}, {QStringLiteral("x"), QString(1000 * i, 'a')}});
    for (int chunk : {1, 3, 7, 1000, int(stream.size())}) {
        Frame::Reader reader;
        QList<qint64> ids;
        for (qsizetype pos = 0; pos < stream.size(); pos += chunk) {
            reader.append(stream.mid(pos, chunk));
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
    tooLarge.append(header);
    EXPECT_THROW(tooLarge.next(), AppError);

    Frame::Reader notAMap;
    QByteArray body = QCborValue(42).toCbor();
    QByteArray frame(4, 0);
    qToBigEndian(quint32(body.size()), frame.data());
    notAMap.append(frame + body);
    EXPECT_THROW(notAMap.next(), AppError);
}

} // namespace

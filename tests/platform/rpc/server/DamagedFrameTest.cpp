// A damaged frame fails its own request only: the server answers it with an error and the
// connection goes on serving the session.
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include "platform/rpc/client/Frame.h"

#include <QCborArray>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Takes the next whole message, reading from the socket until the reader has one. The reader
// carries bytes over between calls, so a connection must keep the same reader for its whole life.
// After 5 s of silence or a closed connection the map comes back empty, and the caller's
// comparison of "t" then fails instead of hanging.
QCborMap readMessage(QTcpSocket &socket, Frame::Reader &reader)
{
    for (;;) {
        if (auto message = reader.next())
            return *message;
        if (!socket.waitForReadyRead(5000))
            return {};
        reader.readFrom(socket);
    }
}

TEST(DamagedFrameTest, TheServerRefusesTheFrameAndKeepsTheSession)
{
    ensureApplication();
    TestServer server(testRegistry());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    Frame::Reader reader;
    socket.write(Frame::encode(QCborMap{{"t", "hello"}, {"user", "acme|maria|PRINCIPAL"}, {"password", TestAccess::Password}}));
    ASSERT_EQ(readMessage(socket, reader).value("t").toString(), "welcome");

    const QByteArray call = QCborValue(QCborMap{{"t", "call"}, {"id", 4}, {"m", "TServidorTeste.Eco"}, {"p", QCborArray{"x"}}}).toCbor();
    // The first payload is the valid call cut in half, the second three CBOR break bytes with
    // nothing open to end. Both are framed like a good message, so the damage lies in the content
    // and the next frame can still be found.
    for (const QByteArray &damaged : {call.left(call.size() / 2), QByteArray("\xff\xff\xff", 3)}) {
        Frame::write(socket, damaged);
        const QCborMap refusal = readMessage(socket, reader);
        EXPECT_EQ(refusal.value("t").toString(), "error");
        EXPECT_EQ(refusal.value("message").toString(), QStringLiteral("Mensagem recebida em formato inválido."));
    }
    // The same call, now whole and on the same socket, must come back with its own id, 4.
    Frame::write(socket, call);
    const QCborMap answer = readMessage(socket, reader);
    EXPECT_EQ(answer.value("t").toString(), "ok");
    EXPECT_EQ(answer.value("id").toInteger(), 4);
    EXPECT_EQ(answer.value("out").toArray().at(0).toString(), "x");
}

TEST(DamagedFrameTest, BeforeTheHelloADamagedFrameEndsTheConnection)
{
    ensureApplication();
    TestServer server(testRegistry());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // 0xa1 opens a map of one pair and 0x61 announces a one-byte text key that never comes.
    Frame::write(socket, QByteArray("\xa1\x61", 2));
    EXPECT_TRUE(socket.waitForDisconnected(5000));
}

} // namespace

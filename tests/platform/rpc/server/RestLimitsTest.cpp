// The REST bridge judges a request by its head before reading its body: refusals come without the
// body, bodies over the limit are refused, deep JSON is refused, idle connections are closed, and the
// server goes on answering others meanwhile.
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

const QByteArray Auth = "Authorization: Basic " + QByteArray("acme|maria|PRINCIPAL:segredo").toBase64() + "\r\n";

class RestLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    static TestServer::Options options()
    {
        TestServer::Options o;
        o.rest.maxBodyBytes = 64 * 1024;
        o.rest.maxJsonDepth = 20;
        o.rest.idleConnectionTimeout = std::chrono::milliseconds(400);
        return o;
    }

    // Sends the bytes and reads one answer: its status line and body (empty on a closed connection).
    static QPair<QByteArray, QByteArray> exchange(QTcpSocket &socket, const QByteArray &bytes)
    {
        socket.write(bytes);
        QByteArray reply;
        for (;;) {
            const qsizetype headEnd = reply.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const qsizetype at = reply.indexOf("Content-Length: ");
                const qsizetype length = reply.mid(at + 16, reply.indexOf("\r\n", at) - at - 16).toLongLong();
                if (reply.size() >= headEnd + 4 + length)
                    return {reply.left(reply.indexOf("\r\n")), reply.mid(headEnd + 4, length)};
            }
            if (!socket.waitForReadyRead(5000))
                return {reply.left(reply.indexOf("\r\n")), {}};
            reply += socket.readAll();
        }
    }

    QTcpSocket &connected(QTcpSocket &socket)
    {
        socket.connectToHost(QHostAddress::LocalHost, server.httpPort());
        EXPECT_TRUE(socket.waitForConnected(5000));
        return socket;
    }

    // Another client is answered at once.
    void othersAreServed()
    {
        HttpTestClient other(QStringLiteral("127.0.0.1"), server.httpPort());
        other.setBasicAuth(QStringLiteral("acme|joao|PRINCIPAL"), TestAccess::Password);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(other.get("/datasnap/rest/TServidorTeste/Eco/ok").body, R"({"result":["ok"]})");
        EXPECT_LT(clock.elapsed(), 2000);
    }

    TestServer server{testRegistry(), options()};
};

TEST_F(RestLimitsTest, ARequestWithoutCredentialsIsRefusedBeforeItsBodyIsRead)
{
    // The body announced is never sent: the refusal cannot have waited for it.
    for (const QByteArray &head : {QByteArray("POST /datasnap/rest/TServidorTeste/Eco HTTP/1.1\r\nContent-Length: 30000\r\n\r\n"),
                                   QByteArray("POST /datasnap/rest/TServidorTeste/Eco HTTP/1.1\r\nContent-Length: 10\r\n"
                                              "Expect: 100-continue\r\n\r\n")}) {
        QTcpSocket socket;
        const auto [status, body] = exchange(connected(socket), head);
        EXPECT_EQ(status, "HTTP/1.1 401 Unauthorized");
        EXPECT_EQ(body, R"({"error":"Usu\u00e1rio ou senha inv\u00e1lidos."})");
        EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000))
            << "a body left unread must not be taken for the next request";
    }
    othersAreServed();
}

TEST_F(RestLimitsTest, BodiesOverTheLimitAreRefusedWithTheJsonShapeAndTheConnectionCloses)
{
    {
        QTcpSocket socket; // announced over the limit, even with good credentials: not read at all
        const auto [status, body] = exchange(connected(socket), "POST /datasnap/rest/TServidorTeste/Eco HTTP/1.1\r\n" + Auth
                                                                     + "Content-Length: 20000000\r\n\r\n");
        EXPECT_EQ(status, "HTTP/1.1 413 Payload Too Large");
        EXPECT_EQ(body, R"({"error":"A requisi\u00e7\u00e3o \u00e9 maior que o permitido."})");
        EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000));
    }
    {
        QTcpSocket socket; // chunked: refused once the chunks pass the limit
        QByteArray request = "POST /datasnap/rest/TServidorTeste/Eco HTTP/1.1\r\n" + Auth + "Transfer-Encoding: chunked\r\n\r\n";
        for (int i = 0; i < 40; ++i)
            request += "1000\r\n" + QByteArray(0x1000, ' ') + "\r\n";
        const auto [status, body] = exchange(connected(socket), request);
        EXPECT_EQ(status, "HTTP/1.1 413 Payload Too Large");
    }
    othersAreServed();
}

TEST_F(RestLimitsTest, DeeplyNestedJsonIsRefusedAndTheServerStaysUp)
{
    HttpTestClient c(QStringLiteral("127.0.0.1"), server.httpPort());
    c.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
    const QByteArray deep = R"({"_parameters":[)" + QByteArray(20000, '[') + QByteArray(20000, ']') + "]}";
    const auto r = c.post("/datasnap/rest/TServidorTeste/Eco", deep);
    EXPECT_EQ(r.status, 500);
    EXPECT_TRUE(r.body.startsWith(R"({"error":"JSON inv\u00e1lido)")) << r.body.constData();
    // Within the depth, nested values still go through.
    const QByteArray fine = R"({"_parameters":[)" + QByteArray(10, '[') + QByteArray(10, ']') + "]}";
    EXPECT_EQ(c.post("/datasnap/rest/TServidorTeste/Eco", fine).body, R"({"result":[)" + QByteArray(10, '[') + QByteArray(10, ']') + "]}");
    othersAreServed();
}

TEST_F(RestLimitsTest, IdleConnectionsAndRequestsLeftHalfwayAreClosed)
{
    QTcpSocket kept;
    const auto [status, body] = exchange(connected(kept), "GET /datasnap/rest/TServidorTeste/Eco/x HTTP/1.1\r\n" + Auth + "\r\n");
    EXPECT_EQ(status, "HTTP/1.1 200 OK");
    EXPECT_TRUE(kept.waitForDisconnected(3000)) << "an idle keep-alive connection is closed";

    QTcpSocket halfway;
    connected(halfway).write("GET /datasnap/rest/TServidorTeste/Eco/x HTTP/1.1\r\n");
    EXPECT_TRUE(halfway.waitForDisconnected(3000)) << "a request that never ends does not hold the connection";
}

// An authenticated body well within the limit arrives while the request is judged: the bridge reads
// all the socket holds, and answers.
TEST(RestBodyTest, ALargeBodyWithinTheLimitIsAnswered)
{
    ensureApplication();
    TestServer server{testRegistry(), TestServer::Options{}};
    HttpTestClient c(QStringLiteral("127.0.0.1"), server.httpPort());
    c.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
    for (const qsizetype tamanho : {qsizetype(400 * 1024), qsizetype(3 * 1024 * 1024)}) {
        const QByteArray texto(tamanho, 'x');
        const auto r = c.post("/datasnap/rest/TServidorTeste/Eco", R"({"_parameters":[")" + texto + R"("]})");
        EXPECT_EQ(r.status, 200) << tamanho;
        EXPECT_EQ(r.body, R"({"result":[")" + texto + R"("]})") << tamanho;
    }
}

} // namespace

// One address cannot take the server for itself: REST sessions and TCP connections are capped per
// address and in all, refused cleanly past the cap, and messages after the hello are held to a size.
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include "platform/core/Errors.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray TooManySessions = R"({"error":"Limite de sess\u00f5es atingido. Tente novamente mais tarde."})";
const QString TooManyConnections = QStringLiteral("Limite de conexões atingido. Tente novamente mais tarde.");

// Looks at the server's list of connections until it has the wanted count, for at most 5 s,
// because the server notices a client's close on its own threads, some time after the call
// returns. A failed ASSERT here leaves this helper but not the test that called it.
void waitForConnections(TestServer &server, int count)
{
    QDeadlineTimer deadline(5000);
    while (server.sessions().connections().size() != count && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_EQ(server.sessions().connections().size(), count);
}

TEST(PeerLimitsTest, RestSessionsFromOneAddressStopAtTheLimitWhileItsSessionsGoOn)
{
    ensureApplication();
    TestServer::Options options;
    options.rest.maxSessionsPerPeer = 3;
    TestServer server(testRegistry(), options);

    HttpTestClient client(QStringLiteral("127.0.0.1"), server.httpPort());
    client.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
    QByteArray first;
    // The client is given no session name, so each request opens a session of its own and three
    // fill the cap. The first name is kept for the end of the test: "dssession=" has 10
    // characters, so mid(10) leaves the bare name.
    for (int i = 0; i < 3; ++i) {
        const auto r = client.get("/datasnap/rest/TServidorTeste/Eco/x");
        ASSERT_EQ(r.status, 200);
        if (first.isEmpty())
            first = r.header("Pragma").mid(10);
    }
    // A fourth request without a session would need a new one. It is refused, and the count below
    // stays at 3.
    const auto refused = client.get("/datasnap/rest/TServidorTeste/Eco/x");
    EXPECT_EQ(refused.status, 500);
    EXPECT_EQ(refused.body, TooManySessions);
    EXPECT_EQ(refused.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(server.restSessionCount(), 3);

    client.setSession(first); // the sessions already open are served as before
    EXPECT_EQ(client.get("/datasnap/rest/TServidorTeste/Eco/ok").body, R"({"result":["ok"]})");
}

TEST(PeerLimitsTest, ASharedPeerIsNotCappedByAddress)
{
    ensureApplication();
    TestServer::Options options;
    options.rest.maxSessionsPerPeer = 3;
    // The address all these clients come from is listed as shared, so ten sessions open although
    // the cap per address is 3.
    options.rest.sharedPeers = {QHostAddress(QStringLiteral("127.0.0.1"))};
    TestServer server(testRegistry(), options);
    for (int i = 0; i < 10; ++i) {
        HttpTestClient client(QStringLiteral("127.0.0.1"), server.httpPort());
        client.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
        EXPECT_EQ(client.get("/datasnap/rest/TServidorTeste/Eco/x").status, 200) << i;
    }
    EXPECT_EQ(server.restSessionCount(), 10);
}

// Runs the same steps once for each cap. The cap under test is 2 and the other 50, so a refusal of
// the third connection can come from just one of them.
TEST(PeerLimitsTest, TcpConnectionsPastEitherCapAreRefusedAndTheirPlaceComesBack)
{
    ensureApplication();
    struct Case {
        const char *what;
        int total;
        int perPeer;
    };
    for (const Case &c : {Case{"in all", 2, 50}, Case{"from one address", 50, 2}}) {
        SCOPED_TRACE(c.what);
        TestServer::Options options;
        options.maxConnections = c.total;
        options.maxConnectionsPerPeer = c.perPeer;
        TestServer server(testRegistry(), options);

        // Both must stay open through the refusal: they are what fills the cap of 2.
        auto a = connectedClient(server);
        auto b = connectedClient(server);
        try {
            // The refusal arrives as an exception from opening the connection. Reaching the next
            // line means the third one was let in.
            connectedClient(server);
            ADD_FAILURE() << "a connection past the cap was accepted";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), TooManyConnections);
        }
        // The refused attempt must not disturb a connection already being served.
        EXPECT_EQ(b->callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("ok")).at(0).toString(), QStringLiteral("ok"));

        a->close();
        waitForConnections(server, 1);
        QDeadlineTimer deadline(5000); // the transport forgets the connection once its thread has ended
        std::unique_ptr<RemoteConnection> again;
        // The place may still be taken for a moment after the session has left the list, so a
        // refusal here is not yet a failure: it is tried again every 20 ms. If 5 s pass without
        // success, the pointer stays null and the ASSERT below stops the test.
        while (!again && !deadline.hasExpired()) {
            try {
                again = connectedClient(server);
            } catch (const AppError &) {
                QThread::msleep(20);
            }
        }
        ASSERT_TRUE(again);
        EXPECT_EQ(again->callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("ok")).at(0).toString(), QStringLiteral("ok"));
    }
}

TEST(PeerLimitsTest, MessagesAfterTheHelloAreHeldToTheirLimit)
{
    ensureApplication();
    TestServer::Options options;
    // 64 * 1024 is 65536 bytes: the 30000 characters sent first fit with room for the rest of the
    // message, while 70000 pass the limit by themselves.
    options.maxFrameBytes = 64 * 1024;
    TestServer server(testRegistry(), options);

    auto c = connectedClient(server);
    const QString fits(30000, QLatin1Char('x'));
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorTeste.Eco"), fits).at(0).toString().size(), fits.size());
    EXPECT_THROW(c->callWith(QStringLiteral("TServidorTeste.Eco"), QString(70000, QLatin1Char('x'))), AppError);
    // The message over the limit costs the sender its connection, not just the call, so the count
    // falls to 0 and a new client is needed to go on.
    waitForConnections(server, 0);

    auto other = connectedClient(server); // the server goes on
    EXPECT_EQ(other->callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("ok")).at(0).toString(), QStringLiteral("ok"));
}

} // namespace

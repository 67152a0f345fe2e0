/*
 * Checks which clients get through to a server that uses TLS, on both its RPC port and its HTTP
 * port. Two certificates are made once for the suite; the server always presents the first, and
 * the tests vary what the client trusts or whether it encrypts at all.
 */
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TlsTest : public ::testing::Test {
protected:
    // Runs before the first fixture is built. That order matters, because the server member reads
    // serverPair while it is being constructed.
    static void SetUpTestSuite()
    {
        ensureApplication();
        dir = new QTemporaryDir;
        serverPair = makeTestCertificate(dir->path(), QStringLiteral("servidor"));
        strangerPair = makeTestCertificate(dir->path(), QStringLiteral("outro"));
    }
    static void TearDownTestSuite() { delete dir; }

    static TestServer::Options tlsOptions()
    {
        TestServer::Options o;
        o.tls = serverPair;
        return o;
    }

    // Hides the global helper of the same name, hence the :: inside. The given certificate is the
    // only one put in the trusted list.
    RemoteConnection::Options clientOptions(const QSslCertificate &trusted) const
    {
        RemoteConnection::Options o = ::clientOptions(server.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"),
                                                     TestAccess::Password, QStringLiteral("localhost"));
        o.tls = true;
        o.trustedCertificates = {trusted};
        return o;
    }

    static inline QTemporaryDir *dir = nullptr;
    static inline TlsConfig serverPair;
    static inline TlsConfig strangerPair;
    TestServer server{testRegistry(), tlsOptions()};
};

TEST_F(TlsTest, CallsTravelEncryptedToATrustedServer)
{
    RemoteConnection c;
    c.open(clientOptions(serverPair.certificate));
    EXPECT_EQ(c.callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("sigilo")).at(0).toString(),
              QStringLiteral("sigilo"));

    HttpTestClient http(QStringLiteral("localhost"), server.httpPort(), true, {serverPair.certificate});
    http.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password);
    EXPECT_EQ(http.get("/datasnap/rest/TServidorTeste/Somar/1/2").body, R"({"result":[3]})");
}

TEST_F(TlsTest, ClientRefusesAServerWithAnotherCertificate)
{
    RemoteConnection c;
    // The client trusts only the other certificate, so open() must fail before any login is sent.
    EXPECT_THROW(c.open(clientOptions(strangerPair.certificate)), ConnectionError);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(server.sessions().sessionCount(), 0); // the password never left the client
}

TEST_F(TlsTest, PlainClientsGetNoSession)
{
    RemoteConnection c;
    RemoteConnection::Options o = clientOptions(serverPair.certificate);
    o.tls = false;
    // Keeps the test short if the server leaves the unencrypted hello unanswered.
    o.connectTimeoutMs = 1000;
    EXPECT_THROW(c.open(o), AppError);
    EXPECT_EQ(server.sessions().sessionCount(), 0);
}

} // namespace

#include "tests/support/HttpTestClient.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include "platform/rpc/server/RestRequest.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray JsonType = "application/json; charset=utf-8";
const QByteArray Expired = R"({"error":"The specified session has expired due to inactivity or was an invalid Session ID"})";

class RestBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // Limits small enough to be reached quickly: the expiry test sleeps past the 2000 ms, and the
    // test of live sessions opens the 5 allowed and then one more. The denied alias serves the 403
    // case in the table of errors.
    static TestServer::Options options()
    {
        TestServer::Options o;
        o.rest.sessionTimeout = std::chrono::milliseconds(2000);
        o.rest.maxSessions = 5;
        o.deniedAliases = {QStringLiteral("TServidorTeste.Negar")};
        return o;
    }

    // Gives a client with credentials but no session. Until setSession is called on it, its
    // requests open new sessions, which also count towards the limit of 5.
    HttpTestClient client(const QString &user = QStringLiteral("acme|maria|PRINCIPAL"))
    {
        HttpTestClient c(QStringLiteral("127.0.0.1"), server.httpPort());
        c.setBasicAuth(user, TestAccess::Password);
        return c;
    }

    TestServer server{testRegistry(), options()};
};

TEST_F(RestBridgeTest, GetTakesPercentDecodedPathSegmentsInOrder)
{
    auto c = client();
    auto r = c.get("/datasnap/rest/TServidorTeste/Somar/2/40");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"result":[42]})");
    EXPECT_EQ(r.header("Content-Type"), JsonType);

    // %2F must be decoded after the path is split: decoded earlier, the slash would cut this
    // single argument in two.
    r = c.get("/datasnap/rest/TServidorTeste/Eco/Jo%C3%A3o%2F%20Silva");
    EXPECT_EQ(r.body, R"({"result":["Jo\u00e3o/ Silva"]})"); // non-ASCII escaped for the client's ASCII reading

    // 17 divided by 5 leaves 2, the out parameter, and gives 3, the result, which comes back as a
    // string.
    r = c.get("/datasnap/rest/TServidorTeste/Dividir/17/5");
    EXPECT_EQ(r.body, R"({"result":[2,"3"]})"); // out parameters, then the result
    // The slashes of the date travel as %2F, so it remains one argument. 2023 is not a leap year,
    // hence 1 March.
    r = c.get("/datasnap/rest/TServidorTeste/ProximoDia/28%2F02%2F2023");
    EXPECT_EQ(r.body, R"({"result":["01/03/2023"]})");
}

TEST_F(RestBridgeTest, PostCallsUpdatePlusTheNameWithEitherBodyForm)
{
    auto c = client();
    // The object keeps "b" before "a": the bridge must not sort its keys on the way through.
    auto r = c.post("/datasnap/rest/TServidorTeste/Eco", R"({"_parameters":[{"b":1,"a":"ç"}]})");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"result":[{"b":1,"a":"\u00e7"}]})");
    // The web customer area posts its object itself as the single parameter.
    r = c.post("/datasnap/rest/TServidorTeste/Eco", R"({"Conta":"acme","ParcelaID":"12"})");
    EXPECT_EQ(r.body, R"({"result":[{"Conta":"acme","ParcelaID":"12"}]})");
    // An empty body means no parameters, and a method that returns nothing gives an empty list
    // rather than a null.
    r = c.post("/datasnap/rest/TServidorTeste/Nada", "");
    EXPECT_EQ(r.body, R"({"result":[]})");
    // A bare array is neither of the accepted forms, so it is refused as an error in the usual
    // JSON type.
    r = c.post("/datasnap/rest/TServidorTeste/Nada", "[1,2]");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.header("Content-Type"), JsonType);
}

TEST_F(RestBridgeTest, PragmaKeepsTheSessionAndItsInstances)
{
    auto c = client();
    auto first = c.get("/datasnap/rest/TServidorTeste/SessaoNome");
    const QByteArray pragma = first.header("Pragma");
    ASSERT_TRUE(pragma.startsWith("dssession="));
    // "dssession=" takes 10 characters and the rest is the name, which must match what the method
    // itself reports in the body.
    const QByteArray name = pragma.mid(10);
    EXPECT_EQ(first.body, R"({"result":[")" + name + R"("]})");
    c.setSession(name);
    // The counter lives in the instance held by the session: going from 1 to 2 shows that both
    // calls reached the same one. With the first request, three have now shared a single session.
    EXPECT_EQ(c.get("/datasnap/rest/TServidorTeste/Contador").body, R"({"result":[1]})");
    EXPECT_EQ(c.get("/datasnap/rest/TServidorTeste/Contador").body, R"({"result":[2]})");
    EXPECT_EQ(server.restSessionCount(), 1);

    auto other = client(); // no Pragma: a new session
    EXPECT_EQ(other.get("/datasnap/rest/TServidorTeste/Contador").body, R"({"result":[1]})");
    EXPECT_EQ(server.restSessionCount(), 2);
}

TEST_F(RestBridgeTest, IdleSessionsExpireWithTheExactText)
{
    // The counter is static and other tests add to it, so the difference is checked and not the
    // value.
    const int destroyedBefore = TServidorTeste::destroyed;
    auto c = client();
    const QByteArray name = c.get("/datasnap/rest/TServidorTeste/Contador").header("Pragma").mid(10);
    c.setSession(name);
    QThread::msleep(2500); // beyond the 2 s the test server allows
    auto r = c.get("/datasnap/rest/TServidorTeste/Contador");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, Expired);
    EXPECT_EQ(r.header("Content-Type"), JsonType);
    // Expiry must also free the instance the session held, and free it once.
    EXPECT_EQ(TServidorTeste::destroyed - destroyedBefore, 1);

    // A name that was never given out gets the same answer as an expired one.
    c.setSession("no-such-session");
    EXPECT_EQ(c.get("/datasnap/rest/TServidorTeste/Contador").body, Expired);
}

TEST_F(RestBridgeTest, ErrorsHaveTheirShapeStatusAndContentType)
{
    auto c = client();
    // A body written {} is a null QByteArray and means that the text is not checked, just status
    // and type. A body written "" is empty but not null, so the answer to "/" must really be
    // empty.
    struct Case {
        QByteArray method;
        QByteArray path;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"GET", "/datasnap/rest/TServidorTeste/Falhar/Conta%20n%C3%A3o%20encontrada!", 500,
         R"({"error":"Conta n\u00e3o encontrada!"})"},
        {"GET", "/datasnap/rest/TServidorTeste/Abortar", 500, R"({"error":""})"},
        {"GET", "/datasnap/rest/TServidorTeste/Negar/true", 403, R"({"error":"Acesso negado a TServidorTeste.Negar."})"},
        {"GET", "/datasnap/rest/TServidorTeste/Inexistente", 500,
         R"({"error":"M\u00e9todo remoto n\u00e3o encontrado: TServidorTeste.Inexistente"})"},
        {"GET", "/datasnap/rest/TServidorTeste/Somar/x/1", 500, {}},
        {"GET", "/outra/coisa", 404, R"({"error":"Caminho n\u00e3o encontrado: /outra/coisa"})"},
        {"GET", "/datasnap/rest/SoClasse", 404, {}},
        {"GET", "/", 200, ""},
        {"DELETE", "/datasnap/rest/TServidorTeste/Eco/x", 405, {}},
    };
    for (const Case &k : cases) {
        const auto r = c.send(k.method, k.path, {});
        EXPECT_EQ(r.status, k.status) << k.path.constData();
        EXPECT_EQ(r.header("Content-Type"), JsonType) << k.path.constData();
        if (!k.body.isNull()) {
            EXPECT_EQ(r.body, k.body) << k.path.constData();
        }
    }
}

// Separates the two refusals: 401 when the credentials are missing or wrong, 403 when they are
// good but the session named belongs to another user.
TEST_F(RestBridgeTest, EveryRequestIsAuthenticatedAndMustBeTheSessionsUser)
{
    HttpTestClient anonymous(QStringLiteral("127.0.0.1"), server.httpPort());
    auto r = anonymous.get("/datasnap/rest/TServidorTeste/Eco/x");
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.header("Content-Type"), JsonType);

    HttpTestClient wrong(QStringLiteral("127.0.0.1"), server.httpPort());
    wrong.setBasicAuth(QStringLiteral("acme|maria|PRINCIPAL"), QStringLiteral("errada"));
    EXPECT_EQ(wrong.get("/datasnap/rest/TServidorTeste/Eco/x").status, 401);
    EXPECT_EQ(server.restSessionCount(), 0); // refused requests create no session

    auto maria = client();
    const QByteArray name = maria.get("/datasnap/rest/TServidorTeste/Eco/x").header("Pragma").mid(10);
    auto joao = client(QStringLiteral("acme|joao|PRINCIPAL"));
    joao.setSession(name);
    r = joao.get("/datasnap/rest/TServidorTeste/Eco/x");
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.body, R"({"error":"A sess\u00e3o informada pertence a outro usu\u00e1rio."})");
    // Knowing the name of a live session does not make up for a wrong password, even under the
    // user name that owns it.
    wrong.setSession(name);
    EXPECT_EQ(wrong.get("/datasnap/rest/TServidorTeste/Eco/x").status, 401);
}

TEST_F(RestBridgeTest, CallsRunOffTheHttpThread)
{
    // Names the listener's thread as the one the method must not run on. The method answers true
    // when it finds itself elsewhere.
    TServidorTeste::forbiddenThread = server.listenerThread();
    auto c = client();
    EXPECT_EQ(c.get("/datasnap/rest/TServidorTeste/ForaDaThreadProibida").body, R"({"result":[true]})");
    // The pointer is static and outlives this server, so it is cleared before the next test. The
    // check above is an EXPECT, which lets the test go on to this line even when it fails.
    TServidorTeste::forbiddenThread = nullptr;
}

TEST_F(RestBridgeTest, LiveSessionsAreLimited)
{
    // Each turn uses a new client without a session. The clients are gone at once, but their
    // sessions stay on the server and fill the limit of 5, so the sixth request is refused.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(client().get("/datasnap/rest/TServidorTeste/Eco/x").status, 200);
    const auto r = client().get("/datasnap/rest/TServidorTeste/Eco/x");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.header("Content-Type"), JsonType);
}

} // namespace

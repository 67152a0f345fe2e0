// Calls that answer nothing, posted while a batch is open, travel together in front of the next
// request and run in order on the server; the first that fails ends the batch with its own error.
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"

#include <QCborArray>
#include <gtest/gtest.h>

namespace {

const QString Anotar = QStringLiteral("TServidorTeste.Anotar");

class TcpBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        c = connectedClient(server);
    }

    QString anotados() { return c->callWith(QStringLiteral("TServidorTeste.Anotados")).at(0).toString(); }

    TestServer server{testRegistry()};
    std::unique_ptr<RemoteConnection> c;
};

TEST_F(TcpBatchTest, PostedCallsWaitAndGoInOrderInFrontOfTheNextRequest)
{
    QStringList linhas;
    c->setTrace([&](const QString &linha) { linhas.append(linha); });
    c->post(Anotar, {QStringLiteral("fora")}); // no batch open: sent at once
    EXPECT_EQ(linhas.size(), 2);
    {
        RemoteConnection::Batch lote(*c);
        for (const char *texto : {"a", "b", "c"})
            c->post(Anotar, {QString::fromLatin1(texto)});
        EXPECT_EQ(c->waitingCalls(), 3);
        EXPECT_EQ(linhas.size(), 2) << "nothing went while the calls wait";
        // The next call carries them: one request, whose answer is the call's own.
        EXPECT_EQ(anotados(), QStringLiteral("fora,a,b,c"));
        EXPECT_EQ(linhas.mid(2), (QStringList{QStringLiteral(">> 2: lote de 4 chamadas, a última TServidorTeste.Anotados"),
                                             QStringLiteral("<< 2: ok")}));
        // A provider request sends what waits first: what it reads may depend on it.
        c->post(Anotar, {QStringLiteral("d")});
        c->providerRequest(QStringLiteral("TDMTeste"), QStringLiteral("dspOutros"), QStringLiteral("open"), {});
        EXPECT_EQ(linhas.mid(4), (QStringList{QStringLiteral(">> 3: lote de 1 chamadas"), QStringLiteral("<< 3: ok"),
                                             QStringLiteral(">> 4: provedor TDMTeste.dspOutros open"), QStringLiteral("<< 4: ok")}));
        // Nested scopes: the inner one's end leaves its calls to the outer one.
        {
            RemoteConnection::Batch dentro(*c);
            c->post(Anotar, {QStringLiteral("e")});
        }
        EXPECT_EQ(c->waitingCalls(), 1);
        lote.send();
        EXPECT_EQ(c->waitingCalls(), 0);
    }
    EXPECT_EQ(anotados(), QStringLiteral("fora,a,b,c,d,e"));
}

// Work a run of calls of one method leaves (Session::defer) is done once per run: before the
// session's next call of another method, before a provider request, and when the request ends.
TEST_F(TcpBatchTest, WorkARunOfCallsLeavesIsDoneOnceWhenTheRunEnds)
{
    const QString Junto = QStringLiteral("TServidorTeste.AnotarJunto");
    {
        RemoteConnection::Batch lote(*c);
        for (const char *texto : {"a", "b"})
            c->post(Junto, {QString::fromLatin1(texto)});
        c->post(Anotar, {QStringLiteral("c")});
        for (const char *texto : {"d", "e"})
            c->post(Junto, {QString::fromLatin1(texto)});
        // The answered call closes the second run: it is another method.
        EXPECT_EQ(anotados(), QStringLiteral("a+b,c,d+e"));
        c->post(Junto, {QStringLiteral("f")});
        c->post(Junto, {QStringLiteral("g")});
        c->providerRequest(QStringLiteral("TDMTeste"), QStringLiteral("dspOutros"), QStringLiteral("open"), {});
        c->post(Junto, {QStringLiteral("h")});
        lote.send();
    }
    // Outside a batch each call is a request of its own, so each closes its run.
    c->post(Junto, {QStringLiteral("i")});
    c->post(Junto, {QStringLiteral("j")});
    EXPECT_EQ(anotados(), QStringLiteral("a+b,c,d+e,f+g,h,i,j"));
}

TEST_F(TcpBatchTest, TheFirstFailingCallStopsTheRestAndItsOwnErrorIsRaised)
{
    struct Caso {
        const char *nome;
        QString metodo;
        bool silenciosa;
    };
    const Caso casos[] = {{"an error with its message", QStringLiteral("TServidorTeste.Recusar"), false},
                          {"a silent abort", QStringLiteral("TServidorTeste.Abortar"), true}};
    QString esperado;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        RemoteConnection::Batch lote(*c);
        c->post(Anotar, {QStringLiteral("antes")});
        c->post(caso.metodo, caso.silenciosa ? QCborArray{} : QCborArray{QStringLiteral("O segundo lançamento foi recusado.")});
        c->post(Anotar, {QStringLiteral("depois")});
        if (caso.silenciosa) {
            EXPECT_THROW(lote.send(), SilentAbort);
        } else {
            try {
                lote.send();
                ADD_FAILURE() << "the batch went through";
            } catch (const RemoteError &e) {
                EXPECT_EQ(e.serverMessage(), QStringLiteral("O segundo lançamento foi recusado."));
            }
        }
        EXPECT_EQ(c->waitingCalls(), 0);
        esperado += esperado.isEmpty() ? QStringLiteral("antes") : QStringLiteral(",antes");
        EXPECT_EQ(anotados(), esperado) << "the call after the failing one never ran";
    }
}

TEST_F(TcpBatchTest, ABatchLeftByAnExceptionDropsWhatWaits)
{
    try {
        RemoteConnection::Batch lote(*c);
        c->post(Anotar, {QStringLiteral("perdido")});
        throw AppError(QStringLiteral("falha do cliente"));
    } catch (const AppError &) {
    }
    EXPECT_EQ(c->waitingCalls(), 0);
    EXPECT_EQ(anotados(), QString());
}

TEST_F(TcpBatchTest, AManyCallBatchGoesOutInPartsThatKeepTheOrder)
{
    // About 600 KB of calls: more than one request's share, still all of them in order.
    const QString texto(1000, QLatin1Char('x'));
    RemoteConnection::Batch lote(*c);
    for (int i = 0; i < 600; ++i)
        c->post(Anotar, {QString::number(i) + texto});
    EXPECT_LT(c->waitingCalls(), 600) << "a part already went";
    lote.send();
    const QStringList todos = anotados().split(QLatin1Char(','));
    ASSERT_EQ(todos.size(), 600);
    for (int i = 0; i < 600; i += 97)
        EXPECT_EQ(todos[i], QString::number(i) + texto);
}

} // namespace

// A provider request sent ahead: its answer, read when asked for, is its own whatever went between;
// one dropped unread never becomes another request's answer.
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"

#include <QCborArray>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Modulo = QStringLiteral("TDMTeste");
const QString Provedor = QStringLiteral("dspOutros");
const QString Abrir = QStringLiteral("open");

// The number marks the request. As the provider echoes what it was asked, a mixed-up answer shows
// as the wrong n.
QCborMap pedido(int n)
{
    return QCborMap{{QStringLiteral("params"), QCborArray{n}}};
}

// The request the provider answered (it echoes it).
QCborMap respondido(const QByteArray &resposta)
{
    // Bytes that are not the expected CBOR map end as an empty map, which equals no pedido(n), so
    // the comparison fails rather than crashes.
    return QCborValue::fromCbor(resposta).toMap().value(QStringLiteral("pedido")).toMap();
}

// The members are public because the lambdas in the table reach them through a TcpAheadTest
// reference, and C++ would refuse a derived test class protected access that way.
class TcpAheadTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ensureApplication();
        c = connectedClient(server);
    }

    // Sends the request without waiting. The answer is read when answer() is called on the object
    // returned, while direto below sends and waits in one step.
    std::unique_ptr<RemoteConnection::Ahead> adiantado(int n) { return c->providerRequestAhead(Modulo, Provedor, Abrir, pedido(n)); }
    QCborMap direto(int n) { return respondido(c->providerRequestEncoded(Modulo, Provedor, Abrir, pedido(n))); }

    // Declared before the connection, so it is destroyed after it and the client closes while the
    // server is still up.
    TestServer server{testRegistry()};
    std::unique_ptr<RemoteConnection> c;
};

TEST_F(TcpAheadTest, AnAnswerReadLaterIsItsOwnWhateverWentMeanwhile)
{
    struct Caso {
        const char *entre;
        std::function<void(TcpAheadTest &)> fazer;
    };
    const QList<Caso> casos{
        {"nada", [](TcpAheadTest &) {}},
        {"uma chamada",
         [](TcpAheadTest &t) {
             t.c->callWith(QStringLiteral("TServidorTeste.Anotar"), QStringLiteral("x"));
             EXPECT_EQ(t.c->callWith(QStringLiteral("TServidorTeste.Anotados")).at(0).toString(), QStringLiteral("x"));
         }},
        {"outro pedido", [](TcpAheadTest &t) { EXPECT_EQ(t.direto(9), pedido(9)); }},
        {"um pedido que falha",
         [](TcpAheadTest &t) { EXPECT_THROW(t.c->providerRequestEncoded(Modulo, QStringLiteral("dspNada"), Abrir, {}), RemoteError); }},
        {"outro adiantado lido antes", [](TcpAheadTest &t) { EXPECT_EQ(respondido(t.adiantado(8)->answer()), pedido(8)); }},
        {"outro adiantado largado",
         [](TcpAheadTest &t) {
             // The object is dropped with its answer unread. The answer to 7 must be thrown away
             // and not handed to request 6, which follows it on the same connection.
             t.adiantado(7).reset();
             EXPECT_EQ(t.direto(6), pedido(6));
         }},
        {"dois adiantados lidos ao contrário",
         [](TcpAheadTest &t) {
             // Sent as 5 then 4 but read as 4 then 5, so the answer to 5 has to be kept for its
             // owner while the later one is read.
             auto a = t.adiantado(5);
             auto b = t.adiantado(4);
             EXPECT_EQ(respondido(b->answer()), pedido(4));
             EXPECT_EQ(respondido(a->answer()), pedido(5));
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.entre);
        // Request 1 is left waiting while the case runs, then read. All cases share one
        // connection, so an answer left over from one would also upset those after it.
        auto primeiro = adiantado(1);
        caso.fazer(*this);
        EXPECT_EQ(respondido(primeiro->answer()), pedido(1));
        EXPECT_EQ(direto(2), pedido(2)) << "the connection goes on answering in order";
    }
}

TEST_F(TcpAheadTest, AFailureComesWhenTheAnswerIsRead)
{
    // The provider does not exist, yet sending does not throw: the error waits for answer(), and a
    // request made in between is served normally.
    auto falha = c->providerRequestAhead(Modulo, QStringLiteral("dspNada"), Abrir, {});
    EXPECT_EQ(direto(3), pedido(3));
    EXPECT_THROW(falha->answer(), RemoteError);
    EXPECT_THROW(falha->answer(), ConnectionError) << "read once";

    // Sent on a connection since closed: no answer will come for it on the new one.
    auto perdido = adiantado(1);
    c->close();
    c->open(clientOptions(server.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password));
    // Sent before the lost answer is asked for, so the new connection has an answer on its way
    // that the old request could wrongly take. The old one must fail, and this one must still get
    // its own.
    auto novo = adiantado(2);
    EXPECT_THROW(perdido->answer(), ConnectionError);
    EXPECT_EQ(respondido(novo->answer()), pedido(2));
}

} // namespace

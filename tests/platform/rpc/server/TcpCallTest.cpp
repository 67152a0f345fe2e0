/*
 * Runs a real server in the test process and talks to it over loopback, either through
 * RemoteConnection or through a bare QTcpSocket that writes encoded frames when a test needs bytes
 * the client would not send. A typical test logs in with connect(), makes calls, then looks at
 * server.sessions() to compare the server's view with the client's. Sessions end on server threads
 * after the client has closed, so counts and destruction records are read only after a wait.
 * TServidorTeste and ObjetoDaSessao keep static state for the whole process, which tests reset or
 * measure against a starting value.
 */
#include "tests/support/TestServer.h"
#include "tests/support/TestService.h"

#include "platform/rpc/client/Frame.h"
#include "platform/rpc/client/KeepAlive.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/rpc/client/ServerMethodCommand.h"

#include <QCborArray>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own server and an empty
// session table. That is why tests can expect identities to begin at 1.
class TcpCallTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // open() throws when the login is refused, so a returned pointer always holds an open session.
    // Tests may hold several at once, each being a separate session.
    std::unique_ptr<RemoteConnection> connect(const QString &user = QStringLiteral("acme|maria|PRINCIPAL"))
    {
        auto connection = std::make_unique<RemoteConnection>();
        connection->open(clientOptions(server.tcpPort(), user, TestAccess::Password));
        return connection;
    }

    // Sessions end on their own threads; wait until the table shows the expected count.
    void waitForSessions(int count)
    {
        // The deadline bounds the polling: a session that never ends gives a failed count after 5
        // s instead of a hang.
        QDeadlineTimer deadline(5000);
        while (server.sessions().sessionCount() != count && !deadline.hasExpired())
            QThread::msleep(5);
        ASSERT_EQ(server.sessions().sessionCount(), count);
    }

    // Outlives the clients in a test body, because fixture members are destroyed after the body's
    // locals.
    TestServer server{testRegistry()};
};

TEST_F(TcpCallTest, TypedValuesTravelBothWays)
{
    auto c = connect();
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("Olá, João")).at(0).toString(),
              QStringLiteral("Olá, João"));
    // The inputs have different widths, Int32 and Int64, as the method's signature demands.
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorTeste.Somar"), qint32(2), qint64(40)).at(0).toInteger(), 42);
    // Currency, dates and tables have no plain CBOR accessor used here, so the codec decodes them;
    // 1005 cents doubled must be exactly 2010.
    EXPECT_EQ(ValueCodec<Currency>::fromCbor(c->callWith(QStringLiteral("TServidorTeste.Dobrar"), Currency::fromCents(1005)).at(0)),
              Currency::fromCents(2010));
    // 2024 is a leap year, so the day after 28 February is the 29th, not 1 March.
    EXPECT_EQ(ValueCodec<QDate>::fromCbor(c->callWith(QStringLiteral("TServidorTeste.ProximoDia"), QDate(2024, 2, 28)).at(0)),
              QDate(2024, 2, 29));
    // One hour after 23:30 on 31 December is 00:30 on 1 January 2025, so day, month and year all
    // have to carry.
    const QDateTime moment(QDate(2024, 12, 31), QTime(23, 30));
    EXPECT_EQ(ValueCodec<QDateTime>::fromCbor(c->callWith(QStringLiteral("TServidorTeste.MaisUmaHora"), moment).at(0)),
              moment.addSecs(3600));
    // The explicit length keeps the zero byte inside the array; without it the text would end at
    // the first zero.
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorTeste.Inverter"), QByteArray("\x01\x00\x02", 3)).at(0).toByteArray(),
              QByteArray("\x02\x00\x01", 3));
    const DataPacket table = DataPacket::fromCbor(c->callWith(QStringLiteral("TServidorTeste.Tabela"), qint32(3)).at(0));
    ASSERT_EQ(table.rows.size(), 3);
    EXPECT_EQ(table.rows[2][1].toString(), QStringLiteral("Linha 3"));
    // A cell without a value must arrive as invalid, not as an empty text or a zero.
    EXPECT_FALSE(table.rows[1][2].isValid());
    EXPECT_TRUE(table.fields[0].inKey);
}

// Parameters share one index range: inputs first, then out parameters, then the result. ObterId
// has one input, so its out parameter is at index 1.
TEST_F(TcpCallTest, CommandByNameReadsOutputsAfterTheInputs)
{
    auto c = connect();
    ServerMethodCommand obterId(*c, QStringLiteral("TServidorTeste.ObterId"));
    obterId.setParam(0, QStringLiteral("imovels"));
    obterId.execute();
    EXPECT_EQ(obterId.param<qint32>(1), 701);

    ServerMethodCommand existe(*c, QStringLiteral("TServidorTeste.CodigoExiste"));
    existe.setParam(0, QStringLiteral("imovels"));
    existe.setParam(1, QStringLiteral("codigo"));
    existe.setParam(2, qint32(7));
    existe.execute();
    EXPECT_TRUE(existe.param<bool>(3)); // the result is the fourth parameter

    ServerMethodCommand dividir(*c, QStringLiteral("TServidorTeste.Dividir"));
    // 17 divided by 5 leaves remainder 2, read at index 2, and quotient 3, which this method
    // returns as text at index 3.
    dividir.setParam(0, qint32(17));
    dividir.setParam(1, qint32(5));
    dividir.execute();
    EXPECT_EQ(dividir.param<qint32>(2), 2);                    // out parameter first
    EXPECT_EQ(dividir.param<QString>(3), QStringLiteral("3")); // then the result

    // A var parameter: a value beyond the inputs is its starting value.
    ServerMethodCommand incrementar(*c, QStringLiteral("TServidorTeste.Incrementar"));
    // The var parameter goes in at index 1 and comes back at index 2: 5 + 10 gives 15. The answer
    // does not overwrite the input, so the second run starts from 10 again and gives 1 + 10 = 11,
    // not 16.
    incrementar.setParam(0, qint32(5));
    incrementar.setParam(1, qint32(10));
    incrementar.execute();
    EXPECT_EQ(incrementar.param<qint32>(2), 15);
    incrementar.setParam(0, qint32(1)); // inputs keep their values between executions
    incrementar.execute();
    EXPECT_EQ(incrementar.param<qint32>(2), 11);
    // Two inputs and one output fill indexes 0 to 2, so reading index 3 must throw rather than
    // return a default.
    EXPECT_THROW(incrementar.param<qint32>(3), AppError);
}

// A server error reaches the client as a RemoteError whose message() puts a prefix before the
// server's text, while an abort has its own type so that callers can end quietly.
TEST_F(TcpCallTest, ServerErrorsComeBackAsRemoteErrorsOrSilentAborts)
{
    auto c = connect();
    try {
        c->callWith(QStringLiteral("TServidorTeste.Falhar"), QStringLiteral("Conta não encontrada!"));
        FAIL() << "no error";
    } catch (const RemoteError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Remote error: Conta não encontrada!"));
    }
    EXPECT_THROW(c->call(QStringLiteral("TServidorTeste.Abortar"), {}), SilentAbort);

    struct Case {
        const char *method;
        QCborArray inputs;
        const char *messageStart;
    };
    // Each case fails for a different reason: unknown method, unknown class, a name without a dot,
    // one input where two are needed, three where two are needed, and a text where a number is
    // expected. The last shows that the text 1 is not converted to the number 1.
    const Case cases[] = {
        {"TServidorTeste.NaoExiste", {}, "Remote error: Método remoto não encontrado"},
        {"TServidorNada.Eco", {}, "Remote error: Classe remota não encontrada"},
        {"SemPonto", {}, "Remote error: Nome de método remoto inválido"},
        {"TServidorTeste.Somar", {1}, "Remote error: Parâmetros insuficientes"},
        {"TServidorTeste.Somar", {1, 2, 3}, "Remote error: Parâmetros demais"},
        {"TServidorTeste.Somar", {QStringLiteral("1"), 2}, "Remote error: Parâmetro 0:"},
    };
    // Only the start of each message is compared, leaving the detail after it free. ADD_FAILURE,
    // unlike FAIL, lets the remaining cases run.
    for (const Case &k : cases) {
        try {
            c->call(QString::fromUtf8(k.method), k.inputs);
            ADD_FAILURE() << k.method << " gave no error";
        } catch (const RemoteError &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.messageStart))) << e.message().toStdString();
        }
    }
    // The session survives its errors.
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("ainda aqui")).at(0).toString(),
              QStringLiteral("ainda aqui"));
}

TEST_F(TcpCallTest, TheTraceSeesWhatWasCalledAndHowItEndedNeverTheValues)
{
    auto c = connect();
    QStringList linhas;
    // Each request gives two lines, one when sent and one when answered, joined by the request's
    // number. The trace is set after the login, and the first call is number 1.
    c->setTrace([&](const QString &linha) { linhas.append(linha); });
    c->callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("senha-secreta"));
    EXPECT_THROW(c->callWith(QStringLiteral("TServidorTeste.Falhar"), QStringLiteral("Não pode")), RemoteError);
    c->providerRequest(QStringLiteral("TDMTeste"), QStringLiteral("dspOutros"), QStringLiteral("open"), {});
    // The argument of Eco must not show up anywhere. The text after the second answer is there
    // because it is the server's error message, even though the test also passed it as the
    // argument.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral(">> 1: chamada TServidorTeste.Eco"), QStringLiteral("<< 1: ok"),
                                   QStringLiteral(">> 2: chamada TServidorTeste.Falhar"), QStringLiteral("<< 2: erro: Não pode"),
                                   QStringLiteral(">> 3: provedor TDMTeste.dspOutros open"), QStringLiteral("<< 3: ok")}));
    // An empty function turns the trace off, so the next call leaves the list at its six lines.
    c->setTrace({});
    c->callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("x"));
    EXPECT_EQ(linhas.size(), 6);
}

// A signature lists the input kinds, the out kinds and the result, with nullopt for a method that
// returns nothing. The kinds have to follow the C++ parameter types exactly, since Int32 and Int64
// count as different.
TEST(ServerClassRegistryTest, EachMethodsSignatureIsRecordedForTheClientsToCompare)
{
    using K = ValueKind;
    const auto &metodos = testRegistry().findClass(QStringLiteral("TServidorTeste"))->methods;
    const std::pair<const char *, MethodSignature> casos[] = {
        {"Eco", {{K::Text}, {}, K::Text}},
        {"Somar", {{K::Int32, K::Int64}, {}, K::Int32}},
        {"ObterId", {{K::Text}, {K::Int32}, std::nullopt}},
        {"Dividir", {{K::Int32, K::Int32}, {K::Int32}, K::Text}},
        {"Dobrar", {{K::Currency}, {}, K::Currency}},
        {"Tabela", {{K::Int32}, {}, K::Table}},
        {"updateEco", {{K::Json}, {}, K::Json}},
        {"updateNada", {{}, {}, std::nullopt}},
    };
    for (const auto &[nome, assinatura] : casos)
        EXPECT_EQ(metodos.value(QString::fromLatin1(nome)).signature, assinatura)
            << nome << ": " << metodos.value(QString::fromLatin1(nome)).signature.toString().toStdString();
    EXPECT_EQ((MethodSignature{{K::Text, K::Int32}, {K::Boolean}, K::Int32}).toString(),
              QStringLiteral("(Text, Int32) -> (Boolean) : Int32"));
}

// A refused login throws from open() with the server's text and no remote-error prefix. Neither
// side may keep anything: the client stays closed and the table stays empty.
TEST_F(TcpCallTest, WrongPasswordOpensNoSession)
{
    RemoteConnection c;
    try {
        c.open(clientOptions(server.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), QStringLiteral("errada")));
        FAIL() << "opened";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Usuário ou senha inválidos."));
    }
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(server.sessions().sessionCount(), 0);
}

TEST_F(TcpCallTest, InstancesBelongToTheSessionAndEndWithIt)
{
    // The counter is static and other tests also destroy instances, so only the difference from
    // this value means anything.
    const int destroyedBefore = TServidorTeste::destroyed;
    auto a = connect();
    auto b = connect();
    // The count lives in the server object. Two calls on one session give 1 and 2 because they
    // reach the same instance, while the other session starts at 1 with its own.
    EXPECT_EQ(a->call(QStringLiteral("TServidorTeste.Contador"), {}).at(0).toInteger(), 1);
    EXPECT_EQ(a->call(QStringLiteral("TServidorTeste.Contador"), {}).at(0).toInteger(), 2);
    EXPECT_EQ(b->call(QStringLiteral("TServidorTeste.Contador"), {}).at(0).toInteger(), 1);
    a->close();
    // The instance is destroyed on the server's side, so the counter can be read only once the
    // session has left the table. One instance goes although the session made two calls, and the
    // other session counts on to 2.
    waitForSessions(1);
    EXPECT_EQ(TServidorTeste::destroyed - destroyedBefore, 1);
    EXPECT_EQ(b->call(QStringLiteral("TServidorTeste.Contador"), {}).at(0).toInteger(), 2);
}

// Identities are reused but names are not. With 1, 2 and 3 open, closing the second leaves 1 and
// 3, so the next client gets 2 again under a new name.
TEST_F(TcpCallTest, IdentityIsTheSmallestFreeNumberAndNamesAreTokens)
{
    auto a = connect();
    auto b = connect();
    auto c = connect();
    EXPECT_EQ(a->sessionId(), 1);
    EXPECT_EQ(b->sessionId(), 2);
    EXPECT_EQ(c->sessionId(), 3);
    EXPECT_EQ(b->call(QStringLiteral("TServidorTeste.SessaoId"), {}).at(0).toInteger(), 2);
    EXPECT_EQ(b->call(QStringLiteral("TServidorTeste.SessaoNome"), {}).at(0).toString(), b->sessionName());
    b->close();
    // Without this wait identity 2 could still be taken when the next client logs in, and it would
    // get 4.
    waitForSessions(2);
    QList<int> live;
    for (const SessionInfo &info : server.sessions().sessions())
        live.append(info.identity);
    EXPECT_EQ(live, (QList<int>{1, 3}));
    auto d = connect();
    EXPECT_EQ(d->sessionId(), 2);
    // The closed client still reports its old name, which makes this comparison possible.
    EXPECT_NE(d->sessionName(), b->sessionName());
    for (const auto *s : {a.get(), c.get(), d.get()}) {
        EXPECT_LE(s->sessionName().size(), 50);
        EXPECT_GE(s->sessionName().size(), 32);
    }
    EXPECT_NE(a->sessionName(), c->sessionName());
}

TEST_F(TcpCallTest, SessionsRunInParallel)
{
    // The meeting state is static, so anything left by an earlier run must be cleared before
    // either client calls.
    TServidorTeste::resetEncontro();
    bool otherMet = false;
    // callWith blocks until its answer comes, so two calls can be open together only from two
    // threads. The connection is created and used inside this one because Qt sockets belong to the
    // thread that made them.
    std::thread other([&] {
        RemoteConnection c;
        c.open(clientOptions(server.tcpPort(), QStringLiteral("acme|joao|PRINCIPAL"), TestAccess::Password));
        otherMet = c.callWith(QStringLiteral("TServidorTeste.Encontro"), qint32(2)).at(0).toBool();
    });
    auto c = connect();
    const bool met = c->callWith(QStringLiteral("TServidorTeste.Encontro"), qint32(2)).at(0).toBool();
    // Joining first makes the other thread's write to otherMet visible here without a lock.
    other.join();
    EXPECT_TRUE(met);
    EXPECT_TRUE(otherMet);
}

TEST_F(TcpCallTest, OneSessionsCallsRunInTheOrderSent)
{
    // Many calls written at once, before any answer is read.
    QTcpSocket socket;
    // A bare socket is used because callWith waits for each answer and could not put 200 calls on
    // the wire together.
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // The hello leads the burst, so the calls behind it reach the server before the client has
    // seen any welcome.
    QByteArray burst = Frame::encode(QCborMap{{QStringLiteral("t"), QStringLiteral("hello")},
                                              {QStringLiteral("user"), QStringLiteral("acme|maria|PRINCIPAL")},
                                              {QStringLiteral("password"), TestAccess::Password}});
    constexpr int Calls = 200;
    for (int i = 1; i <= Calls; ++i)
        burst += Frame::encode(QCborMap{{QStringLiteral("t"), QStringLiteral("call")},
                                        {QStringLiteral("id"), i},
                                        {QStringLiteral("m"), QStringLiteral("TServidorTeste.Contador")},
                                        {QStringLiteral("p"), QCborArray{}}});
    socket.write(burst);
    Frame::Reader reader;
    QList<QCborMap> answers;
    // 200 answers and the welcome make 201 frames. One read may bring several frames or part of
    // one; the reader keeps the rest until next() can return a whole frame.
    while (answers.size() < Calls + 1) {
        ASSERT_TRUE(socket.waitForReadyRead(5000));
        reader.append(socket.readAll());
        while (auto m = reader.next())
            answers.append(*m);
    }
    EXPECT_EQ(answers[0].value(QStringLiteral("t")).toString(), QStringLiteral("welcome"));
    // The welcome sits at index 0, so the answer at index i belongs to call i. The id shows the
    // answers' order and the counter shows the order of execution.
    for (int i = 1; i <= Calls; ++i) {
        EXPECT_EQ(answers[i].value(QStringLiteral("id")).toInteger(), i);
        EXPECT_EQ(answers[i].value(QStringLiteral("out")).toArray().at(0).toInteger(), i); // the counter ran in order
    }
}

// After an answer the session's thread polls its socket for a while before it sleeps: requests that
// come during that time, after it, or a frame split across it, are all answered in order.
TEST_F(TcpCallTest, RequestsSoonAfterAnAnswerOrLaterAreAnsweredInOrder)
{
    struct Caso {
        const char *nome;
        std::chrono::microseconds intervalo; // between an answer and the next request
    };
    const QList<Caso> casos{{"logo em seguida", std::chrono::microseconds(0)},
                            {"durante a espera ativa", std::chrono::microseconds(200)},
                            {"depois dela", std::chrono::microseconds(5000)},
                            {"bem depois", std::chrono::microseconds(30000)}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new session for each case gives a new counter, so the expected values start from 1
        // again.
        auto c = connect();
        for (int i = 1; i <= 20; ++i) {
            std::this_thread::sleep_for(caso.intervalo);
            EXPECT_EQ(c->callWith(QStringLiteral("TServidorTeste.Contador")).at(0).toInteger(), i);
        }
    }

    // A request whose frame comes in two pieces, the second after the polling has ended.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    Frame::Reader reader;
    // Frames already buffered are taken before waiting for more bytes. After 5 s without one it
    // returns an empty map, which fails the checks made on its fields.
    const auto answer = [&] {
        for (QDeadlineTimer deadline(5000); !deadline.hasExpired();) {
            if (auto m = reader.next())
                return *m;
            if (socket.waitForReadyRead(100))
                reader.append(socket.readAll());
        }
        return QCborMap();
    };
    socket.write(Frame::encode(QCborMap{{QStringLiteral("t"), QStringLiteral("hello")},
                                        {QStringLiteral("user"), QStringLiteral("acme|maria|PRINCIPAL")},
                                        {QStringLiteral("password"), TestAccess::Password}}));
    ASSERT_EQ(answer().value(QStringLiteral("t")).toString(), QStringLiteral("welcome"));
    // Microseconds between the two pieces, also used as the call's id so that each answer can be
    // matched to its case.
    for (const int pausa : {0, 300, 5000}) {
        SCOPED_TRACE(pausa);
        const QByteArray frame = Frame::encode(QCborMap{{QStringLiteral("t"), QStringLiteral("call")},
                                                        {QStringLiteral("id"), pausa},
                                                        {QStringLiteral("m"), QStringLiteral("TServidorTeste.Eco")},
                                                        {QStringLiteral("p"), QCborArray{QStringLiteral("x")}}});
        // Five bytes are the 4-byte length and the first byte of the body, so the server knows the
        // size but has to wait for the rest.
        socket.write(frame.left(5));
        // Pushes the first piece out before the pause. Otherwise both could sit in Qt's write
        // buffer and leave together, and the split would not be tested.
        ASSERT_TRUE(socket.waitForBytesWritten(5000));
        std::this_thread::sleep_for(std::chrono::microseconds(pausa));
        socket.write(frame.mid(5));
        const QCborMap m = answer();
        EXPECT_EQ(m.value(QStringLiteral("id")).toInteger(), pausa);
        // A missing answer also reads as id 0, so in the case without a pause this check is the
        // one that notices it.
        EXPECT_EQ(m.value(QStringLiteral("out")).toArray().at(0).toString(), QStringLiteral("x"));
    }
}

TEST_F(TcpCallTest, CallsBeforeTheHelloCloseTheConnection)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(Frame::encode(QCborMap{{QStringLiteral("t"), QStringLiteral("call")}, {QStringLiteral("id"), 1},
                                        {QStringLiteral("m"), QStringLiteral("TServidorTeste.Eco")}}));
    // waitForDisconnected returns false on a socket that is already disconnected, so the state is
    // checked first. No bytes may be left to read: the server closes without sending an error.
    EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000));
    EXPECT_EQ(socket.bytesAvailable(), 0);
}

TEST_F(TcpCallTest, LargeFramesBeforeTheHelloCloseTheConnection)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    QByteArray header(4, 0);
    // The length is big-endian and one above the limit. The server has to refuse on the header
    // alone, since waiting for the body would hold the connection open.
    qToBigEndian(quint32(Frame::MaxHelloSize + 1), header.data()); // announced, never sent
    socket.write(header);
    EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000));

    auto c = connect(); // after the hello, large frames are fine
    const QString big(200000, QLatin1Char('x'));
    EXPECT_EQ(c->callWith(QStringLiteral("TServidorTeste.Eco"), big).at(0).toString().size(), big.size());
}

TEST_F(TcpCallTest, ServerCanListAndCloseConnections)
{
    auto c = connect();
    bool lost = false;
    // The lambda has no context object, so it runs directly in whichever thread emits the signal.
    QObject::connect(c.get(), &RemoteConnection::connectionLost, [&] { lost = true; });
    const auto connections = server.sessions().connections();
    ASSERT_EQ(connections.size(), 1);
    EXPECT_EQ(connections[0].sessionIdentity, c->sessionId());
    EXPECT_EQ(connections[0].userName, QStringLiteral("acme|maria|PRINCIPAL"));
    EXPECT_EQ(connections[0].peerAddress, QHostAddress(QHostAddress::LocalHost));
    // Takes the connection's id from the list, which is a different field from the session's
    // identity.
    ASSERT_TRUE(server.sessions().closeConnection(connections[0].id));
    waitForSessions(0);
    // The client had no part in the closing. Its next call must fail as a connection error, not a
    // server error, and the signal must have been emitted by then.
    EXPECT_THROW(c->call(QStringLiteral("TServidorTeste.Eco"), {QStringLiteral("x")}), ConnectionError);
    EXPECT_TRUE(lost);
}

TEST_F(TcpCallTest, ProviderOperationsReachTheSessionsModule)
{
    auto c = connect();
    const QCborMap request{{QStringLiteral("params"), QCborArray{1, 2}}};
    // The test module answers with the operation and the request it received, so the nested map
    // can be compared whole.
    const QCborMap first = c->providerRequest(QStringLiteral("TDMTeste"), QStringLiteral("dspOutros"), QStringLiteral("open"), request).toMap();
    EXPECT_EQ(first.value(QStringLiteral("op")).toString(), QStringLiteral("open"));
    EXPECT_EQ(first.value(QStringLiteral("pedido")).toMap(), request);
    const QCborMap second = c->providerRequest(QStringLiteral("TDMTeste"), QStringLiteral("dspOutros"), QStringLiteral("apply"), {}).toMap();
    EXPECT_EQ(second.value(QStringLiteral("chamada")).toInteger(), 2); // one module instance per session
    // First an unknown provider in a known module, then a known provider name asked of another
    // class. Both must come back as errors from the server.
    EXPECT_THROW(c->providerRequest(QStringLiteral("TDMTeste"), QStringLiteral("dspNada"), QStringLiteral("open"), {}), RemoteError);
    EXPECT_THROW(c->providerRequest(QStringLiteral("TServidorTeste"), QStringLiteral("dspOutros"), QStringLiteral("open"), {}), RemoteError);
}

TEST_F(TcpCallTest, SessionDataLivesAndDiesWithTheSessionOnItsThread)
{
    // Static, so a thread recorded by an earlier test would otherwise satisfy the check below.
    ObjetoDaSessao::destruidoEm = nullptr;
    auto c = connect();
    c->call(QStringLiteral("TServidorTeste.GuardarObjeto"), {});
    EXPECT_EQ(c->call(QStringLiteral("TServidorTeste.ContaLogada"), {}).at(0).toString(), QStringLiteral("acme"));
    EXPECT_TRUE(c->call(QStringLiteral("TServidorTeste.TemObjeto"), {}).at(0).toBool());
    auto other = connect();
    // The second session logged in as the same user but stored nothing, so it must see an empty
    // account.
    EXPECT_EQ(other->call(QStringLiteral("TServidorTeste.ContaLogada"), {}).at(0).toString(), QString());
    c->close();
    waitForSessions(1);
    // The thread may have ended by now, so the pointer is only compared and never dereferenced.
    QThread *where = ObjetoDaSessao::destruidoEm;
    ASSERT_NE(where, nullptr);
    EXPECT_NE(where, QThread::currentThread());
    EXPECT_NE(where, server.listenerThread());
}

TEST_F(TcpCallTest, HooksTellConnectionsAndSessionsOnTheirOwnThreads)
{
    // The slots run on a server thread while the test reads the lists, so both sides take this
    // mutex.
    QMutex mutex;
    QStringList events;
    QList<QThread *> threads;
    auto record = [&](const QString &event) {
        QMutexLocker lock(&mutex);
        events.append(event);
        threads.append(QThread::currentThread());
    };
    SessionTable &table = server.sessions();
    // A direct connection runs the slot on the emitting thread, which is what this test records. A
    // queued one would run on the receiver's thread and hide it.
    QObject::connect(&table, &SessionTable::connectionOpened, &table, [&](const ConnectionInfo &) { record("connection opened"); }, Qt::DirectConnection);
    QObject::connect(&table, &SessionTable::sessionCreated, &table, [&](const SessionInfo &s) { record("session created " + s.userName); }, Qt::DirectConnection);
    QObject::connect(&table, &SessionTable::sessionClosed, &table, [&](const SessionInfo &s) { record("session closed " + QString::number(s.identity)); }, Qt::DirectConnection);
    QObject::connect(&table, &SessionTable::connectionClosed, &table, [&](const ConnectionInfo &c) { record("connection closed " + QString::number(c.sessionIdentity)); }, Qt::DirectConnection);
    auto c = connect();
    c->close();
    waitForSessions(0);
    // An empty session table is not enough, because the connection's closing is reported after the
    // session's. The loop waits for all four events.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QMutexLocker lock(&mutex);
        if (events.size() == 4)
            break;
        // Released before sleeping, so that the server thread can record the event being waited
        // for.
        lock.unlock();
        QThread::msleep(5);
    }
    QMutexLocker lock(&mutex);
    EXPECT_EQ(events, (QStringList{"connection opened", "session created acme|maria|PRINCIPAL", "session closed 1",
                                   "connection closed 1"}));
    // Guards the access to threads[0] below, since an empty list would make it invalid.
    ASSERT_EQ(threads.size(), 4);
    for (QThread *t : threads) {
        EXPECT_EQ(t, threads[0]); // all on the connection's own thread
        EXPECT_NE(t, QThread::currentThread());
        EXPECT_NE(t, server.listenerThread());
    }
    // The slots refer to locals of this test while the table lives on in the fixture, so they must
    // be removed before the locals go.
    QObject::disconnect(&table, nullptr, &table, nullptr);
}

TEST(TcpHelloTimeoutTest, SilentConnectionsAreClosed)
{
    ensureApplication();
    TestServer::Options options;
    options.helloTimeoutMs = 1000;
    TestServer server(testRegistry(), options);
    QTcpSocket silent;
    silent.connectToHost(QStringLiteral("127.0.0.1"), server.tcpPort());
    ASSERT_TRUE(silent.waitForConnected(5000));
    EXPECT_TRUE(silent.waitForDisconnected(5000));
    QDeadlineTimer deadline(5000); // the server forgets the connection once its thread has ended
    while (!server.sessions().connections().isEmpty() && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(server.sessions().connections().isEmpty());

    RemoteConnection prompt; // a client that says hello in time keeps its session
    prompt.open(clientOptions(server.tcpPort(), QStringLiteral("acme|maria|PRINCIPAL"), TestAccess::Password));
    // Sleeps past the 1000 ms limit, so the call below succeeds only if the limit stops applying
    // once the hello has been accepted.
    QThread::msleep(1500);
    EXPECT_EQ(prompt.callWith(QStringLiteral("TServidorTeste.Eco"), QStringLiteral("ok")).at(0).toString(), QStringLiteral("ok"));
}

// Needs only a listening socket, because the system completes the handshake without the listener
// accepting. Port 0 lets the system pick a free one.
TEST(KeepAliveTest, SetsIdleAndIntervalOnTheSocket)
{
    ensureApplication();
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    ASSERT_TRUE(KeepAlive::enable(socket.socketDescriptor()));
    int on = 0, idle = 0, interval = 0;
    // getsockopt reads this as the buffer's size and writes back the length used, so it must be
    // set before the first call.
    socklen_t size = sizeof(int);
    const int fd = int(socket.socketDescriptor());
    getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, &size);
    getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &size);
    getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, &size);
    EXPECT_EQ(on, 1);
    // Read back from the kernel, in seconds: the first probe goes after 60 idle seconds and later
    // ones are 18 apart.
    EXPECT_EQ(idle, 60);
    EXPECT_EQ(interval, 18);
}

} // namespace

/*
 * Drives the provider modules, the login and the per-session connection store of a server core, on
 * Firebird and on MySQL. The first cases go through a remote client: they fetch a provider's
 * fields, build a delta on them, apply it and check the result by reading again or through
 * `direct`, a connection outside the server. Two later cases skip the network, enter a CallContext
 * scope on a Session built by hand and ask `conexoes` for connections. The store is keyed by
 * session number, so connections must be released, or their clients closed, before its lists are
 * expected to be empty.
 */
#include "tests/server/core/ServidorModulosTeste.h"
#include "tests/support/TestServer.h"

#include "platform/packet/ProviderMessages.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/rpc/server/Session.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/services/AreasServidor.h"
#include "server/core/DMDC.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TscServerContainer.h"
#include "server/shared/TLogin.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

const QString Senha = QString::fromLatin1(TransportPassword::Default);
// The transport user name has parts separated by '|'; the first one, the account, picks the
// database.
const QString Beta = QStringLiteral("beta|ana|PRINCIPAL");

// Two accounts, each on a database of its own ("acme" and "beta").
class ServerModuleTest : public ServidorModulosTeste {
protected:
    ServerModuleTest() : ServidorModulosTeste({QStringLiteral("acme"), QStringLiteral("beta")}) {}

    void waitForRelease()
    {
        // Sessions end on the server's side some time after the client closes, so this polls up to
        // 200 times 10 ms, about two seconds. It gives up silently: the caller must still check
        // the list.
        for (int i = 0; i < 200 && !conexoes->identidadesPrincipal().isEmpty(); ++i)
            QThread::msleep(10);
    }
};

TEST_P(ServerModuleTest, OutrosRoundTripThroughTheSessionsModule)
{
    auto c = client(Acme);
    Delta delta;
    delta.fields = open(*c, "dspOutros", {{}, {}, 0, {}}).packet.fields;
    // 'D' - id turns the order around: id 3 becomes "Outro A", 2 "Outro B" and 1 "Outro C", so
    // sorting by name cannot be mistaken for sorting by id.
    for (int id : {3, 1, 2})
        delta.records.append(insertOf(delta, {{"id", id}, {"nomerazao", QString("Outro %1").arg(QChar('D' - id))}}));
    EXPECT_TRUE(apply(*c, "dspOutros", delta).errors.isEmpty());

    // Three rows read two at a time: the first page holds A and B and a cursor; the second
    // continues from it, holds C and has no cursor because nothing is left.
    OpenAnswer first = open(*c, "dspOutros", {{}, {}, 2, {}});
    ASSERT_EQ(first.packet.rows.size(), 2);
    EXPECT_EQ(first.packet.rows[0][first.packet.fieldIndex("nomerazao")].toString(), "Outro A") << "ORDER BY nomerazao";
    ASSERT_TRUE(first.cursor);
    const OpenAnswer rest = open(*c, "dspOutros", {{}, {}, 2, first.cursor});
    EXPECT_EQ(rest.packet.rows.size(), 1);
    EXPECT_FALSE(rest.cursor);

    Delta change;
    change.fields = first.packet.fields;
    // An edit carries a value and an unchanged flag for each field. Only cidade has its flag
    // cleared, so the invalid values in the other places are not taken as new nulls.
    QVariantList newValues(change.fields.size());
    QList<bool> unchanged(change.fields.size(), true);
    newValues[change.fieldIndex("cidade")] = "Curitiba";
    unchanged[change.fieldIndex("cidade")] = false;
    change.addModify(first.packet.rows[0], newValues, unchanged);
    change.addDelete(first.packet.rows[1]);
    EXPECT_TRUE(apply(*c, "dspOutros", change).errors.isEmpty());

    // Read without the server. The update hit id 3 and the deletion id 2, so id 1 must still have
    // a null cidade.
    Reader r = direct->query("SELECT id, cidade FROM outros ORDER BY id");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 1);
    EXPECT_TRUE(r.value(1).isNull());
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 3) << "Outro B (id 2) was deleted";
    EXPECT_EQ(r.value(1).toString(), "Curitiba") << "Outro A (id 3) came first";
    EXPECT_FALSE(r.next());
}

TEST_P(ServerModuleTest, ClientErrorsArriveWithTheirMessages)
{
    auto c = client(Acme);
    try {
        open(*c, "dspOutros", {{}, "SELECT id FROM outros", -1, {}});
        // FAIL returns from the test instead of throwing, so the catch below sees only the
        // server's refusal.
        FAIL() << "a command text without the persistent fields was accepted";
    } catch (const RemoteError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("não retorna o campo nomerazao")) << e.what();
    }
    EXPECT_THROW(open(*c, "dspNada", {}), RemoteError);
    EXPECT_THROW(open(*c, "dspOutros", {}, QStringLiteral("TDMRedes")), RemoteError);
}

TEST_P(ServerModuleTest, OwnStatementsOfTheOwnersBankAccounts)
{
    // The delta sends only BANCO_ID 7; the bank must exist for the reading to bring its name in
    // BANCONOME.
    direct->execute("INSERT INTO bancos (id, nome, numero) VALUES (7, 'Banco Sete', 707)");
    auto c = client(Acme);
    Delta delta;
    delta.fields = open(*c, "dspProprietarioContaBancaria", {{{"proprietario_id", 5}}, {}, -1, {}}).packet.fields;
    delta.records.append(insertOf(delta, {{"PROPRIETARIO_ID", 5}, {"BANCO_ID", 7}, {"TIPO", "Corrente"},
                                          {"AGENCIA", "0001"}, {"CONTA", "123-4"}, {"FAVORECIDONOME", "Maria"}}));
    const ApplyAnswer answer = apply(*c, "dspProprietarioContaBancaria", delta);
    ASSERT_TRUE(answer.errors.isEmpty()) << answer.errors[0].message.toStdString();

    const OpenAnswer read = open(*c, "dspProprietarioContaBancaria", {{{"proprietario_id", 5}}, {}, -1, {}});
    ASSERT_EQ(read.packet.rows.size(), 1);
    const QVariantList row = read.packet.rows[0];
    EXPECT_GT(row[read.packet.fieldIndex("ID")].toInt(), 0) << "the id comes from the table's own source";
    EXPECT_EQ(row[read.packet.fieldIndex("BANCONOME")].toString(), "Banco Sete");
    EXPECT_FALSE(row[read.packet.fieldIndex("OBSERVACAO")].isValid()) << "an unassigned field is written as its old value, null";

    Delta removal;
    removal.fields = read.packet.fields;
    removal.addDelete(row);
    EXPECT_TRUE(apply(*c, "dspProprietarioContaBancaria", removal).errors.isEmpty());
    EXPECT_TRUE(open(*c, "dspProprietarioContaBancaria", {{{"proprietario_id", 5}}, {}, -1, {}}).packet.rows.isEmpty());
}

TEST_P(ServerModuleTest, TwoSessionsOnTwoDatabasesStayApart)
{
    auto a = client(Acme);
    auto b = client(Beta);
    Delta delta;
    delta.fields = open(*a, "dspOutros", {{}, {}, 0, {}}).packet.fields;
    delta.records.append(insertOf(delta, {{"id", 1}, {"nomerazao", "Só na acme"}}));
    EXPECT_TRUE(apply(*a, "dspOutros", delta).errors.isEmpty());

    EXPECT_EQ(open(*a, "dspOutros", {}).packet.rows.size(), 1);
    EXPECT_TRUE(open(*b, "dspOutros", {}).packet.rows.isEmpty());
    EXPECT_EQ(conexoes->identidadesPrincipal().size(), 2);

    // close() may return before the server has ended the session, hence the wait before the list
    // is checked.
    a->close();
    b->close();
    waitForRelease();
    EXPECT_TRUE(conexoes->identidadesPrincipal().isEmpty()) << "connections end with their sessions";
}

TEST_P(ServerModuleTest, SessionWithoutAConnectionLogsAndReportsIt)
{
    auto c = std::make_unique<RemoteConnection>();
    // The account "outra" has no database in this fixture. Opening the transport still succeeds;
    // the refusal comes with the login call, which needs a connection.
    c->open(clientOptions(container->portaTcp(), QStringLiteral("outra|joao|PRINCIPAL"), Senha));
    try {
        TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaUsuario, 0);
        FAIL() << "logged in without a database";
    } catch (const RemoteError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("não está conectada a um banco de dados")) << e.what();
    }
    QFile log(QDir(logs.path()).filePath("TavrelHash.TempLog"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().startsWith(QByteArray::number(c->sessionId()) + "["));
    EXPECT_TRUE(conexoes->identidadesPrincipal().isEmpty());
}

TEST_P(ServerModuleTest, ProvidersAnswerOnlyLoggedInSessions)
{
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(container->portaTcp(), Acme, Senha));
    direct->execute("INSERT INTO outros (id, nomerazao) VALUES (1, 'Reservado')");
    // Gives the server's refusal, or an empty string when the open succeeded, so an empty result
    // means that access was granted.
    const auto recusa = [&] {
        try {
            open(*c, "dspOutros", {});
        } catch (const RemoteError &e) {
            return e.serverMessage();
        }
        return QString();
    };
    EXPECT_EQ(recusa(), QStringLiteral("É necessário entrar no sistema antes desta operação."));
    EXPECT_THROW(TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), QStringLiteral("errada"), 0), RemoteError);
    EXPECT_FALSE(recusa().isEmpty()) << "a wrong password opens nothing";
    // The failed attempt does not spoil the session: it can still log in, and then reads the row
    // inserted above.
    TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaUsuario, 0);
    EXPECT_EQ(open(*c, "dspOutros", {}).packet.rows.size(), 1);
}

TEST_P(ServerModuleTest, ConcurrentFirstUsesOfOneSessionGiveOneConnection)
{
    Session session(40, QStringLiteral("s"), Session::Transport::Tcp, UserName::parse(Acme));
    Connection *seen[2] = {};
    // ConexaoPrincipalObter takes no session argument and learns it from the CallContext scope, so
    // each thread enters a scope of its own on the shared session.
    std::thread first([&] {
        CallContext::Scope scope(session);
        seen[0] = conexoes->ConexaoPrincipalObter();
    });
    std::thread second([&] {
        CallContext::Scope scope(session);
        seen[1] = conexoes->ConexaoPrincipalObter();
    });
    // Both joins must come before `seen` is read: the threads write one element each, without a
    // lock.
    first.join();
    second.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(conexoes->identidadesPrincipal(), QList<int>{40});
    conexoes->ConexaoPrincipalLiberar(40);
    EXPECT_TRUE(conexoes->identidadesPrincipal().isEmpty());
}

TEST_P(ServerModuleTest, NetworkRestAndLoginConnectionsOfASession)
{
    Session session(41, QStringLiteral("s"), Session::Transport::Rest, UserName::parse(Beta));
    CallContext::Scope scope(session);

    EXPECT_EQ(conexoes->ConexaoRedeObter(), nullptr) << "no network before one is chosen";
    EXPECT_THROW(conexoes->ConexaoContaAbrir(QStringLiteral("rede")), AppError) << "no account directory here";
    Connection &rede = conexoes->ConexaoContaAbrir(QString());
    EXPECT_EQ(conexoes->ConexaoRedeObter(), &rede);
    EXPECT_EQ(rede.settings().database, banco("beta").settings().database) << "an empty account copies the main database";
    EXPECT_NE(&rede, conexoes->ConexaoPrincipalObter()) << "a connection of its own";

    Connection &rest = conexoes->GetSessaoConexao();
    EXPECT_EQ(&rest, &conexoes->GetSessaoConexao());
    EXPECT_EQ(rest.settings().database, banco("beta").settings().database);

    // The login points the session elsewhere: the modules follow it.
    auto logada = std::shared_ptr<Connection>(banco("acme").connect());
    // Replaces the connection to beta that the session already had with one to acme; the static
    // lookup must then give this very object.
    conexoes->ConexaoPrincipalDefinir(logada);
    EXPECT_EQ(SessaoConexoes::ConexaoPrincipalAtual(), logada.get());

    // One release by session number drops the main and the network connection together.
    conexoes->ConexaoPrincipalLiberar(41);
    EXPECT_TRUE(conexoes->identidadesPrincipal().isEmpty());
    EXPECT_TRUE(conexoes->identidadesRede().isEmpty());
}

TEST_P(ServerModuleTest, ModuleOutsideASessionBindsNothingUntilToldTo)
{
    TDMC modulo; // as the document processors create one, on their own connection
    const QCborMap all = OpenRequest{}.toCbor();
    // With neither a session nor a bound connection the request must fail; the same request works
    // once SQLConectarBancoDados has been given a connection.
    EXPECT_THROW(modulo.providerRequest(QStringLiteral("dspOutros"), ProviderOp::Open, all), AppError);
    direct->execute("INSERT INTO outros (id, nomerazao) VALUES (1, 'Local')");
    modulo.SQLConectarBancoDados(*direct);
    EXPECT_EQ(OpenAnswer::fromCbor(modulo.providerRequest(QStringLiteral("dspOutros"), ProviderOp::Open, all)).packet.rows.size(), 1);
}

// Runs the suite once for each database kind, so SQL written in these tests must be valid on both.
INSTANTIATE_TEST_SUITE_P(Databases, ServerModuleTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace

/*
 * Checks how a block of work behaves inside a database transaction, both when the routine opens
 * the transaction itself and when one is already open. TransacaoExecutarPropagar hands the block's
 * own error to the caller, while TransacaoExecutar turns it into SilentAbort. The first fixture
 * works on a bare connection, the second on a session's main connection with TTransacao as the
 * outer owner. Row counts, together with inTransaction(), tell committed, pending and undone work
 * apart.
 */
#include "platform/core/Errors.h"
#include "platform/rpc/server/CallContext.h"
#include "platform/rpc/server/Session.h"
#include "server/core/SessaoServidor.h"
#include "server/core/TTransacao.h"
#include "server/core/TransacaoExecutar.h"
#include "tests/server/core/ServidorModulosTeste.h"
#include "tests/support/TestDatabases.h"

namespace {

class TransacaoExecutarTest : public DatabaseTest {
protected:
    void prepare() override { createTable("CREATE TABLE notas (id INTEGER NOT NULL PRIMARY KEY, texto VARCHAR(20))"); }

    void inserir(int id) { db().execute("INSERT INTO notas (id, texto) VALUES (:id, 'x')", {{"id", id}}); }
    int contar()
    {
        // Reads through the same connection that writes, so rows not yet committed are counted
        // too. That is why the tests also check inTransaction() before calling work finished.
        Reader r = db().query("SELECT COUNT(*) AS n FROM notas");
        r.next();
        return r.value("n").toInt();
    }
};

TEST_P(TransacaoExecutarTest, OnItsOwnItCommitsOrUndoesTheWholeWork)
{
    TransacaoExecutarPropagar(db(), [&] { inserir(1); inserir(2); });
    EXPECT_EQ(contar(), 2);
    EXPECT_FALSE(db().inTransaction());

    try {
        TransacaoExecutarPropagar(db(), [&] { inserir(3); throw AppError("Falhou no meio"); });
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const AppError &erro) {
        EXPECT_EQ(erro.message(), "Falhou no meio");
    }
    // Row 4 goes in before the repeated id 1 breaks the primary key, so a count still at 2 proves
    // that row 4 was undone with the failure.
    EXPECT_THROW(TransacaoExecutar(db(), [&] { inserir(4); inserir(1); }), SilentAbort); // duplicate key
    EXPECT_EQ(contar(), 2);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransacaoExecutarTest, InsideAnOpenTransactionItJoinsItAndLeavesTheEndToItsOwner)
{
    ASSERT_TRUE(db().begin());
    TransacaoExecutarPropagar(db(), [&] { inserir(1); });
    EXPECT_TRUE(db().inTransaction()) << "the routine committed the caller's transaction";
    EXPECT_THROW(TransacaoExecutar(db(), [&] { inserir(2); throw AppError("x"); }), SilentAbort);
    EXPECT_TRUE(db().inTransaction()) << "the routine rolled back the caller's transaction";
    // Row 2 was inserted before the throw and is still counted: a joined block that fails undoes
    // nothing by itself, and its rows wait for the owner's decision.
    EXPECT_EQ(contar(), 2);
    db().rollback();
    EXPECT_EQ(contar(), 0);
}

TAVREL_ON_BOTH_DATABASES(TransacaoExecutarTest);

// On a session's main connection, as the server methods use them, with and without the client's
// TTransacao around them.
class TransacaoExecutarNaSessaoTest : public ServidorModulosTeste {
protected:
    int outros()
    {
        // Reads through direct rather than the session's connection, so pending rows stay out of
        // the count until they are committed.
        Reader r = direct->query("SELECT COUNT(*) FROM outros");
        r.next();
        return r.value(0).toInt();
    }
};

TEST_P(TransacaoExecutarNaSessaoTest, InsideTheClientsTransactionItJoinsItOutsideItCommitsAlone)
{
    Session sessao(43, QStringLiteral("s43"), Session::Transport::Tcp, UserName::parse(Acme));
    {
        // ConexaoPrincipal() takes no session argument, so the scope must be open before it is
        // called.
        CallContext::Scope escopo(sessao);
        SessaoServidor::LogadoDefinir(QStringLiteral("MARIA"), 1);
        Connection &conexao = SessaoServidor::ConexaoPrincipal();
        const auto inserir = [&](int id) {
            conexao.execute("INSERT INTO outros (id, nomerazao) VALUES (:id, 'x')", {{"id", id}});
        };

        TransacaoExecutar(conexao, [&] { inserir(1); });
        EXPECT_EQ(outros(), 1) << "on its own it commits at once";

        TTransacao transacao;
        transacao.Iniciar();
        TransacaoExecutarPropagar(conexao, [&] { inserir(2); });
        EXPECT_THROW(TransacaoExecutar(conexao, [&] { inserir(3); throw AppError("falhou"); }), SilentAbort);
        EXPECT_TRUE(conexao.inTransaction()) << "the client's transaction stays open for it to end";
        EXPECT_EQ(outros(), 1) << "nothing of it is committed yet";
        transacao.Cancelar();
        EXPECT_FALSE(conexao.inTransaction());
    }
    EXPECT_EQ(outros(), 1) << "the client's cancel undid the joined work";
    // Releases the main connection held under session id 43, after the call scope has closed.
    conexoes->ConexaoPrincipalLiberar(43);
}

INSTANTIATE_TEST_SUITE_P(Databases, TransacaoExecutarNaSessaoTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

TEST(ConcatenacaoSql, JoinsInEachDialect)
{
    EXPECT_EQ(ConcatenacaoSql(DatabaseKind::Firebird, {"a", "b"}, "x"), "a || b AS x");
    EXPECT_EQ(ConcatenacaoSql(DatabaseKind::MySQL, {"a", "b"}, "x"), "CONCAT(a, b) AS x");
}

} // namespace

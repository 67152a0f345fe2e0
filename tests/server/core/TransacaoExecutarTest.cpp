#include "platform/core/Errors.h"
#include "server/core/TransacaoExecutar.h"
#include "tests/support/TestDatabases.h"

namespace {

class TransacaoExecutarTest : public DatabaseTest {
protected:
    void prepare() override { createTable("CREATE TABLE notas (id INTEGER NOT NULL PRIMARY KEY, texto VARCHAR(20))"); }

    void inserir(int id) { db().execute("INSERT INTO notas (id, texto) VALUES (:id, 'x')", {{"id", id}}); }
    int contar()
    {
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
    EXPECT_EQ(contar(), 2);
    db().rollback();
    EXPECT_EQ(contar(), 0);
}

TAVREL_ON_BOTH_DATABASES(TransacaoExecutarTest);

TEST(ConcatenacaoSql, JoinsInEachDialect)
{
    EXPECT_EQ(ConcatenacaoSql(DatabaseKind::Firebird, {"a", "b"}, "x"), "a || b AS x");
    EXPECT_EQ(ConcatenacaoSql(DatabaseKind::MySQL, {"a", "b"}, "x"), "CONCAT(a, b) AS x");
}

} // namespace

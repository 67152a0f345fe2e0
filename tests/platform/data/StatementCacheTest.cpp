#include "tests/support/TestDatabases.h"

#include <QSet>

namespace {

// Statements kept prepared per connection: counted by the engine itself, Firebird in the monitoring
// tables (each prepared statement of an attachment, by its id), MariaDB by the session's count of
// prepares.
class StatementCacheTest : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable("CREATE TABLE contas (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(60))");
        db().execute("INSERT INTO contas (id, nome) VALUES (1, 'um')");
        db().execute("INSERT INTO contas (id, nome) VALUES (2, 'dois')");
    }

    // The statements the connection prepares while `work` runs, of texts holding `marker`.
    int preparations(Connection &c, const QString &marker, const std::function<void()> &work)
    {
        if (kind() == DatabaseKind::MySQL) {
            const auto prepares = [&] {
                Reader r = c.query("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'");
                return r.next() ? r.value(1).toInt() : -1;
            };
            const int before = prepares();
            work();
            return prepares() - before;
        }
        // Read on a connection of its own, so that the reading is no statement of the one counted.
        Reader self = c.query("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        const qint64 attachment = self.next() ? self.value(0).toLongLong() : -1;
        if (!m_monitor)
            m_monitor = database().connect();
        const auto statements = [&] {
            QSet<qint64> ids;
            Reader r = m_monitor->query("SELECT mon$statement_id FROM mon$statements WHERE mon$attachment_id = :conexao "
                                        "AND mon$sql_text CONTAINING :marca",
                                        {{"conexao", attachment}, {"marca", marker}});
            while (r.next())
                ids.insert(r.value(0).toLongLong());
            return ids;
        };
        const QSet<qint64> before = statements();
        work();
        return int((statements() - before).size());
    }

    void TearDown() override
    {
        m_monitor.reset();
        DatabaseTest::TearDown();
    }

    QString nameOf(Connection &c, const QString &sql, int id)
    {
        Reader r = c.query(sql, {{"id", id}});
        return r.next() ? r.value(0).toString() : QString();
    }

    std::unique_ptr<Connection> m_monitor;
};

const QString Marked = "SELECT nome AS marca_a FROM contas WHERE id = :id";

TEST_P(StatementCacheTest, AStatementIsPreparedOncePerConnectionAndNeverShared)
{
    EXPECT_EQ(preparations(db(), "marca_a", [&] {
                  for (int i = 0; i < 3; ++i)
                      EXPECT_EQ(nameOf(db(), Marked, 1 + i % 2), i % 2 ? "dois" : "um");
              }),
              1);
    EXPECT_EQ(db().keptStatements(), 1);
    // Another session's connection prepares its own.
    const auto other = database().connect();
    EXPECT_EQ(preparations(*other, "marca_a", [&] { EXPECT_EQ(nameOf(*other, Marked, 2), "dois"); }), 1);
    EXPECT_EQ(preparations(db(), "marca_a", [&] { EXPECT_EQ(nameOf(db(), Marked, 2), "dois"); }), 0);
}

TEST_P(StatementCacheTest, TheLeastRecentlyUsedIsClosedPastTheCapacity)
{
    db().setStatementCapacity(2);
    const QString a = "SELECT nome AS marca_a FROM contas WHERE id = :id";
    const QString b = "SELECT nome AS marca_b FROM contas WHERE id = :id";
    const QString c = "SELECT nome AS marca_c FROM contas WHERE id = :id";
    for (const QString &sql : {a, b, a, c}) // b is the least recently used when c comes
        nameOf(db(), sql, 1);
    EXPECT_EQ(db().keptStatements(), 2);
    EXPECT_EQ(preparations(db(), "marca_a", [&] { nameOf(db(), a, 1); }), 0);
    EXPECT_EQ(preparations(db(), "marca_b", [&] { nameOf(db(), b, 1); }), 1);
    EXPECT_EQ(db().keptStatements(), 2);
}

// A reader still reading a kept statement when its text runs again: the second gets a statement of
// its own and neither cursor disturbs the other.
TEST_P(StatementCacheTest, ATextRunAgainWhileItsReaderIsOpenReadsOnItsOwn)
{
    const QString sql = "SELECT id, nome FROM contas WHERE id >= :id ORDER BY id";
    Reader first = db().query(sql, {{"id", 1}});
    ASSERT_TRUE(first.next());
    Reader second = db().query(sql, {{"id", 2}});
    ASSERT_TRUE(second.next());
    EXPECT_EQ(second.value("nome").toString(), "dois");
    EXPECT_FALSE(second.next());
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value("nome").toString(), "dois");
    EXPECT_FALSE(first.next());
}

// A kept statement runs in whatever transaction the connection has open at each call: its own
// outside one (each call seeing what others committed meanwhile), the connection's inside one.
TEST_P(StatementCacheTest, AKeptStatementRunsInTheTransactionOfEachCall)
{
    const QString insert = "INSERT INTO contas (id, nome) VALUES (:id, :nome)";
    const QString count = "SELECT COUNT(*) FROM contas WHERE id > :id";
    const auto rows = [&] {
        Reader r = db().query(count, {{"id", 0}});
        return r.next() ? r.value(0).toInt() : -1;
    };
    EXPECT_EQ(rows(), 2);
    db().begin();
    db().execute(insert, {{"id", 3}, {"nome", "tres"}});
    db().commit();
    db().begin();
    db().execute(insert, {{"id", 4}, {"nome", "quatro"}});
    EXPECT_EQ(rows(), 4);
    db().rollback();
    db().execute(insert, {{"id", 5}, {"nome", "cinco"}});
    EXPECT_EQ(rows(), 4);
    const auto other = database().connect();
    other->execute(insert, {{"id", 6}, {"nome", "seis"}});
    EXPECT_EQ(rows(), 5);
}

// A definition closes the statements the connection keeps: they may read what it changes.
TEST_P(StatementCacheTest, ADefinitionClosesTheKeptStatements)
{
    nameOf(db(), Marked, 1);
    ASSERT_EQ(db().keptStatements(), 1);
    db().execute("ALTER TABLE contas ADD apelido VARCHAR(20)");
    EXPECT_EQ(db().keptStatements(), 0);
    db().execute("UPDATE contas SET apelido = :a WHERE id = :id", {{"a", "primeira"}, {"id", 1}});
    EXPECT_EQ(nameOf(db(), "SELECT apelido FROM contas WHERE id = :id", 1), "primeira");
}

// However the definition is written (case, blanks, comments before it), and only a definition.
TEST_P(StatementCacheTest, ADefinitionIsKnownWhateverComesBeforeIt)
{
    const struct {
        const char *sql;
        bool definition;
    } cases[] = {
        {"alter table contas add apelido varchar(20)", true},
        {"  /* uma visão */\n\tCREATE VIEW nomes AS SELECT nome FROM contas", true},
        {"-- fora\nDROP VIEW nomes", true},
        {"UPDATE contas SET nome = nome WHERE id = 1", false},
        {" /* set */ update contas SET nome = nome WHERE id = 1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        nameOf(db(), Marked, 1);
        ASSERT_EQ(db().keptStatements(), 1);
        EXPECT_EQ(db().execute(c.sql), c.definition ? 0 : 1);
        EXPECT_EQ(db().keptStatements(), c.definition ? 0 : 1);
    }
}

TEST_P(StatementCacheTest, AStatementKeptBeforeTheConnectionDropsRunsOnTheReopenedOne)
{
    if (kind() == DatabaseKind::Firebird)
        GTEST_SKIP() << "Firebird: ConnectionTest's ended-attachment probe runs a kept statement across the drop";
    EXPECT_EQ(nameOf(db(), Marked, 1), "um");
    Reader self = db().query("SELECT CONNECTION_ID()");
    ASSERT_TRUE(self.next());
    database().connect()->execute(QString("KILL %1").arg(self.value(0).toLongLong()));
    EXPECT_EQ(nameOf(db(), Marked, 2), "dois");
    EXPECT_EQ(preparations(db(), "marca_a", [&] { nameOf(db(), Marked, 1); }), 0);
}

// MySQL: a kept statement runs again in one round trip, without a reset of the statement on the
// server before each run; what it reads and the rows it changes are counted as before, and its
// rows stay whole however long a text is and whatever the connection runs while they are read.
TEST_P(StatementCacheTest, AKeptStatementRunsAgainWithoutAResetOfItsOwn)
{
    if (kind() != DatabaseKind::MySQL)
        GTEST_SKIP() << "Firebird runs a prepared statement again without resetting it";
    createTable("CREATE TABLE notas (id INTEGER NOT NULL PRIMARY KEY, texto TEXT)");
    const auto status = [&](const char *name) {
        Reader r = db().query(QString("SHOW SESSION STATUS LIKE '%1'").arg(name));
        return r.next() ? r.value(1).toInt() : -1;
    };
    const int resets = status("Com_stmt_reset");
    const int runs = status("Com_stmt_execute");
    const QString rename = "UPDATE contas SET nome = :nome WHERE id >= :id";
    EXPECT_EQ(db().execute(rename, {{"nome", "primeira"}, {"id", 1}}), 2);
    EXPECT_EQ(db().execute(rename, {{"nome", "segunda"}, {"id", 2}}), 1);
    const QString longText(5000, QChar(u'ç'));
    EXPECT_EQ(db().execute("INSERT INTO notas (id, texto) VALUES (:id, :texto)", {{"id", 1}, {"texto", longText}}), 1);
    const QString both = "SELECT c.nome, n.texto FROM contas c LEFT JOIN notas n ON n.id = c.id WHERE c.id >= :id ORDER BY c.id";
    for (int round = 0; round < 2; ++round) {
        Reader r = db().query(both, {{"id", 1}});
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(0).toString(), "primeira");
        EXPECT_EQ(r.value(1).toString(), longText);
        EXPECT_EQ(nameOf(db(), Marked, 2), "segunda"); // another statement between two rows
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(0).toString(), "segunda");
        EXPECT_TRUE(r.isNull("texto"));
        EXPECT_FALSE(r.next());
    }
    EXPECT_EQ(status("Com_stmt_reset") - resets, 0);
    EXPECT_EQ(status("Com_stmt_execute") - runs, 7);
}

TAVREL_ON_BOTH_DATABASES(StatementCacheTest);

} // namespace

/*
 * Builds a MySQL database from the central directory's schema script, loads a fixture file into
 * it, and checks what queries on it return. SetUp does this before each test, and the tests read
 * through the one connection it leaves in db. One test pins the set of tables; the others find an
 * account by text inside its stored definitions and list a network's partners through a join.
 */
#include "platform/data/SqlScript.h"
#include "schema/CentralDirectorySchema.h"
#include "tests/schema/SchemaCatalog.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CentralDirectoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        database = std::make_unique<TestDatabase>(DatabaseKind::MySQL);
        db = database->connect();
        SqlScript::run(*db, CentralDirectorySchema::script());
        QFile fixture(QStringLiteral(TAVREL_SCHEMA "/central/fixture.sql"));
        // A fatal failure here ends SetUp and keeps the test body from running, so an unreadable
        // fixture is reported as such, not as missing rows.
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        SqlScript::run(*db, QString::fromUtf8(fixture.readAll()));
    }

    // Declared before db, so the connection is destroyed first.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<Connection> db;
};

TEST_F(CentralDirectoryTest, HoldsOnlyTheDirectoryTables)
{
    EXPECT_EQ(SchemaCatalog::tables(*db),
              (QSet<QString>{QStringLiteral("venda_contratos"), QStringLiteral("_atualizacaos"), QStringLiteral("redes"),
                             QStringLiteral("rede_parceiros")}));
}

TEST_F(CentralDirectoryTest, AnAccountIsFoundByTheNameInItsDefinitions)
{
    // The pattern includes the closing quote, so an account whose name merely begins with
    // imobiliariabeta does not match.
    Reader account = db->query(QStringLiteral("SELECT definicoes FROM venda_contratos WHERE definicoes LIKE :conta "
                                              "AND produto_id = 1"),
                               {{QStringLiteral("conta"), QStringLiteral("%\"conta\":\"imobiliariabeta\"%")}});
    ASSERT_TRUE(account.next());
    EXPECT_TRUE(account.value(0).toString().contains(QStringLiteral("\"database_nome\":\"imobiliariabeta\"")));
    EXPECT_FALSE(account.next());
}

TEST_F(CentralDirectoryTest, ANetworkListsItsPartnersAndTheirSettings)
{
    Reader partners = db->query(QStringLiteral(
        "SELECT rede_parceiros.id AS rede_parceiro_id, definicoes, rede_parceiros.conta AS rede_parceiro_conta "
        "FROM redes INNER JOIN rede_parceiros ON redes.id = rede_parceiros.rede_id WHERE redes.nome = :nome "
        "ORDER BY rede_parceiros.id"),
                                {{QStringLiteral("nome"), QStringLiteral("Rede Litoral")}});
    QStringList accounts;
    while (partners.next()) {
        accounts << partners.value(QStringLiteral("rede_parceiro_conta")).toString();
        EXPECT_TRUE(partners.value(QStringLiteral("definicoes")).toString().contains(QStringLiteral("\"imovels\"")));
    }
    // The list is compared in order, which the query's ORDER BY makes dependable.
    EXPECT_EQ(accounts, (QStringList{QStringLiteral("imobiliariaalfa"), QStringLiteral("imobiliariabeta")}));
}

} // namespace

// A sale stored without a contract number takes the next one from the database, and an upgraded
// database goes on after the highest number its sales already hold.
#include "schema/AgencySchema.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <gtest/gtest.h>

namespace {

class VendaContratoNumeroTest : public testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override { SKIP_WITHOUT_MYSQL(GetParam()); }

    static qint64 vender(Connection &db, int id, const QVariant &numero = {})
    {
        db.execute(QStringLiteral("INSERT INTO vendas (id, contratonumero, status) VALUES (:id, :numero, 'Ativo')"),
                   {{QStringLiteral("id"), id}, {QStringLiteral("numero"), numero.isValid() ? numero : QVariant(QMetaType::fromType<qint32>())}});
        Reader r = db.query(QStringLiteral("SELECT contratonumero FROM vendas WHERE id = :id"), {{QStringLiteral("id"), id}});
        return r.next() ? r.value(0).toLongLong() : -1;
    }
};

TEST_P(VendaContratoNumeroTest, ANewDatabaseNumbersFromOneAndKeepsANumberGiven)
{
    AgencyTestDatabase database(GetParam());
    const auto db = database.connect();
    EXPECT_EQ(vender(*db, 10), 1);
    EXPECT_EQ(vender(*db, 11, 900), 900) << "a number brought by the insert stays";
    EXPECT_EQ(vender(*db, 12), 2);
}

TEST_P(VendaContratoNumeroTest, AnUpgradedDatabaseGoesOnAfterItsHighestNumberEvenWhenTheStepRunsAgain)
{
    AgencyTestDatabase database(GetParam(), 10, QStringLiteral("6/vendas.sql"));
    const auto db = database.connect();
    AgencySchema::upgrade(*db);
    EXPECT_EQ(vender(*db, 10), 58);

    // A step cut after its last statement runs again from its start: the numbers never go back.
    db->execute(QStringLiteral("UPDATE parametrizacaos SET versaobancodados = '11' WHERE id = 1"));
    AgencySchema::upgrade(*db);
    EXPECT_EQ(vender(*db, 11), 59);
}

INSTANTIATE_TEST_SUITE_P(Databases, VendaContratoNumeroTest, testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL),
                         databaseKindTestName);

} // namespace

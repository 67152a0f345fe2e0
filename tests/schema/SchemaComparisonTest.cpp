#include "schema/IdSource.h"
#include "tests/schema/SchemaCatalog.h"
#include "tests/schema/AgencyTestDatabase.h"

#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The two dialects held together here; a database brought by the upgrade steps is held to a fresh
// one of its own dialect in AgencyUpgradeTest.
// Both catalogues are read into the same type names (SchemaCatalog), which already equates:
//   DOUBLE PRECISION / DOUBLE            float;
//   TIMESTAMP / DATETIME(3)              timestamp: MySQL's TIMESTAMP would shift values with the
//                                        session's time zone and ends in 2038;
//   BLOB SUB_TYPE TEXT / LONGTEXT        text: MySQL's TEXT stops at 64 KB, a Firebird blob does not;
//   BLOB SUB_TYPE BINARY / LONGBLOB      blob: the same for photos, attachments and templates.
// The differences left, allowed here:
//   decimal(19,s) and decimal(20,s) are decimal(18,s) in Firebird 3, whose exact numbers stop at 18
//   digits; the scale, and so every cent, is the same.
//   char(n) is varchar(n) in Firebird: its driver pads a UTF8 CHAR(n) to 4n bytes on reading, while
//   MySQL returns CHAR without trailing blanks; as VARCHAR both read back the same text.
bool allowedDifference(const QString &firebird, const QString &mySql)
{
    static const QRegularExpression decimal(QStringLiteral("^decimal\\((\\d+),(\\d+)\\)$"));
    const auto f = decimal.match(firebird), m = decimal.match(mySql);
    if (f.hasMatch() && m.hasMatch())
        return f.captured(1) == QLatin1String("18") && f.captured(2) == m.captured(2)
               && (m.captured(1) == QLatin1String("19") || m.captured(1) == QLatin1String("20"));
    return mySql.startsWith(QLatin1String("char(")) && firebird == QLatin1String("var") + mySql;
}

QHash<QString, SchemaCatalog::Column> byName(const QList<SchemaCatalog::Column> &columns)
{
    QHash<QString, SchemaCatalog::Column> result;
    for (const SchemaCatalog::Column &column : columns)
        result.insert(column.table + QLatin1Char('.') + column.name, column);
    return result;
}

class SchemaComparisonTest : public testing::Test {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        firebirdDatabase = std::make_unique<AgencyTestDatabase>(DatabaseKind::Firebird);
        mySqlDatabase = std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL);
        firebird = firebirdDatabase->connect();
        mySql = mySqlDatabase->connect();
    }

    std::unique_ptr<AgencyTestDatabase> firebirdDatabase, mySqlDatabase;
    std::unique_ptr<Connection> firebird, mySql;
};

TEST_F(SchemaComparisonTest, EveryColumnExistsInBothWithTheSameType)
{
    const auto f = byName(SchemaCatalog::columns(*firebird));
    const auto m = byName(SchemaCatalog::columns(*mySql));
    EXPECT_GE(f.size(), 1500);
    for (auto it = f.begin(); it != f.end(); ++it) {
        const std::string where = it.key().toStdString();
        ASSERT_TRUE(m.contains(it.key())) << where << " is missing in MySQL";
        const SchemaCatalog::Column &other = m.value(it.key());
        if (other.type != it->type) {
            EXPECT_TRUE(allowedDifference(it->type, other.type))
                << where << ": " << it->type.toStdString() << " / " << other.type.toStdString();
        }
        EXPECT_EQ(it->notNull, other.notNull) << where;
    }
    for (auto it = m.begin(); it != m.end(); ++it)
        EXPECT_TRUE(f.contains(it.key())) << it.key().toStdString() << " is missing in Firebird";
}

// A new row gets the same values in both: a default set in one dialect only would make the same
// program write "Não" on one database and nothing on the other.
TEST_F(SchemaComparisonTest, EveryColumnHasTheSameDefaultInBoth)
{
    // Both give the current time, MySQL naming its precision.
    const auto normalised = [](QHash<QString, QString> defaults) {
        for (QString &value : defaults)
            if (value.startsWith(QLatin1String("current_timestamp"), Qt::CaseInsensitive))
                value = QStringLiteral("CURRENT_TIMESTAMP");
        return defaults;
    };
    const QHash<QString, QString> f = normalised(SchemaCatalog::defaultValues(*firebird));
    const QHash<QString, QString> m = normalised(SchemaCatalog::defaultValues(*mySql));
    QStringList different;
    for (auto it = f.cbegin(); it != f.cend(); ++it)
        if (m.contains(it.key()) && m.value(it.key()) != it.value())
            different << QStringLiteral("%1: %2 / %3").arg(it.key(), it.value(), m.value(it.key()));
    EXPECT_EQ(different.join(u'\n'), QString());
    EXPECT_EQ(f.value(QStringLiteral("recibos.ok")), QStringLiteral("Sim"));
}

TEST_F(SchemaComparisonTest, MoneyIsExactAndNoTableNumbersItselfBesideItsIdSource)
{
    for (const SchemaCatalog::Column &column : SchemaCatalog::columns(*mySql)) {
        EXPECT_FALSE(column.autoIncrement) << column.table.toStdString() << "." << column.name.toStdString();
        if (column.name.startsWith(QLatin1String("valor")) || column.name.startsWith(QLatin1String("saldo"))
            || column.name.startsWith(QLatin1String("total"))) {
            EXPECT_NE(column.type, QStringLiteral("float")) << column.table.toStdString() << "." << column.name.toStdString() << " " << column.type.toStdString();
        }
    }
}

TEST_F(SchemaComparisonTest, BothHaveTheSameIdSourcesOneForEveryTable)
{
    const QSet<QString> sources = SchemaCatalog::idSources(*firebird);
    EXPECT_EQ(sources, SchemaCatalog::idSources(*mySql));
    for (const QString &table : SchemaCatalog::tables(*firebird))
        if (table != SchemaCatalog::UpgradeLockTable) {
            EXPECT_TRUE(sources.contains(IdSource::name(table, DatabaseKind::MySQL))) << table.toStdString();
        }
}

TEST_F(SchemaComparisonTest, BothHaveTheSameTriggers)
{
    const QSet<QString> events = SchemaCatalog::triggerEvents(*firebird);
    EXPECT_EQ(events, SchemaCatalog::triggerEvents(*mySql));
    EXPECT_TRUE(events.contains(QStringLiteral("contareceber_parcelas before update")));
    EXPECT_TRUE(events.contains(QStringLiteral("contapagar_parcelas before update")));
    EXPECT_EQ(events.size(), 19); // thirteen self-numbering tables, the leads' and properties' codes, the rentals' and sales' contract numbers and two settlement guards
}

} // namespace

/*
 * Writes one filled row and one almost empty row to a table, reads both back through readPacket
 * and checks the column types and the values in the resulting packet. The same expectations hold
 * for both databases, so a difference in how either reports a type shows up as a failure.
 */
#include "platform/data/ResultPacket.h"
#include "tests/support/TestDatabases.h"

namespace {

class ResultPacketTest : public DatabaseTest {
protected:
    void prepare() override
    {
        createTable("CREATE TABLE medidas (id INTEGER NOT NULL PRIMARY KEY, area DOUBLE PRECISION, valor DECIMAL(15,2), nome VARCHAR(20), "
                    "dia DATE, foto {blob})");
        db().execute("INSERT INTO medidas (id, area, valor, nome, dia, foto) VALUES (1, 8.5, 12.34, 'Sala', :dia, :foto)",
                     {{"dia", QDate(2024, 5, 17)}, {"foto", QByteArray::fromHex("00FF")}});
        // Only id is given, so the other five columns are null, which the test's last loop relies
        // on.
        db().execute("INSERT INTO medidas (id) VALUES (2)");
    }
};

TEST_P(ResultPacketTest, EveryColumnArrivesAsItsKindAlikeFromBothDatabases)
{
    Reader leitor = db().query("SELECT id, area, valor, nome, dia, foto FROM medidas ORDER BY id");
    const DataPacket packet = readPacket(leitor);
    // Stops here on a wrong count, since the loop below indexes fields by position.
    ASSERT_EQ(packet.fields.size(), 6);
    const QList<FieldType> tipos{FieldType::Integer, FieldType::Float, FieldType::Currency, FieldType::String, FieldType::Date, FieldType::Blob};
    for (int i = 0; i < tipos.size(); ++i)
        EXPECT_EQ(packet.fields[i].type, tipos[i]) << packet.fields[i].name.toStdString();
    ASSERT_EQ(packet.rows.size(), 2);
    // ORDER BY id makes this the filled row.
    const QVariantList &linha = packet.rows[0];
    EXPECT_EQ(linha[1].toDouble(), 8.5) << "a floating column is no exact decimal";
    EXPECT_EQ(linha[2].value<Currency>(), Currency::fromCents(1234));
    EXPECT_EQ(linha[3].toString(), "Sala");
    EXPECT_EQ(linha[4].toDate(), QDate(2024, 5, 17));
    EXPECT_EQ(linha[5].toByteArray(), QByteArray::fromHex("00FF"));
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(packet.rows[1][i].isValid()) << "null stays null: " << packet.fields[i].name.toStdString();
}

TAVREL_ON_BOTH_DATABASES(ResultPacketTest);

} // namespace

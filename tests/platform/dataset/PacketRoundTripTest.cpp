// Every field type from a table, through a provider's streamed answer over TCP, into a client data
// set, packet by packet: the values the database holds arrive unchanged, on Firebird and MariaDB.
#include "platform/core/Currency.h"
#include "platform/data/Provider.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ProviderConnection.h"
#include "platform/packet/ProviderHost.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/TestServer.h"

#include <QMutex>

namespace {

// Server module that prepare() asks for by name. An instance opens its database connection on the
// first request and keeps it together with the provider, so requests for later packets meet the
// same state.
class TDMTipos : public ProviderHost {
public:
    // Guards settings, which the test writes in prepare() and a module reads while serving a
    // request.
    static inline QMutex settingsLock;
    static inline ConnectionSettings settings;

    QCborValue providerRequest(const QString &provider, const QString &operation, const QCborMap &request) override
    {
        return QCborValue::fromCbor(providerRequestEncoded(provider, operation, request));
    }
    QByteArray providerRequestEncoded(const QString &, const QString &operation, const QCborMap &request) override
    {
        if (!m_connection) {
            // Held only while settings is read. It is released before open(), so a slow database
            // connection does not block others waiting for the settings.
            QMutexLocker lock(&settingsLock);
            m_connection = std::make_unique<Connection>(settings);
            lock.unlock();
            m_connection->open();
            m_provider.bind(m_connection.get());
        }
        return m_provider.handleEncoded(operation, request);
    }

private:
    std::unique_ptr<Connection> m_connection;
    // The fields stand in the order of the SELECT's columns and of the cells in rows, since the
    // test compares by position. NoRowsKeepTheFields sends its own SELECT and relies on
    // AllowCommandText.
    Provider m_provider{Provider::Definition{
        "dspTipos",
        "SELECT id, grande, texto, valor, peso, dia, hora, momento, obs, foto, ok FROM tipos ORDER BY id",
        {},
        {ProviderField::key("id", FieldType::Integer), ProviderField::column("grande", FieldType::LargeInt),
         ProviderField::column("texto", FieldType::String, 40), ProviderField::column("valor", FieldType::Currency, 0, 18, 4),
         ProviderField::column("peso", FieldType::Float), ProviderField::column("dia", FieldType::Date),
         ProviderField::column("hora", FieldType::Time), ProviderField::column("momento", FieldType::DateTime),
         ProviderField::column("obs", FieldType::Memo), ProviderField::column("foto", FieldType::Blob),
         ProviderField::column("ok", FieldType::Boolean)},
        "tipos",
        UpdateMode::KeyOnly,
        AllowCommandText}};
};

const ServerClassRegistry &registry()
{
    static const ServerClassRegistry r = [] {
        ServerClassRegistry reg;
        reg.registerClass<TDMTipos>("TDMTipos");
        return reg;
    }();
    return r;
}

class PacketRoundTrip : public DatabaseTest {
protected:
    // The order matters: the rows are stored and the settings published before the server starts,
    // and the client needs the server's port. Each test opens cds itself.
    void prepare() override
    {
        const bool firebird = kind() == DatabaseKind::Firebird;
        // MariaDB drops milliseconds unless the column says (3). It needs DECIMAL(19,4) for the
        // largest qint64, 922337203685477.5807: 15 digits before the point and 4 after.
        db().execute(QStringLiteral("CREATE TABLE tipos (id INTEGER NOT NULL PRIMARY KEY, grande BIGINT, texto VARCHAR(40),"
                                    " valor DECIMAL(%1,4), peso DOUBLE PRECISION, dia DATE, hora TIME%2, momento %3,"
                                    " obs %4, foto %5, ok BOOLEAN)")
                         .arg(firebird ? "18" : "19", firebird ? "" : "(3)", firebird ? "TIMESTAMP" : "DATETIME(3)",
                              firebird ? "BLOB SUB_TYPE TEXT" : "TEXT", firebird ? "BLOB" : "LONGBLOB"));
        // The largest amounts each database keeps exactly (Firebird's driver goes through a double).
        const qint64 largest = firebird ? 999'999'999'999'999 : std::numeric_limits<qint64>::max();
        // The length is given because the first byte is zero: read as a C string, the literal
        // would come out empty.
        const QByteArray bytes("\x00\xff\x7f", 3);
        // Ids 1 and 2 hold values from the upper and lower ends of the types; id 2 also has empty
        // text and bytes, which must not turn into nulls. The moment of id 3 is one millisecond
        // before 1970.
        rows = {
            {1, qlonglong(std::numeric_limits<qint64>::max()), QStringLiteral("Ação São João ü €"),
             QVariant::fromValue(Currency::fromRaw(largest)), 1.5, QDate(9999, 12, 31), QTime(23, 59, 59, 999),
             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QStringLiteral("linha 1\nlinha 2 ç"), bytes, true},
            {2, qlonglong(std::numeric_limits<qint64>::min()), QStringLiteral(""),
             QVariant::fromValue(Currency::fromRaw(-largest)), -2.25, QDate(1, 1, 1), QTime(0, 0),
             QDateTime(QDate(1, 1, 1), QTime(0, 0)), QStringLiteral(""), QByteArray(""), false},
            {3, 0, QStringLiteral("x"), QVariant::fromValue(Currency::fromCents(1)), 0.0, QDate(1969, 12, 31),
             QTime(12, 0, 0, 1), QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999)), QStringLiteral("y"),
             QByteArray("z"), true},
        };
        QVariantList nulls(11);
        nulls[0] = 4;
        rows.append(nulls);
        // Four plain rows bring the total to eight, so packets of three end with a partial one of
        // two. Id 5 gets 2024-02-29 plus 5 days, 2024-03-05, and the time 05:05.
        for (int id = 5; id <= 8; ++id)
            rows.append({id, qlonglong(id), QStringLiteral("Linha %1").arg(id), QVariant::fromValue(Currency::fromCents(id)),
                         double(id), QDate(2024, 2, 29).addDays(id), QTime(id, id), QDateTime(QDate(2024, 3, id), QTime(id, 0)),
                         QStringLiteral("obs %1").arg(id), QByteArray(id, 'b'), id % 2 == 0});
        for (const QVariantList &row : rows) {
            QVariantMap values;
            // Names follow the cell's position, c0 to c10. The INSERT lists no columns, so a row's
            // cells must stand in the table's column order.
            for (int i = 0; i < row.size(); ++i)
                values.insert(QStringLiteral("c%1").arg(i), row[i]);
            db().execute("INSERT INTO tipos VALUES (:c0, :c1, :c2, :c3, :c4, :c5, :c6, :c7, :c8, :c9, :c10)", values);
        }
        {
            QMutexLocker lock(&TDMTipos::settingsLock);
            TDMTipos::settings = database().settings();
        }
        server = std::make_unique<TestServer>(registry());
        client.open(clientOptions(server->tcpPort(), "acme|maria|PRINCIPAL", TestAccess::Password));
        module = std::make_unique<RemoteProviderConnection>(client, "TDMTipos");
        cds.setProvider(module.get(), "dspTipos");
    }

    // The client closes first, while its server still runs. The server goes before the base class
    // tears down, as its modules hold connections to the test database.
    void TearDown() override
    {
        client.close();
        server.reset();
        DatabaseTest::TearDown();
    }

    QList<QVariantList> rows;
    std::unique_ptr<TestServer> server;
    RemoteConnection client;
    std::unique_ptr<RemoteProviderConnection> module;
    // Declared after module and client, so destroyed before them: it works through the raw pointer
    // prepare() gave it.
    ClientDataSet cds;
};

TEST_P(PacketRoundTrip, EveryTypeArrivesAsTheDatabaseHoldsItAcrossPackets)
{
    cds.setPacketRecords(3); // packet boundaries after rows 3 and 6
    cds.open();
    EXPECT_EQ(cds.recordCount(), 3);
    int row = 0;
    // Moving past the last loaded row has to fetch the next packet, or eof() would end the walk
    // after three of the eight rows.
    for (cds.first(); !cds.eof(); cds.next(), ++row) {
        ASSERT_LT(row, rows.size());
        for (int f = 0; f < cds.fieldCount(); ++f) {
            const QVariant want = rows[row][f];
            const QVariant got = cds.value(f);
            EXPECT_EQ(got.isValid(), want.isValid()) << "row " << row << " " << cds.field(f).name().toStdString();
            // Booleans are compared by toBool() below, whatever type the variant has: MariaDB's
            // BOOLEAN is a TINYINT.
            if (want.isValid() && got.isValid() && cds.field(f).def.type != FieldType::Boolean) {
                EXPECT_EQ(got, want) << "row " << row << " " << cds.field(f).name().toStdString();
            } else if (want.isValid()) {
                EXPECT_EQ(got.toBool(), want.toBool()) << "row " << row;
            }
        }
    }
    EXPECT_EQ(row, rows.size());
    EXPECT_FALSE(cds.value("texto").isNull()) << "the last row's text is a value";
    cds.first();
    cds.next();
    EXPECT_TRUE(cds.value("texto").isValid() && cds.value("texto").toString().isEmpty()) << "empty text is not null";
}

TEST_P(PacketRoundTrip, NoRowsKeepTheFields)
{
    // The same columns with a condition no row meets, so the field definitions cannot be derived
    // from any row.
    cds.setCommandText("SELECT id, grande, texto, valor, peso, dia, hora, momento, obs, foto, ok FROM tipos WHERE 1 = 0");
    cds.open();
    EXPECT_TRUE(cds.isActive());
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_EQ(cds.fieldCount(), 11);
    EXPECT_EQ(cds.field(3).def.type, FieldType::Currency);
}

TAVREL_ON_BOTH_DATABASES(PacketRoundTrip);

} // namespace

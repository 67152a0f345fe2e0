/*
 * Reads Firebird columns through the program's connection and checks them in two ways: against
 * Qt's QIBASE driver reading the same rows, and against decimal texts written in the tests. Each
 * test starts from a new database whose table holds a full row, a row of nulls and a row with
 * whole numbers in scaled columns. The comparison walks both results in step, while the other
 * tests cover exact decimals up to the ends of their storage and parameter texts the engine must
 * refuse.
 */
#include "platform/data/FirebirdEnvironment.h"
#include "tests/platform/data/ColumnsAlike.h"
#include "tests/support/TestDatabases.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The connection's Firebird driver gives what Qt's own Firebird driver gave for every column type
// the schema uses (the rest of the system was written against it), read from the same rows: the
// fields as described and each value's type, nullness and text. Scaled numbers are exact where Qt's
// driver went through a double ("12.3456", not "12.345600000000001"): they are compared as numbers.
class FirebirdDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_database = std::make_unique<TestDatabase>(DatabaseKind::Firebird);
        m_connection = m_database->connect();
        Connection &c = *m_connection;
        c.execute("CREATE TABLE tipos (i INTEGER NOT NULL, s SMALLINT, b BIGINT, n NUMERIC(15,2), n4 NUMERIC(18,4), n9 NUMERIC(9,2),"
                  " d DATE, ts TIMESTAMP, tm TIME, c CHAR(3), v VARCHAR(10), bt BLOB SUB_TYPE 1, bb BLOB SUB_TYPE 0,"
                  " f FLOAT, dp DOUBLE PRECISION, bo BOOLEAN, oc VARCHAR(5) CHARACTER SET OCTETS, dd DECIMAL(18,6))");
        const QString insert = "INSERT INTO tipos VALUES (:i, :s, :b, :n, :n4, :n9, :d, :ts, :tm, :c, :v, :bt, :bb, :f, :dp, :bo, :oc, :dd)";
        // The values go in under different forms: n, n9, dp and dd as text, n4 and f as doubles. b
        // is 1099511627776, which needs more than 32 bits, and bb has a zero byte in the middle,
        // so its length is given and a read that stopped at the zero would lose the last byte.
        c.execute(insert, {{"i", 1}, {"s", 2}, {"b", qlonglong(1) << 40}, {"n", "1500.29"}, {"n4", 12.3456}, {"n9", "-0.05"},
                           {"d", QDate(2024, 2, 29)}, {"ts", QDateTime(QDate(2026, 3, 10), QTime(12, 34, 56, 789))},
                           {"tm", QTime(23, 59, 59)}, {"c", "Sim"}, {"v", QString::fromUtf8("Não")},
                           {"bt", QString::fromUtf8("texto ção")}, {"bb", QByteArray("\x01\x00\x02", 3)}, {"f", 1.5},
                           {"dp", "2.25"}, {"bo", true}, {"oc", QByteArray("ab")}, {"dd", "1.1234"}});
        // Column i is NOT NULL and orders the rows, so it alone keeps a value; an invalid QVariant
        // binds null to the others.
        QVariantMap nulls{{"i", 2}};
        for (const char *name : {"s", "b", "n", "n4", "n9", "d", "ts", "tm", "c", "v", "bt", "bb", "f", "dp", "bo", "oc", "dd"})
            nulls.insert(name, QVariant());
        c.execute(insert, nulls);
        // Whole numbers in scaled columns, for the reading without a decimal point; the columns
        // not named stay null.
        c.execute("INSERT INTO tipos (i, n, n9) VALUES (3, 1500, 0)");
    }

    void TearDown() override
    {
        // The connection goes before the database it is open on.
        m_connection.reset();
        m_database.reset();
    }

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<Connection> m_connection;
};

TEST_F(FirebirdDriverTest, ReadsEveryColumnTypeAsQtsOwnDriver)
{
    // The last three columns are expressions, so their descriptions come from the statement and
    // not from a table column.
    const QString select = "SELECT t.*, 1.5 AS lit, COUNT(*) OVER () AS cnt, CAST('x' AS VARCHAR(3)) AS cx FROM tipos t ORDER BY i";
    FirebirdEnvironment::prepare();
    const FirebirdLocation location = FirebirdLocation::parse(m_database->settings().database);
    {
        QSqlDatabase qt = QSqlDatabase::addDatabase("QIBASE", "driver-de-referencia");
        qt.setDatabaseName(location.path);
        qt.setUserName("SYSDBA");
        qt.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(qt.open());
        QSqlQuery expected(qt);
        expected.setForwardOnly(true);
        ASSERT_TRUE(expected.exec(select));
        Reader ours = m_connection->query(select);
        const QSqlRecord theirs = expected.record();
        // A scaled number's length is its declared precision in Qt's description.
        expectColumnsAlike(ours.record(), theirs,
                           [](const QSqlField &f) { return f.precision() == 0 || f.metaType() != QMetaType::fromType<double>(); });
        // A fatal failure in a called function leaves only that function, so the test has to stop
        // here itself before comparing values column by column.
        if (HasFatalFailure())
            return;
        int rows = 0;
        while (expected.next()) {
            ASSERT_TRUE(ours.next());
            ++rows;
            for (int i = 0; i < theirs.count(); ++i) {
                const QVariant a = expected.value(i), b = ours.value(i);
                SCOPED_TRACE(theirs.fieldName(i).toStdString() + " row " + std::to_string(rows));
                EXPECT_EQ(b.metaType(), a.metaType());
                EXPECT_EQ(b.isNull(), a.isNull());
                if (theirs.field(i).precision() > 0 && theirs.field(i).metaType() == QMetaType::fromType<double>())
                    EXPECT_DOUBLE_EQ(b.toDouble(), a.toDouble()) << b.toString().toStdString();
                else
                    EXPECT_EQ(b.toString(), a.toString());
                // Turning bytes into text can make different bytes look the same, since invalid
                // UTF-8 becomes a replacement character; binary columns are therefore compared
                // byte by byte as well.
                if (a.metaType() == QMetaType::fromType<QByteArray>()) {
                    EXPECT_EQ(b.toByteArray(), a.toByteArray());
                }
            }
        }
        // The loop follows Qt's rows, so surplus rows on the connection's side show only here, and
        // the count catches a loop that ended early or never ran.
        EXPECT_FALSE(ours.next());
        EXPECT_EQ(rows, 3);
    }
    // Qt wants no query or handle of a connection alive when it is removed, which is why both live
    // in the block above.
    QSqlDatabase::removeDatabase("driver-de-referencia");
}

TEST_F(FirebirdDriverTest, ScaledNumbersReadAsExactText)
{
    // Scaled columns are stored as integers: 1500.29 in n is 150029 at scale 2. In dd, 1.1234 is
    // 1123400 at scale 6, and its two trailing zeros must not appear in the text.
    Reader r = m_connection->query("SELECT n, n4, n9, dd FROM tipos WHERE i = :i", {{"i", 1}});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("n").toString(), "1500.29");
    EXPECT_EQ(r.value("n4").toString(), "12.3456");
    EXPECT_EQ(r.value("n9").toString(), "-0.05");
    EXPECT_EQ(r.value("dd").toString(), "1.1234");
    // 1500 is stored in n as 150000; once the zeros of the fraction are dropped, the decimal point
    // must go too.
    Reader whole = m_connection->query("SELECT n, n9 FROM tipos WHERE i = :i", {{"i", 3}});
    ASSERT_TRUE(whole.next());
    EXPECT_EQ(whole.value("n").toString(), "1500");
    EXPECT_EQ(whole.value("n9").toString(), "0");
}

// Scaled numbers of every storage (SMALLINT, INTEGER, BIGINT) and scale, at the ends of their
// ranges: the exact decimal, without trailing fraction zeros, its sign kept.
TEST_F(FirebirdDriverTest, ScaledNumbersOfEveryStorageAndScaleReadAsExactText)
{
    // The SQL type to cast to, the text given to the engine and the text expected back.
    struct Caso {
        const char *tipo, *dado, *lido;
    };
    // The limits are those of the stored integer, not of the declared digits: NUMERIC(4,1) sits in
    // 16 bits, so -32768 reads as -3276.8. Two cases are easy to break: -0.0001 is stored as -1,
    // whose whole part is 0 and cannot carry the sign, and the lowest 64-bit integer has no
    // positive counterpart, so it cannot simply be negated before its digits are written.
    const Caso casos[] = {
        {"NUMERIC(4,1)", "-3276.8", "-3276.8"},         {"NUMERIC(4,1)", "3276.7", "3276.7"},
        {"NUMERIC(4,1)", "0.0", "0"},                   {"NUMERIC(4,1)", "-0.1", "-0.1"},
        {"NUMERIC(9,2)", "-21474836.48", "-21474836.48"}, {"NUMERIC(9,2)", "10.10", "10.1"},
        {"NUMERIC(9,2)", "-20.00", "-20"},              {"NUMERIC(18,4)", "0", "0"},
        {"NUMERIC(18,4)", "-0.0001", "-0.0001"},        {"NUMERIC(18,4)", "99999999999999.9999", "99999999999999.9999"},
        {"NUMERIC(18,4)", "-12.3400", "-12.34"},        {"NUMERIC(18,4)", "100", "100"},
        {"NUMERIC(18,18)", "0.000000000000000001", "0.000000000000000001"},
        {"NUMERIC(18,18)", "-0.5", "-0.5"},             {"NUMERIC(18,18)", "9.223372036854775807", "9.223372036854775807"},
        {"NUMERIC(18,18)", "-9.223372036854775808", "-9.223372036854775808"},
        {"DECIMAL(18,2)", "-0.01", "-0.01"},            {"DECIMAL(18,2)", "92233720368547758.07", "92233720368547758.07"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + caso.dado);
        // The inner cast makes the parameter a VARCHAR, so the engine itself turns the text into
        // the scaled type and no rounding of ours comes in between. Thirty characters hold the
        // longest case, which has 21. The type is put into the text because a parameter can only
        // stand for a value, and RDB$DATABASE gives exactly one row.
        Reader r = m_connection->query(QStringLiteral("SELECT CAST(CAST(:dado AS VARCHAR(30)) AS %1) AS v FROM RDB$DATABASE").arg(caso.tipo),
                                       {{"dado", caso.dado}});
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value("v").toString(), QString::fromLatin1(caso.lido));
    }
}

// A text the engine cannot read as the parameter's type is refused by the engine, not bound as 0.
TEST_F(FirebirdDriverTest, ATextThatIsNoNumberIsRefused)
{
    EXPECT_THROW(m_connection->execute("UPDATE tipos SET n = :n WHERE i = 1", {{"n", "abc"}}), DatabaseError);
    EXPECT_THROW(m_connection->execute("UPDATE tipos SET d = :d WHERE i = 1", {{"d", "31/02/2024"}}), DatabaseError);
    // Reads the row back to show that the refused updates left the values from SetUp in place.
    Reader r = m_connection->query("SELECT n, d FROM tipos WHERE i = :i", {{"i", 1}});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("n").toString(), "1500.29");
    EXPECT_EQ(r.value("d").toDate(), QDate(2024, 2, 29));
}

} // namespace

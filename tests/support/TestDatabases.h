#pragma once

#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// Fresh databases for tests: a Firebird file in a temporary folder, or a database of its own on the
// MariaDB server that scripts/test-services starts (TAVREL_TEST_MYSQL_HOST, _PORT, _USER,
// _PASSWORD). Every database has a unique name, so tests may run in parallel (ctest -j).
namespace TestDatabases {

// The test MariaDB server, when the environment names one.
std::optional<ConnectionSettings> mysqlServer();

// Why MySQL tests cannot run, for GTEST_SKIP or FAIL.
std::string mysqlMissingMessage();

// CI=true: a missing MariaDB fails the test instead of skipping it.
bool mysqlRequired();

// Where a new database may be made: a file in the folder (Firebird) or an unused name on the test
// MariaDB server (MySQL, which requires mysqlServer()). Nothing is created.
ConnectionSettings unusedLocation(DatabaseKind kind, const QString &folder);

} // namespace TestDatabases

// In a test body or SetUp: skips (fails under CI=true) when no test MariaDB is configured.
#define TAVREL_REQUIRE_MYSQL()                                                      \
    do {                                                                            \
        if (!TestDatabases::mysqlServer()) {                                        \
            if (TestDatabases::mysqlRequired())                                     \
                FAIL() << TestDatabases::mysqlMissingMessage();                     \
            GTEST_SKIP() << TestDatabases::mysqlMissingMessage();                   \
        }                                                                           \
    } while (false)

// A new empty database, dropped when the object goes (close its connections first).
class TestDatabase {
public:
    // MySQL needs TestDatabases::mysqlServer(); throws DatabaseError when creation fails.
    explicit TestDatabase(DatabaseKind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const ConnectionSettings &settings() const { return m_settings; }
    // A new open connection to the database.
    std::unique_ptr<Connection> connect() const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    ConnectionSettings m_settings;
};

// A fixture run once per database kind: each test gets a fresh database and an open connection.
//   class MeuTeste : public DatabaseTest {};
//   TEST_P(MeuTeste, Algo) { db().execute("CREATE TABLE t (id INTEGER)"); }
//   TAVREL_ON_BOTH_DATABASES(MeuTeste);
class DatabaseTest : public ::testing::TestWithParam<DatabaseKind> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after SetUp has made the database, unless the test was skipped: tables and rows go here.
    virtual void prepare() {}

    // CREATE TABLE in either dialect: "{blob}", "{memo}" and "{timestamp}" become the dialect's types.
    void createTable(const QString &statement);

    DatabaseKind kind() const { return GetParam(); }
    Connection &db() { return *m_connection; }
    TestDatabase &database() { return *m_database; }

private:
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<Connection> m_connection;
};

// The DatabaseError the work throws, to check its code and text; a test failure when it throws none.
//   const auto error = databaseErrorOf([&] { db().execute("INSERT ..."); });
//   ASSERT_TRUE(error);
//   EXPECT_EQ(error->nativeCode(), -803);
std::optional<DatabaseError> databaseErrorOf(const std::function<void()> &work);

// Test names and messages say "Firebird" or "MySQL".
inline void PrintTo(DatabaseKind kind, std::ostream *out)
{
    *out << databaseKindName(kind).toStdString();
}

std::string databaseKindTestName(const ::testing::TestParamInfo<DatabaseKind> &info);

#define TAVREL_ON_BOTH_DATABASES(Suite)                                                  \
    INSTANTIATE_TEST_SUITE_P(Databases, Suite,                                           \
                             ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), \
                             databaseKindTestName)

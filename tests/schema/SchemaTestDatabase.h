#pragma once

#include "platform/data/Connection.h"

#include <QTemporaryDir>

#include <memory>

// A database made for one test and dropped afterwards: a Firebird file in a temporary folder, or a
// MariaDB database with a name of its own on the test server (TAVREL_TEST_MYSQL_HOST/PORT/USER/
// PASSWORD, as scripts/test-services exports them).
class SchemaTestDatabase {
public:
    // Where a database of the kind may be made; nothing is made yet.
    static std::unique_ptr<SchemaTestDatabase> location(DatabaseKind kind);
    // An empty database of the kind with nothing in it.
    static std::unique_ptr<SchemaTestDatabase> empty(DatabaseKind kind);
    // An agency database built by the schema scripts. A Firebird one is built with forced writes
    // off, which takes a second instead of half a minute of disk flushes; it is thrown away anyway.
    static std::unique_ptr<SchemaTestDatabase> agency(DatabaseKind kind);

    ~SchemaTestDatabase();

    const ConnectionSettings &settings() const { return m_settings; }
    // A new open connection to the database.
    std::unique_ptr<Connection> connect() const;

    // False when no MariaDB test server is configured.
    static bool mySqlAvailable();

private:
    explicit SchemaTestDatabase(DatabaseKind kind);

    void withoutForcedWrites() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    ConnectionSettings m_settings;
};

// Skips a MySQL case when no test server is configured, except in CI where that is a failure.
#define SKIP_WITHOUT_MYSQL(kind)                                                                   \
    do {                                                                                           \
        if ((kind) == DatabaseKind::MySQL && !SchemaTestDatabase::mySqlAvailable()) {              \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                FAIL() << "MariaDB de teste não configurado (TAVREL_TEST_MYSQL_HOST).";            \
            GTEST_SKIP() << "MariaDB de teste não configurado";                                    \
        }                                                                                          \
    } while (false)

// Test names for cases run on both kinds.
std::string kindName(DatabaseKind kind);

#pragma once

#include "tests/support/TestDatabases.h"

// An agency database built by the schema scripts for one test. A Firebird one is built with forced
// writes off, which takes a second instead of half a minute of disk flushes; it is thrown away
// anyway. AgencySchema::create itself is tested separately, with the engines' normal durability.
class AgencyTestDatabase {
public:
    explicit AgencyTestDatabase(DatabaseKind kind);

    const ConnectionSettings &settings() const { return m_database.settings(); }
    std::unique_ptr<Connection> connect() const { return m_database.connect(); }

private:
    void withoutForcedWrites() const;

    TestDatabase m_database;
};

// Skips a MySQL case when no test MariaDB is configured (fails under CI=true).
#define SKIP_WITHOUT_MYSQL(kind)                                                                   \
    do {                                                                                           \
        if ((kind) == DatabaseKind::MySQL)                                                         \
            TAVREL_REQUIRE_MYSQL();                                                                \
    } while (false)

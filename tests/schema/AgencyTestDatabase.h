#pragma once

#include "schema/AgencySchema.h"
#include "tests/support/TestDatabases.h"

#include <QStringList>

// An agency database built by the schema scripts for one test. A Firebird one is built with forced
// writes off, which takes a second instead of half a minute of disk flushes; it is thrown away
// anyway. AgencySchema::create itself is tested separately, with the engines' normal durability.
class AgencyTestDatabase {
public:
    // A database of the current version from the creation scripts. An older version, or rows to hold,
    // give the database as the earlier scripts built it: the oldest upgradable version from its scripts
    // kept in tests/fixtures/schema/<version>, the rows of a fixture script below tests/fixtures/schema
    // ("6/agencia.sql") put in there, then the upgrade steps up to the version, which carry them as
    // they carry an agency's.
    explicit AgencyTestDatabase(DatabaseKind kind, int version = AgencySchema::version, const QString &rowsAtOldest = {});

    const ConnectionSettings &settings() const { return m_database.settings(); }
    std::unique_ptr<Connection> connect() const { return m_database.connect(); }

private:
    void withoutForcedWrites() const;
    void run(const QStringList &scripts) const;

    TestDatabase m_database;
};

// Skips a MySQL case when no test MariaDB is configured (fails under CI=true).
#define SKIP_WITHOUT_MYSQL(kind)                                                                   \
    do {                                                                                           \
        if ((kind) == DatabaseKind::MySQL)                                                         \
            TAVREL_REQUIRE_MYSQL();                                                                \
    } while (false)

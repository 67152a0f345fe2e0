#pragma once

#include "platform/packet/DatabaseKind.h"
#include "tests/support/TestDatabases.h"

#include <cstdio>
#include <vector>

// The databases a benchmark runs on: Firebird, then MariaDB when scripts/test-services started one.
inline std::vector<DatabaseKind> benchDatabaseKinds()
{
    std::vector<DatabaseKind> kinds{DatabaseKind::Firebird};
    if (TestDatabases::mysqlServer())
        kinds.push_back(DatabaseKind::MySQL);
    else
        std::printf("No test MariaDB (scripts/test-services): Firebird only.\n");
    return kinds;
}

// A benchmark's argument for a database kind: 0 Firebird, 1 MariaDB.
inline int benchDatabaseArg(DatabaseKind kind)
{
    return kind == DatabaseKind::MySQL ? 1 : 0;
}

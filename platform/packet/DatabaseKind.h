#pragma once

#include <QString>
#include <QStringView>

// The two database engines the system runs on. The kind belongs to each connection: one process may
// hold connections of both kinds at once (a local database and a partner network's database).
enum class DatabaseKind { Firebird, MySQL };

// "Firebird" or "MySQL", the texts the system stores and exchanges.
QString databaseKindName(DatabaseKind kind);

// "MySQL" (any case) is MySQL; every other text is Firebird, as the system's dialect switches read it.
DatabaseKind databaseKindFromName(QStringView name);

#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>

// Where a connection goes and as whom.
struct ConnectionSettings {
    DatabaseKind kind = DatabaseKind::Firebird;
    // Firebird: "path" (the embedded engine in this process), "host:path" or "host/port:path" (a
    // Firebird server). MySQL: the database name; empty connects to the server without a database.
    QString database;
    // MySQL only (Firebird carries its server inside `database`); port 0 is the default 3306.
    QString host{};
    int port = 0;
    QString user{};
    QString password{};

    friend bool operator==(const ConnectionSettings &, const ConnectionSettings &) = default;
};

// A Firebird database location split into its server part and its file path.
struct FirebirdLocation {
    QString host; // empty: the embedded engine
    int port = 0; // 0: the server's default port
    QString path;

    bool isEmbedded() const { return host.isEmpty(); }

    // "srv/3050:C:\dados\banco.fdb", "srv:/dados/banco.fdb", "/dados/banco.fdb", "C:\dados\banco.fdb".
    // A single letter before the first colon is a drive, not a server.
    static FirebirdLocation parse(const QString &database);
};

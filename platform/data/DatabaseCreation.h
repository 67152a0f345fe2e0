#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QStringList>
#include <functional>

class Connection;

// Making and removing whole databases.
//
//   ConnectionSettings settings{DatabaseKind::Firebird, "/dados/agencia.fdb"};
//   DatabaseCreation::create(settings, {tabelas, procedimentos},          // scripts' texts, in order
//                            [](Connection &db) { /* rows the database starts with */ });
//
// Firebird: the file is made through the client library's API (Qt's driver cannot create one)
// with "CREATE DATABASE '<location>' USER '<user>' DEFAULT CHARACTER SET UTF8", dialect 3; the
// location may name a server ("host:path"), which then needs the password. An existing file is
// refused. MySQL: CREATE DATABASE with utf8mb4 on the settings' server; the name may hold letters,
// digits and "_" only.
namespace DatabaseCreation {

// An empty database where the settings point.
void createEmpty(const ConnectionSettings &settings);

// A database with the scripts run in order (see SqlScript), each in one transaction, then the
// completion in a transaction of its own. When anything fails, the new database is dropped again
// and the error, naming the script's line, is thrown.
//
// A Firebird file is built with forced writes off (nothing waits on the disk page by page) and
// switched to forced writes once complete. An embedded one is built under a temporary name beside
// its own ("<name>.criando", one creator at a time) and renamed into place only when complete, so
// a crash or power cut in the middle never leaves a file under the real name for the next start to
// take for a database; what such a crash left is removed by the next creation.
void create(const ConnectionSettings &settings, const QStringList &scripts,
            const std::function<void(Connection &)> &complete = {});

// Removes the database: the Firebird file, the MySQL database (a missing MySQL database is no error).
// Nobody may be connected to it.
void drop(const ConnectionSettings &settings);

} // namespace DatabaseCreation

#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QStringList>

// Making and removing whole databases.
//
//   ConnectionSettings settings{DatabaseKind::Firebird, "/dados/agencia.fdb"};
//   DatabaseCreation::create(settings, {tabelas, procedimentos});   // scripts' texts, in order
//
// Firebird: the file is made through the client library's API (Qt's driver cannot create one)
// with "CREATE DATABASE '<location>' USER '<user>' DEFAULT CHARACTER SET UTF8", dialect 3; the
// location may name a server ("host:path"), which then needs the password. An existing file is
// refused. MySQL: CREATE DATABASE with utf8mb4 on the settings' server; the name may hold letters,
// digits and "_" only.
namespace DatabaseCreation {

// An empty database where the settings point.
void createEmpty(const ConnectionSettings &settings);

// An empty database with the scripts run in order (see SqlScript). When a script fails, the new
// database is dropped again and the error, naming the script's line, is thrown.
void create(const ConnectionSettings &settings, const QStringList &scripts);

// Removes the database: the Firebird file, the MySQL database (a missing MySQL database is no error).
// Nobody may be connected to it.
void drop(const ConnectionSettings &settings);

} // namespace DatabaseCreation

#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// The agency database: every table, id source, trigger and routine, and the fixed rows (the
// settings row with id 1 and the rental events the programs name by id).
//
//   AgencySchema::create({DatabaseKind::Firebird, dataDir + "/tavrel.fdb"});
//
// The settings row's versaobancodados holds the schema version the database was built or last
// updated to; versionText() is the version these scripts build.
namespace AgencySchema {

inline constexpr int version = 7;
QString versionText();

// The creation scripts of the kind, in the order they run.
QStringList scripts(DatabaseKind kind);

// A new, empty agency database where the settings point (a Firebird file that must not exist yet,
// or a MySQL database on the settings' server), with what `complete` adds (the first user) before
// it is in place. On failure nothing is left behind (see DatabaseCreation::create).
void create(const ConnectionSettings &settings, const std::function<void(Connection &)> &complete = {});

} // namespace AgencySchema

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
//   AgencySchema::upgrade(connection);   // an existing database brought to `version`
//
// The settings row's versaobancodados holds the schema version the database was built or last
// upgraded to; versionText() is the version these scripts build. Every change of the schema is an
// upgrade step (see README.md): the creation scripts and the steps build the same database.
namespace AgencySchema {

inline constexpr int version = 17;
// The oldest version upgrade() brings forward; older ones were development builds.
inline constexpr int oldestUpgradable = 6;
QString versionText();

// The creation scripts of the kind, in the order they run.
QStringList scripts(DatabaseKind kind);

// A new agency database where the settings point (a Firebird file that must not exist yet, or a
// MySQL database on the settings' server), holding the fixed rows and the municipality list
// (Municipios), with what `complete` adds (the first user) before it is in place. On failure nothing is left behind (see DatabaseCreation::create).
void create(const ConnectionSettings &settings, const std::function<void(Connection &)> &complete = {});

// The upgrade step of the kind that brings a database from version step - 1 to step.
QString upgradeStep(DatabaseKind kind, int step);

// The version the database's settings row holds. AppError when there is no settings row or its
// versaobancodados is no version number.
int storedVersion(Connection &connection);

// AppError, naming both versions, for a version upgrade() refuses: newer than `version`, or older
// than oldestUpgradable.
void checkUpgradable(int found);

// What the caller does around the steps of an upgrade.
struct UpgradeHooks {
    // Under the lock, before the first step, with the version found (the server's backup goes here);
    // an error here stops the upgrade before anything changed.
    std::function<void(int found)> beforeSteps;
    // After each step committed, with the version it reached.
    std::function<void(int reached)> stepDone;
};

// Brings the database of the connection to `version`, one step after the other, and answers the
// version it found. A database at `version` is left alone without waiting for anything. Otherwise,
// under UpgradeLock (another upgrade of the same database, in this process or any other, is waited
// for, and then usually leaves nothing to do), the version is read again and the missing steps run
// in order, each in one transaction (cut where the step's script commits; MySQL also commits every
// DDL statement), each checked to have raised versaobancodados to its number.
// Refused with AppError, changing nothing: a database newer than `version`, older than
// oldestUpgradable, or without a version number. A failed step throws AppError naming the step and
// the database's message; the steps before it stay done, and a run again starts from that step.
int upgrade(Connection &connection, const UpgradeHooks &hooks = {});

} // namespace AgencySchema

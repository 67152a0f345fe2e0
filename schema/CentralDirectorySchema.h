#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QString>

// The hosting service's central directory (accounts, published program versions, partner
// networks and their members): a MySQL database of its own, apart from the agencies' databases.
// The programs only read it; this builds one for tests and local set-ups.
namespace CentralDirectorySchema {

QString script();

// A new directory database where the MySQL settings point.
void create(const ConnectionSettings &settings);

} // namespace CentralDirectorySchema

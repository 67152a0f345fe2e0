#pragma once

#include "platform/packet/ConnectionSettings.h"

// What Qt's Firebird driver cannot do, done through the client library itself.
namespace FirebirdApi {

// Throws DatabaseError with the engine's text and SQLCODE.
void createDatabase(const ConnectionSettings &settings);
void dropDatabase(const ConnectionSettings &settings);
// Forced writes: each page written through to the disk at once (on), or left to the system (off,
// for a database being built, which is thrown away if anything goes wrong). Nobody else may be
// attached meanwhile.
void setForcedWrites(const ConnectionSettings &settings, bool on);

} // namespace FirebirdApi

#pragma once

#include "platform/packet/ConnectionSettings.h"

// What Qt's Firebird driver cannot do, done through the client library itself.
namespace FirebirdApi {

// Throws DatabaseError with the engine's text and SQLCODE.
void createDatabase(const ConnectionSettings &settings);
void dropDatabase(const ConnectionSettings &settings);

} // namespace FirebirdApi

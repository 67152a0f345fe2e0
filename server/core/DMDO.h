#pragma once

#include "server/core/ServerModule.h"

// Data module of the settings, users, lookups and searches used across the client.
// Its providers are added as their registers are built.
class TDMO : public ServerModule {};

#pragma once

#include "server/core/ServerModule.h"

// Data module of the settings, users, lookups and searches used across the client.
const CatalogoProviders &CatalogoTDMO();

class TDMO : public ServerModule {
public:
    TDMO() : ServerModule(CatalogoTDMO()) {}
};

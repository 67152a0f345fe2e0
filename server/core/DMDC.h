#pragma once

#include "server/core/ServerModule.h"

// Data module of the registers: people, properties and their sub-records, notes, templates, lookups.
const CatalogoProviders &CatalogoTDMC();

class TDMC : public ServerModule {
public:
    TDMC() : ServerModule(CatalogoTDMC()) {}
};

#pragma once

#include "server/core/ServerModule.h"

// Data module of the registers: people, properties and their sub-records, notes, templates, lookups.
const CatalogoProviders &CatalogoTDMC();

// Its table by subject: the people and their sub-records, the properties and theirs.
CatalogoProviders CatalogoTDMCPessoas();
CatalogoProviders CatalogoTDMCImoveis();

class TDMC : public ServerModule {
public:
    TDMC() : ServerModule(QStringLiteral("TDMC"), CatalogoTDMC()) {}
};

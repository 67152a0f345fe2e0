#pragma once

#include "server/core/ServerModule.h"

// Data module of the settings, users, lookups and searches used across the client.
const CatalogoProviders &CatalogoTDMO();

// Its table by subject: lookups, searches, agendas and e-mail recipients.
CatalogoProviders CatalogoTDMOListas();
CatalogoProviders CatalogoTDMOPesquisas();
CatalogoProviders CatalogoTDMOAgendas();

class TDMO : public ServerModule {
public:
    TDMO() : ServerModule(QStringLiteral("TDMO"), CatalogoTDMO()) {}
};

#pragma once

#include "server/core/ServerModule.h"

// Data module of the partner network (shared properties, leads, partners): bound to the session's
// partner-network connection, which the partner-network methods point at the chosen network.
const CatalogoProviders &CatalogoTDMRedes();

class TDMRedes : public ServerModule {
public:
    TDMRedes() : ServerModule(CatalogoTDMRedes(), Conexao::Rede) {}
};

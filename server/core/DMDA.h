#pragma once

#include "server/core/ServerModule.h"

// Data module of the rental and sale administration, relationship centre, reservations and broker duty.
const CatalogoProviders &CatalogoTDMA();

class TDMA : public ServerModule {
public:
    TDMA() : ServerModule(QStringLiteral("TDMA"), CatalogoTDMA()) {}
};

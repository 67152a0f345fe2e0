#pragma once

#include "server/core/ServerModule.h"

// Data module of the company settings row, users, permissions, usage log, report templates and slip settings.
const CatalogoProviders &CatalogoTDM();

class TDM : public ServerModule {
public:
    TDM() : ServerModule(QStringLiteral("TDM"), CatalogoTDM()) {}
};

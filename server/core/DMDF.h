#pragma once

#include "server/core/ServerModule.h"

// Data module of the receivables, payables, bank accounts and entries, cash flow and the overdue calculation.
const CatalogoProviders &CatalogoTDMF();

class TDMF : public ServerModule {
public:
    TDMF() : ServerModule(QStringLiteral("TDMF"), CatalogoTDMF()) {}
};

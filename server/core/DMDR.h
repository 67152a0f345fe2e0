#pragma once

#include "server/core/ServerModule.h"

// Data module of the bank slips, receipts, payout statements, declaration rows and report data.
// The document processors create an instance of their own and bind it to their connection with
// SQLConectarBancoDados.
const CatalogoProviders &CatalogoTDMR();

class TDMR : public ServerModule {
public:
    TDMR() : ServerModule(QStringLiteral("TDMR"), CatalogoTDMR()) {}
};

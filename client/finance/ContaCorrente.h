#pragma once

#include "client/finance/Financeiro.h"

// A bank account's balance recomputed on the server from its entries.
class TContaCorrente : public TFinanceiro {
public:
    using TFinanceiro::TFinanceiro;

    // The account of the current row of DataSetContaBaixa.
    void AtualizarSaldo();
};

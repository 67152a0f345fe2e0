#pragma once

#include "client/finance/ImpostoRenda.h"

// The withholding tax posted through the rental-event adder's posting (AdicionarEvento, origin
// "LocacaoImovelImpostoRenda"): only for a company as the rental's first tenant, an individual owner
// and a table valid on the due date. The tenant's and the owner's lines are posted in one server
// transaction (joining the caller's): both or neither.
class TIR : public TImpostoRenda {
public:
    using TImpostoRenda::TImpostoRenda;

    void LancarEventoImpostoRenda(qint32 ChvProprietario, Currency ValorParcela) override;
};

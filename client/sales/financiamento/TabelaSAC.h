#pragma once

#include "client/sales/financiamento/TabelaFinanciamento.h"

using TParcelaSAC = TParcelaFinanciamento;

// Constant amortisation, decreasing instalments: every row repays r2(principal / n) (the last what
// is left) plus the interest on the balance still owed. 1.000,00 in 3 at 1 %: 343,33, 340,00,
// 336,67, in all 1.020,00.
class TTabelaSAC : public TTabelaFinanciamento {
public:
    // Row 1's and row ParcelaQuantidade's amount; 0 when there is no such row.
    Currency GetValorPrimeiraParcela() const;
    Currency GetValorUltimaParcela() const;

protected:
    void Preparar() override;
    Currency Amortizacao(int k, Currency saldo, Currency juros) const override;

private:
    Currency m_amortizacao;
};

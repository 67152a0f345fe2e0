#pragma once

#include "client/sales/financiamento/TabelaFinanciamento.h"

using TParcelaPRICE = TParcelaFinanciamento;

// Constant instalment: every row but the last is r2 of the annuity
// (1 + i)^n / ((1 + i)^n − 1) × (principal × i); the last repays the balance left with its interest,
// so the amortisations add up to the principal. 1.000,00 in 3 at 1 %: 340,02, 340,02, 340,03, in all
// 1.020,07. Without interest the principal is divided (the last row takes the rest).
class TTabelaPRICE : public TTabelaFinanciamento {
public:
    // The annuity's constant amount, r2; 0 for an empty schedule.
    Currency ValorParcela() const { return CountParcelas() > 0 ? m_parcela : Currency(); }

protected:
    void Preparar() override;
    Currency Amortizacao(int k, Currency saldo, Currency juros) const override;

private:
    Currency m_parcela;
};

// r2 of the PRICE annuity of the principal over n periods at the rate (percent); the plain
// division r2(principal / n) without interest; 0 for n < 1.
Currency PriceParcela(Currency principal, int n, double taxa);

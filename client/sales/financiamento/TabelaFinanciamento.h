#pragma once

#include "platform/core/Currency.h"

#include <vector>

// One instalment of a schedule: its number (from 1), amount, principal repaid and interest.
struct TParcelaFinanciamento {
    int Numero = 0;
    Currency Valor;
    Currency Amortizacao;
    Currency Juros;
};

// A loan schedule: set ValorFinanciado, ParcelaQuantidade and TaxaJuros (percent per period), call
// Simular, read the rows by number. Exact to the cent: every row's interest is r2(balance owed ×
// rate), the amortisations add up to the principal (the last row repays what is left), and
// ValorTotal is the sum of the rows. A count below 1 or a principal of 0 or less gives an empty
// schedule, never a failure; a rate of 0 or less lends without interest.
class TTabelaFinanciamento {
public:
    virtual ~TTabelaFinanciamento() = default;

    Currency ValorFinanciado;
    int ParcelaQuantidade = 0;
    double TaxaJuros = 0;

    Currency ValorTotal() const { return m_valorTotal; }
    int CountParcelas() const { return int(m_parcelas.size()); }
    // AppError "Parcela não existe" for a number without a row.
    const TParcelaFinanciamento &GetParcela(int Numero) const;
    void LimparParcelas();
    // Builds the rows from the inputs, in place of any earlier ones.
    void Simular();

protected:
    // The amortisation of row k (of n) while `saldo` is still owed, and its amount given the interest.
    virtual Currency Amortizacao(int k, Currency saldo, Currency juros) const = 0;
    virtual void Preparar() {}
    bool Simulavel() const { return ParcelaQuantidade >= 1 && ValorFinanciado > Currency(); }
    double Taxa() const { return TaxaJuros > 0 ? TaxaJuros / 100.0 : 0.0; }

private:
    std::vector<TParcelaFinanciamento> m_parcelas; // row k at k - 1
    Currency m_valorTotal;
};

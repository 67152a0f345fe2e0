#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>

// The arithmetic of a sale's renegotiation, without a screen or a server: the open balance from the
// financing receivable's sums, the balance freed of the financing interest, and the new instalments
// with each owner's part of them.
namespace RenegociacaoVenda {

// The open part of the financing receivable as the server sums it.
struct Totais {
    Currency vencido, aVencer, diferenca, despesaOutra, juros, multa, atualizacaoMonetaria;
    Currency encargos() const { return diferenca + despesaOutra + juros + multa + atualizacaoMonetaria; }
};

// What is still owed: the open instalments with their charges.
Currency Saldo(const Totais &t);

// The balance with the interest of a flat-interest financing taken out of the open instalments
// (each back to its amortisation: divided by 1 + rate × number of instalments financed); the charges
// stay. Without an open instalment, a financed count or a rate the balance is kept.
Currency SaldoIsento(const Totais &t, int parcelasEmAberto, double taxaJurosPercentual, int financiamentoParcelado);

struct NovaParcela {
    int numero = 0;
    QDate vencimento;
    Currency valor;
    QList<Currency> repasses; // one per owner share given, adding up to the instalment
};

// The balance in n monthly instalments numbered after `ultimaQuitada` from `primeiroVencimento`:
// each r2(balance / n), the last the rest; each split among the owners' percentages (the last owner
// takes what the others leave). Empty when n < 1.
QList<NovaParcela> Parcelas(Currency saldo, int n, int ultimaQuitada, const QDate &primeiroVencimento, const QList<double> &porcentagens);

} // namespace RenegociacaoVenda

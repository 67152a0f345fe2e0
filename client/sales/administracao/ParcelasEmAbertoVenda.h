#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>

class TSM;

// What a sale's renegotiation, payoff and rescission change on the server, inside the caller's
// transaction. Only open instalments of the buyer's receivables and open, unreleased instalments of
// the owners' payouts go; settled and released ones stay with their numbers. Each changed document's
// total is the sum of its instalments afterwards. Everything is read and computed before the first write.
class ParcelasEmAbertoVenda {
public:
    explicit ParcelasEmAbertoVenda(TSM &sm) : m_sm(sm) {}

    struct Pedido {
        qint32 venda = 0, receber = 0;
        Currency saldo;
        int quantidade = 0;
        QDate primeiroVencimento;
        QHash<qint32, double> porcentagens; // owner id -> share of the property, in percent
    };
    // The open balance replaced by `quantidade` monthly instalments numbered after the last settled
    // one; each owner's payout gets its share of every new instalment.
    void Renegociar(const Pedido &pedido);
    // Nothing left to receive: the open rows go, the receivable is "Quitado" at what was received,
    // the sale "Liquidado" and the property "Disponível".
    void Quitar(qint32 venda, qint32 receber, qint32 imovel);
    // What the buyer still owes and the owners still await goes: every receivable and payout keeps
    // its settled (for payouts also released) instalments at their sum, "Quitado" when all of them
    // are settled; one left without instalments is deleted.
    void Rescindir(qint32 venda);

private:
    TSM &m_sm;
};

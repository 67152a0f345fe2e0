#pragma once

#include "client/finance/DecimalExato.h"

#include <functional>

class TSM;

// What a sale's readjustment and its cancel change on the server, inside the caller's transaction:
// the open instalments of the buyer's financing receivable numbered above a threshold, and the open,
// unreleased instalments of the same numbers of every owner payout with their fee retention; then
// each changed document's total, the sum of its instalments as they now stand. Everything is read
// and computed first: a receivable whose instalments would sum to 0 is refused before any write.
class ReajusteVendaParcelas {
public:
    explicit ReajusteVendaParcelas(TSM &sm) : m_sm(sm) {}

    using Valor = std::function<DecimalExato(const DecimalExato &)>;
    void Aplicar(qint32 vendaId, qint32 contaReceberId, int acimaDe, const Valor &novo);

private:
    TSM &m_sm;
};

#pragma once

#include "platform/core/Currency.h"

#include <QDate>

class ClientDataSet;
class ModulosCliente;
class TSM;

// "Renegociar Contrato" with a balance to spread: every open instalment of the contract (both sides,
// every number not paid in the rent) deleted; the balance S in n monthly rents after the highest
// paid one from the new due date; each owner's payable re-totalled with his payouts of the same
// numbers, his administration fee lines posted and recomputed and his withholding re-posted. No
// questions and no transaction of its own: the page asks first and runs it with the contract row in
// one server transaction.
class ContratoRenegociacao {
public:
    ContratoRenegociacao(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // contrato: the administration's contract row (LOCACAO_ID, CONTRATONUMERO, IRRFCALCULARMANUAL,
    // IRRFCALCULARADM, REPASSE); aluguel the rent receivable.
    void Renegociar(const ClientDataSet &contrato, qint32 aluguel, Currency saldo, int quantidade, const QDate &vencimento);

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
};

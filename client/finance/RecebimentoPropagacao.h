#pragma once

#include "platform/core/Currency.h"

#include <QString>

class ClientDataSet;
class ModulosCliente;
class TContaReceberPagar;
class TSM;

enum class TContratoTipo { ctLocacao, ctVenda };

// What a receipt of a receivable instalment carries to the rest of the system, shared by the
// receivable editor and the open-receivables list (their controller's handlers call it): the rental
// events of the instalment settled with it, the owners' payouts released, a changed rent or
// financing value passed on to the owners' payouts, fee and withholding; the amount of the
// instalment's events in its total; the reversal; the liquidation of a contract whose instalments
// are all received. Everything but the liquidation's question runs inside the caller's transaction.
class RecebimentoPropagacao {
public:
    RecebimentoPropagacao(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // For the controller's current row, ticked and given its bank entry: the rental events of the
    // instalment settled (with SoAluguelDeposito only for a rent or a deposit, the two whose total
    // carries their events' lines: a deposit's receipt settles its deposit lines), the payouts of its
    // rental or sale updated.
    void BaixaPropagar(TContaReceberPagar &ContaReceberPagar, bool SoAluguelDeposito);
    // A rent whose VALORPARCELA differs from the one loaded: the owners' payout instalments take
    // their share, their fee lines follow and, where the rental computes it, the withholding is
    // posted again.
    void AluguelAlterado(TContaReceberPagar &ContaReceberPagar);
    // A financing instalment: "Amortizacao" rows take amortisation + interest as their value when
    // either changed; a changed value goes to the owners' payouts and the agency's fee retained.
    void FinanciamentoAlterado(TContaReceberPagar &ContaReceberPagar);
    // The instalment's rental events (of the deposit for a deposit, ordinary ones otherwise) that
    // count in its total; 0 for a row without rental, and with SoAluguelDeposito for any kind but a
    // rent or a deposit.
    Currency EventosValor(const ClientDataSet &instalmento, const ClientDataSet &documento, bool SoAluguelDeposito = false);
    // After a reversal (inside its transaction): the events reopened, the payouts' release taken back.
    void EstornoPropagar(TContaReceberPagar &ContaReceberPagar);
    // The sale plan's month interval for a due date replicated down a financing document; 0 leaves
    // the controller's own.
    int IntervaloReplicacao(const ClientDataSet &documento, const QString &Field);

    // A document just settled whole, after the commit: for a rent, or a sale's financing or
    // commission whose every instalment is received, asks whether the contract is liquidated and,
    // on "Sim", liquidates it in a transaction of its own.
    void ContratoLiquidar(qint32 ContaReceberId);
    void MudarStatusContrato(qint32 ContratoId, TContratoTipo ContratoTipo);

private:
    TSM &m_sm;
    ModulosCliente &m_modulos;
};

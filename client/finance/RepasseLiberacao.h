#pragma once

#include <QString>

class ClientDataSet;
class ModulosCliente;
class TContaReceberPagar;
class TSM;

// What the owners' payouts of an instalment do when the agency receives the rent or the sale
// instalment (and undo when the receipt is reversed): each unpaid payout takes the owner's share of
// the settled difference and, where the contract passes them on, of the late charges; it is dated
// from the receipt and released for payment; the beneficiary and fire-insurance lines of that number
// are released, and the commissions and deposit with the first rent. The owner's administration-fee
// line follows the payout through the server's fee routine. No transaction of their own: they run
// inside the caller's settlement or reversal. Shares are exact, stored to the cent.
//
// Guaranteed rent: the first ALUGUELGARANTIDOPOR instalments from the payout's lowest number are
// released by the guarantee, so their receipt leaves date and release alone and their reversal
// keeps the release; later instalments behave as without a guarantee. A reversal takes back the
// difference share and the description its settlement added. A sale's id never reaches the
// rental-keyed releases.
//
// The controller passed stands on the instalment (DataSetLancamentoDet: PARCELA, DIFERENCA,
// DIFERENCADESCRICAO, MULTA, JUROS, ATUALIZACAOMONETARIA, DATARECTO, VENCIMENTO) of the receivable
// (DataSetLancamento: LOCACAO_ID, VENDA_ID, TIPORECEITA); the owners and payouts are read through
// DMF.cdsAtualizaRepasse and DMF.cdsAtualizaRepasseDet.
class RepasseLiberacao {
public:
    RepasseLiberacao(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    void AtualizarRepasseLocacao(TContaReceberPagar &ContaReceberPagar);
    // Only for a sale administered by the agency ("Venda administrada pela imobiliária").
    void AtualizarRepasseVenda(TContaReceberPagar &ContaReceberPagar);
    // Chave "LOCACAO_ID" or "VENDA_ID": the contract of the reversed receivable.
    void CancelarLiberacaoRepasse(const QString &Chave, TContaReceberPagar &ContaReceberPagar);
    // The fee line of every owner of the rental for that instalment, from the owner-shares data set
    // (reopened for the rental; closed afterwards when DataSetClose).
    void AtualizarTaxaAdministracao(qint32 LocacaoId, qint32 Parcela, ClientDataSet &DataSetProprietarioTaxa, bool DataSetClose);
    // One owner's fee line: the server's fee routine, stored to the cent.
    void RecalcularTaxaAdm(double TaxaLocacao, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);
    double TaxaLocacaoValor(qint32 LocacaoId, qint32 ProprietarioId);
    void SeguroRepasseLiberar(qint32 Parcela, qint32 LocacaoId, bool Liberar);
    void BeneficiarioRepasseLiberar(qint32 Parcela, qint32 LocacaoId, const QString &Liberar);

private:
    // Opens the owner shares and the payouts of the instalment for the contract.
    void abrir(const QString &chave, qint32 contrato, TContaReceberPagar &crp);
    // Whether that number of the payout lies in the rental's guarantee.
    bool garantida(qint32 contaPagar, qint32 parcela, int mesesGarantia);

    TSM &m_sm;
    ModulosCliente &m_modulos;
};

#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// The payable side of rentals and sales, on the session's main connection (inside the client's
// transaction when one is open): owner payouts' values, descriptions and fee retention, the
// administration fee, releases, liquidation of contracts and the payable screens' lookups. Amounts
// travel as pt_BR text ("850,00" in; "1234,5", "0" out); person key columns come from the six
// person keys, release marks are "Sim" or "Não"; everything else is bound.
class TServidorContaPagar {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // The person's other payables with that document number (rental-event payables left out): the
    // save's duplicate check.
    DataPacket VerificarDocumentoDuplicado(QString ChaveEstrangeiraNome, QString Documento, qint32 ChaveEstrangeiraValor,
                                           qint32 ContaPagarID);
    // The owner's rental payout instalment of that number.
    void AtualizarValorParcelaLocacao(QString ValorParcela, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);
    void AtualizarCpmf(QString Valor, qint32 ContaPagarParcelaId);
    // The owner's sale payout instalments of that number.
    void AtualizarValorParcelaVenda(QString ValorParcela, qint32 VendaId, qint32 ProprietarioId, qint32 Parcela);
    // Every owner's rental payout instalment of that number.
    void AtualizarDescricaoEvento(QString EventoDescricao, qint32 LocacaoId, qint32 Parcela);
    void AtualizarRetencaoHorario(QString RetencaoHorario, qint32 VendaId, qint32 ProprietarioId, qint32 Parcela);
    DataPacket VendaProprietariosDados(qint32 VendaId);
    // Status "Liquidado" unless "Rescindido".
    void VendaLiquidar(qint32 VendaId);
    DataPacket InformacaoChaveEstrangeira(qint32 ContaPagarId);
    qint32 LocacaoProprietariosQuantidade(qint32 LocacaoId);
    DataPacket LocacaoProprietariosDados(qint32 LocacaoId);
    // The payout mode; empty without the rental.
    QString LocacaoListarTipo(qint32 LocacaoId);
    // Status "Liquidado" for the three rental kinds, unless "Rescindido".
    void LocacaoLiquidar(qint32 LocacaoId);
    qint32 LocacaoImovelId(qint32 LocacaoId);
    // Empty when the rental does not belong to the property.
    QString LocacaoImovelStatus(qint32 LocacaoId, qint32 ImovelId);
    // Judged on the property's newest rental: true when it is monthly and LocacaoId is not older, or
    // when it is paid in advance; false without rentals.
    bool LocacaoVerificarContratoValido(qint32 LocacaoId, qint32 ImovelId);
    // The payout (REPASSE) instalment's id; 0 without one.
    qint32 ParcelaId(qint32 Parcela, qint32 ContaPagarId);
    // TaxaAdministracaoRecalcular on the session's connection; the rate is read through its
    // shortest decimal text.
    void RecalcularTaxaAdm(double TaxaLocacao, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);
    // Releases (or holds) the open insurance (event 20) instalments of that number.
    void SeguroRepasseLiberar(qint32 Parcela, qint32 LocacaoId, bool Liberar);
    // Minus the other-expense lines of the payout instalment; "0" without any.
    QString TotalDespesasLocacao(qint32 LocacaoId, qint32 Parcela, qint32 ContaPagarId);
    // The owner's administration-fee rate in percent; "0" without one.
    QString TaxaLocacaoValor(qint32 LocacaoId, qint32 ProprietarioId);
    // Liberar "Sim" or "Não" on the open instalment of that number of the first beneficiary payable.
    void BeneficiarioRepasseLiberar(qint32 Parcela, qint32 LocacaoId, QString Liberar);
    // Releases every open commission, brokerage, referral, listing and deposit instalment of the rental.
    void LiberarComissoesDeposito(qint32 LocacaoId);
    // TaxaAdministracaoGravar with the amount given.
    void AtualizarValorParcelaTaxaLocacao(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela, QString TaxaLocacaoValor);
    // The fee lines, for the client's own fee computation.
    DataPacket InformacaoTaxaAdm(qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);
    // The person's event lines of the payout instalment other than kind TipoDespesa, leaving out
    // positive administered payments the tenant is not charged for; rounded to cents.
    QString EventoValorTotal(qint32 LocacaoId, qint32 IdEstrangeiroValor, qint32 Parcela, QString IdEstrangeiroDescricao,
                             QString TipoDespesa);
    // The rental's owner shares with its first tenant (lowest locacao_inquilinos id); the
    // connection's own kind decides, so BancoDadosServidor is not needed.
    DataPacket InformacaoProprietario(QString BancoDadosServidor, qint32 LocacaoId);
};

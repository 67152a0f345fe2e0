#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// The finance of a sale contract, on the session's main connection: while the client generates or
// changes it, inside the transaction it holds there (TTransacao). The Gerar methods insert one record
// each from its JSON (ModuloFinanceiroJson); a malformed record or a person key outside the six
// person keys inserts nothing. Amounts travel as pt_BR text ("850,00" in; "1234,5", "0" out).
class TServidorVenda {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    void GerarContaReceber(QString ContaReceberParametro);
    void GerarContaReceberParcela(QString ContaReceberParcelasParametro);
    // A payable without an account plan (FPlanoContaId 0) gets none (NULL), unlike a receivable.
    void GerarContaPagar(QString ContaPagarParametro);
    void GerarContaPagarParcela(QString ContaPagarParcelasParametro);

    // VendaId arrives as text and must be a whole number.
    DataPacket ContaReceber(QString VendaId);
    DataPacket ContaReceberParcelas(qint32 ContaReceberId);
    // The sale's owner payouts (kind "REPASSE").
    DataPacket ContaPagar(qint32 VendaId);
    DataPacket ContaPagarParcelas(qint32 ContaPagarId);
    DataPacket GetFinanciamentoPersonalizado(qint32 VendaId);
    // The sale's plans still to be priced by the Price formula.
    DataPacket Parcelamento(qint32 VendaId);

    // Sums of the receivable's instalments: settled, all, open due today or later, open due before
    // today, and of the open ones' difference, interest, fine, other charges and correction.
    QString TotalRecebido(qint32 ContaReceberId);
    QString TotalParcelado(qint32 ContaReceberId);
    QString TotalAVencer(qint32 ContaReceberId);
    QString TotalVencido(qint32 ContaReceberId);
    QString TotalDiferencaEmAberto(qint32 ContaReceberId);
    QString TotalJurosEmAberto(qint32 ContaReceberId);
    QString TotalMultaEmAberto(qint32 ContaReceberId);
    QString TotalDespesas(qint32 ContaReceberId);
    QString TotalAtualizacaoMonetariaEmAberto(qint32 ContaReceberId);
    qint32 QuantidadeParcelasEmAberto(qint32 ContaReceberId);
    qint32 QuantidadeParcelasQuitada(qint32 ContaReceberId);

    // Empty without the receivable.
    QString ContaReceberStatus(qint32 ContaReceberId);
    // The highest settled instalment number; 0 when none is settled.
    qint32 ContaReceberParcelaUltimaQuitada(qint32 ContaReceberId);
    // True when a buyer instalment of the sale is settled.
    bool ExisteParcelaQuitada(qint32 VendaId);
    // The property's highest sale id, whatever its status; 0 without one.
    qint32 UltimoContratoId(qint32 ImovelId);
    // What the payout has released or paid: its instalments settled or released.
    QString RepasseTotalLiberadoOuQuitado(qint32 ContaPagarId);
    void ContaReceberTotalAtualizar(qint32 ContaReceberId, QString Valor);
    void ContaPagarTotalAtualizar(qint32 ContaPagarId, QString Valor);
    // The total and status "Quitado".
    void QuitarContaReceberAtualizarTotal(QString Valor, qint32 ContaReceberId);
    void QuitarContaPagarAtualizarTotal(QString Valor, qint32 ContaPagarId);
    // Only while the instalment is open.
    void ContaReceberParcelaValorAtualizar(QString Valor, qint32 ContaReceberParcelaId);
    // Settled instalments too.
    void ContaPagarParcelaValorAtualizar(QString Valor, qint32 ContaPagarParcelaId);
    void ContaPagarParcelaHonorarioAtualizar(QString Valor, qint32 ContaPagarParcelaId);
    void ContaReceberDeletar(qint32 ContaReceberId);
    void ContaPagarDeletar(qint32 ContaPagarId);
    // The open instalments (two names of one operation).
    void ContaReceberParcelasEmAbertoDeletar(qint32 ContaReceberId);
    void ContaReceberParcelaDeletarEmAberto(qint32 ContaReceberId);
    // The open instalments; with RepasseLiberado "Sim" or "Não" only those with that release mark.
    void ContaPagarParcelaDeletarEmAberto(qint32 ContaPagarId, QString RepasseLiberado);
    // ReajusteProximo is a date "dd/mm/yyyy".
    void ParcelamentoReajusteProximoAtualizar(qint32 VendaParcelamentoId, QString ReajusteProximo);
    void AlterarStatus(QString Status, qint32 VendaId);
    void ImovelAlterarStatus(QString Status, qint32 ImovelId);
    // A whole re-pricing in one call (JSON {"receber": [[instalment id, value]], "pagar": [[instalment
    // id, value, retention]], "totaisReceber" / "totaisPagar": [[document id, total]]}): open
    // receivable instalments and open, unreleased payout instalments take their new amounts, then the
    // documents their totals. A row already settled or released, or a malformed list, is refused
    // (inside the caller's transaction, which then undoes the rest).
    void ParcelasValoresAtualizar(QString Parcelas);
    // A contract transferred to another buyer: "Rescindido" as an empty property, the reason saying
    // so, and its property "Disponível" (the new sale of it then makes it "Vendido").
    void TransferenciaEncerrar(qint32 VendaId);
    void AnexoExcluir(qint32 VendaAnexoId);
};

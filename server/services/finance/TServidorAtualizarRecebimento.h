#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// The periodic readjustment of sale instalment plans, on the session's main connection (inside the
// client's transaction when one is open): the plans due in a month, an index's monthly rates, the
// new values of a plan's open instalments and of its document's total, the plan's next dates.
// Amounts and dates travel as pt_BR text; factors (IndiceReajuste, TaxaJuros, IndiceAplicado) as
// decimals with a point (Fator), applied on the server and stored rounded to cents.
class TServidorAtualizarRecebimento {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Plans due by the month (its readjustment date in an earlier year, or in Ano up to Mes).
    DataPacket InformacaoVendaPersonalizada(qint32 Ano, qint32 Mes);
    DataPacket InformacaoPrice(qint32 Ano, qint32 Mes);
    DataPacket InformacaoJurosCompostos(qint32 Ano, qint32 Mes);
    DataPacket InformacaoJurosCompostosComIndice(qint32 Ano, qint32 Mes);
    DataPacket InformacaoIndiceReajuste(qint32 Ano, qint32 Mes);
    DataPacket InformacaoVendaParcelamento(qint32 VendaParcelamentoId);
    // The index's rates of the twelve months from DataInicio's month on, joined by "|"; a month
    // without a rate is an empty field, so there are always twelve.
    QString GetArrayIndiceAcumulado(qint32 IndiceReajusteId, QString DataInicio, QString DataFinal);
    // The document's total becomes ValorParcela.
    void ReajustarValorDocumento(qint32 VendaId, QString ValorParcela, QString Documento);
    // Every open instalment of the document gets ValorParcela.
    void ReajustarValorParcela(qint32 VendaId, QString ValorParcela, QString Documento);
    // Open instalments due on or after ReajusteProximo × IndiceReajuste × TaxaJuros.
    void ReajustarValorParcelaJuros(qint32 VendaId, QString IndiceReajuste, QString TaxaJuros, QString Documento,
                                    QString ReajusteProximo);
    // Open instalments due after Vencimento × IndiceAplicado.
    void ReajustarValorParcelaIndiceReajuste(qint32 VendaId, QString IndiceAplicado, QString Documento, QString Vencimento);
    // The document's total becomes the sum of all its instalments, settled ones included.
    void ReajustarValorDocumentoJuros(qint32 VendaId, QString Documento);
    void ReajustarValorDocumentoIndiceReajuste(qint32 VendaId, QString Documento);
    void VendaAtualizarTabela(qint32 VendaId);
    void AtualizarReajusteProximoVenda(qint32 VendaId, qint32 ReajusteProximo);
    void VendaParcelamentoReajusteAposProximoAtualizar(qint32 VendaParcelamentoId, QString ReajusteProximo);
    void VendaParcelamentoInformacaoReajusteAtualizar(qint32 VendaParcelamentoId, qint32 ReajusteAposProximo, QString ReajusteProximo,
                                                      QString ValorParcelaReajustado);
    // The rental instalment's event lines that carry the charge flag Cobranca ("MULTA" or "JUROS").
    QString ValorEvento(qint32 LocacaoId, qint32 Parcela, QString Cobranca);
};

#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// The lookups and small updates of the receivable screens, on the session's main connection (inside
// the client's transaction when one is open). Amounts travel as pt_BR text ("850,00" in, "1234,5"
// out, "0" for nothing); values are bound, the person key column is one of the six person keys.
class TServidorContaReceber {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // The person's other receivables (not this one, not posted by a rental event) with that document.
    DataPacket VerificarDocumentoDuplicado(QString ChaveEstrangeiraNome, QString Documento, qint32 ChaveEstrangeiraValor,
                                           qint32 ContaReceberID);
    // The rental's event instalments of that number whose kind is not TipoReceita, rounded to cents.
    QString LocacaoValorTotal(qint32 LocacaoId, qint32 Parcela, QString TipoReceita);
    // The financed balance becomes the open instalments' amortisation.
    void SaldoDevedorAtualizar(qint32 ContaReceberId);
    // Open instalments from ParcelaAPartir on of the sale's document get the value.
    void VendaParcelamentoValorAtualizar(QString Documento, QString ValorParcela, qint32 VendaId, qint32 ParcelaAPartir);
    // Open bonus (event 2) instalments of the rental due up to today: is there one; delete them.
    bool VerificarBonificacao(qint32 LocacaoId);
    void ExcluirParcela(qint32 LocacaoId);
    // True when every receivable instalment of the sale is settled (also when it has none).
    bool VerificarParcelasQuitadas(qint32 VendaId);
    DataPacket InformacaoDocumento(qint32 ContaReceberId);
    // The rent instalment (document without event) of that number gets the value.
    void AtualizarValorParcelaLocacao(QString ValorParcela, qint32 LocacaoId, qint32 Parcela);
    // The bonus instalment's value of that number; empty without one.
    QString BonificacaoValor(qint32 LocacaoId, qint32 Parcela);
    void AtualizarDescricaoEvento(QString EventoDescricao, qint32 LocacaoId, qint32 Parcela);
    DataPacket InformacaoChaveEstrangeira(qint32 ContaReceberId);
    // True when every other instalment of the receivable is settled (false without others).
    bool UltimaParcelaEmAberto(qint32 Parcela, qint32 ContaReceberId);
    // The settled instalments whose slip number is Documento, with or without the check digit after a "-".
    DataPacket VerificarDocumentoParcelasQuitadas(QString Documento);
    // The same for a bank whose slip numbers are stored as the year's two digits, five digits and the
    // check digit ("2600123-4") while its return gives only the five: the settled instalments of
    // that number in any year. Anything but one to five digits finds nothing.
    DataPacket VerificarDocumentoAnoParcelasQuitadas(QString Numero);
};

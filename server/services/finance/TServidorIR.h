#pragma once

#include <QString>

class ServerClassRegistry;

// The facts the client's income-tax withholding needs (rental event 18), on the session's main
// connection: who the tenant is, whether tenant and owner are individuals ("F") or companies ("J"),
// the administration fee (event 12) and the taxable events of an instalment, the valid table,
// whether the tax was posted, and its removal. Amounts are returned as text in the general pt_BR
// form; FParticipacao ("50", "33,5") and Data ("dd/mm/yyyy") are read in the same form.
class TServidorIR {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    QString TaxaAdmValor(qint32 ProprietarioId, qint32 LocacaoId, qint32 Parcela);
    // Removes the event-18 instalments of that number; the documents stay.
    void EventoExcluir(qint32 LocacaoId, qint32 Parcela);
    qint32 InquilinoId(qint32 LocacaoId);
    QString InquilinoTipoPessoa(qint32 LocacaoId);
    QString ProprietarioTipoPessoa(qint32 ProprietarioId);
    // The owner's share (FParticipacao percent) of the instalment's receivable events that count in
    // the yearly declaration, without the tax itself and, unless the rental passes it on, the bonus
    // (event 2); not rounded.
    QString ParcelaTotalEventos(qint32 LocacaoId, qint32 Parcela, QString FParticipacao);
    qint32 IRTabelaId(QString Data);
    bool ExisteIR(qint32 LocacaoId, qint32 Parcela);
};

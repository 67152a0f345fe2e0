#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// Bank entries, on the session's main connection (inside the client's transaction when one is open).
class TServidorContaCorrenteLancamento {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Posts the counter-entry of a transfer from a TContaCorrenteLancamento's JSON; a malformed record
    // posts nothing. The account's balance is left to AtualizarSaldoServidor.
    void TransferenciaGerarParcela(QString ContaParametro);
    // The account's entries before the moment DataInicial ("dd/mm/yyyy [hh:mm:ss]"); "0" without any.
    QString SaldoAnterior(qint32 ContaCorrenteId, QString DataInicial);
    // contacorrente_id and data of the entry.
    DataPacket InformacaoContaCorrente(qint32 ContaCorrenteLancamentoId);
};

#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// A rental's rent adjustment (and its cancel) re-pricing every line in one call, on the session's
// main connection, joining the client's transaction or in one of its own: the open rent instalments
// from the first changed number (and the bonus lines with Bonificacao), the owners' payouts and the
// beneficiaries' shares (a payout already released keeps its value on a cancel), the withholding
// lines of every changed number removed, each document's total made the sum of its instalments, and
// the owners' fee lines recomputed once per owner and instalment after every value changed. Factor:
// the decimal text the client computed ("1,005"); amounts are multiplied by it (divided on a
// cancel) exactly and rounded half away from zero to cents.
class TServidorReajusteLocacao {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // The owner payout instalments whose withholding is to be posted again (ImpostoCalcular: the
    // rental computes it; on an adjustment only those due, less RepasseDias, this year):
    // PROPRIETARIO_ID, PARCELA, VENCIMENTO, VALORPARCELA (the new value), PORCENTAGEM,
    // TAXAADMINISTRACAO, CPFCNPJ, NOMERAZAO. A payout document left at zero refuses the whole run.
    DataPacket LinhasReajustar(qint32 LocacaoId, QString Fator, qint32 Primeira, bool Cancelar, bool Bonificacao, bool ImpostoCalcular,
                               qint32 RepasseDias);
};

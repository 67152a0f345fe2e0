#pragma once

#include <QDate>
#include <QString>
#include <optional>

class ClientDataSet;
class TSM;

// The due-date change of a running rental: from the chosen rent on, every open rent moves to the new
// day of the month (a month apart), its period by the days counted on 30-day months, the owners'
// payouts follow, the contract's last rent is reduced by those days and one day-adjustment rent
// charges them today. Preparar asks and checks; Executar writes in the caller's server transaction.
namespace AlteracaoVencimento {

struct Pedido {
    qint32 LocacaoId = 0;
    int Vigencia = 0;      // the number of the contract's last rent
    int RepasseDias = 0;   // days from a rent's due date to its payouts'
    QDate NovoVencimento;  // "Nova data de vencto."
};

// The question, then the date's checks and the payouts' (a settled payout of a rent that would move
// stops the change). Answers d, the days the rents move; nothing after "Não"; a refusal says why and
// ends the action (SilentAbort). Nothing is written. `parcelas` is the rent list, on the chosen rent.
std::optional<int> Preparar(TSM &sm, const ClientDataSet &parcelas, const Pedido &pedido);
// The rent list's rows moved and the day-adjustment rent appended and applied, then the payouts.
void Executar(TSM &sm, ClientDataSet &parcelas, const Pedido &pedido, int dias);

extern const QString AcertoDescricao;

} // namespace AlteracaoVencimento

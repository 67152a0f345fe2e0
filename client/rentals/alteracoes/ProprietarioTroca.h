#pragma once

#include <QString>
#include <optional>

class ClientDataSet;

// The owner change's checks on the new owners' rows (PROPRIETARIO_ID, NOMERAZAO, PORCENTAGEM,
// TAXAADMINISTRACAO) and on the rent instalment it starts from, without a screen. The property is
// cloned with these shares and every later payout is split by them: a list that does not make a
// whole property is refused before anything is written.
namespace ProprietarioTroca {

// The first refusal: an owner without an administration fee (the first such row, named), an empty
// list, shares that do not add up to 100 % (to four places). The data set's cursor moves.
std::optional<QString> ProprietariosRecusa(ClientDataSet &novos);

// The rent instalment typed in "A partir do aluguel (parcela):" (digits only, from 1); nullopt
// for an empty or zero entry.
std::optional<int> ParcelaLer(const QString &texto);

} // namespace ProprietarioTroca

#pragma once

#include "client/shell/Permissoes.h"

#include <QString>
#include <functional>
#include <optional>

class ClientDataSet;

// The owners' shares of a property as its main page shows and edits them.
namespace ImovelProprietarios {

inline const QString SemConsulta = QStringLiteral("Você não tem permissão para 'Consulta' de registros de 'Proprietário'!");
inline const QString AlteracaoSomenteDisponivel =
    QStringLiteral("Operação negada. Alterações de proprietário somente são permitidas para imóveis com status igual a 'Disponível'.");

struct Exibicao {
    bool bloquear = false;   // the confidential panel shows (and hides after 2200 ms)
    bool nomeVisivel = true; // the name column, else the code column
};
// A confidential owner seen by someone who is not the owners' administrator blocks the grid's names;
// otherwise the agency's choice (IMOVELEXIBENOMEPROPRIETARIO "Sim") decides. The user's access is
// asked only of a property with a confidential owner (each record walked passes here).
Exibicao ProprietariosExibicao(ClientDataSet &partilhas, const std::function<TProprietarioAcesso()> &acesso, bool exibeNome);

// Why an owner may not be added to the property, in the order the refusals are checked; none when
// he may. historicoExiste asks the server (a liquidated or rescinded rental) only when needed.
std::optional<QString> InserirRecusa(TProprietarioAcesso acesso, bool imovelDaRede, const std::function<bool()> &historicoExiste,
                                     const QString &status);

// The refusal of a deletion of shares: only a rented property refuses.
std::optional<QString> ApagarRecusa(const QString &status);

} // namespace ImovelProprietarios

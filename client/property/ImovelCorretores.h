#pragma once

#include <QString>
#include <QStringList>

class ClientDataSet;

// The brokers who hold a role on a property (imovel_comissaos), as the main page shows them: two
// listers, the referrer and the sign placer by name, every row in the broker grid.
namespace ImovelCorretores {

inline const QString Nenhum = QStringLiteral("(Nenhum)");

struct Rotulos {
    QString captador1 = Nenhum, captador2 = Nenhum, indicador = Nenhum, placa = Nenhum;
    QString status;       // "Clique para adicionar mais corretores." or "Clique para exibir todos os corretores."
    bool statusAlerta = false; // five rows or more: the status in red
};

// Walks the brokers' rows: a row without a broker's name is deleted (it is pending until the
// property is saved), the others fill the first free label of their role.
Rotulos ComissoesExibir(ClientDataSet &comissoes);

// The role a label stands for, for a click on it: "Captador", "Indicador", "Colocador de Placa".
QStringList Papeis();

} // namespace ImovelCorretores
